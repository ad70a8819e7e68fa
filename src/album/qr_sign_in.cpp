#include "album/qr_sign_in.h"

#include <optional>
#include <string>

#include "album/poll_code.h"
#include "album/qr_page.h"
#include "album/qr_requests.h"
#include "album/session_cookie.h"
#include "album/session_file.h"
#include "globals/globals.h"
#include "platform/net/http_read_file.h"
#include "platform/text/charset.h"
#include "platform/text/text_search.h"
#include "platform/ui/colour.h"
#include "platform/ui/threads.h"

std::function<void(int milliseconds)> qrPollWait = Delay;

namespace {

void ConfirmSignIn(const std::string& pollText, const Routine& enterMainWindow) {
    qrHintLabel->SetText("登录成功");
    const std::string code = PollAuthCode(pollText);
    const std::string state = TextBetween(QrConnectUrl(), "state=", "&");
    sessionCookie = LoginAuthRequest(code, state);
    if (autoLoginCheckBox->Checked()) {
        // A failed write leaves the session in memory only.
        WriteSessionFile(sessionCookie);
    }
    mainWindow->SetTitle("Pelvane工具");
    qrImageBox->Destroy();
    qrHintLabel->Destroy();
    autoLoginCheckBox->Destroy();
    mainWindow->SetWidth(1200);
    mainWindow->SetHeight(700);
    enterMainWindow();
}

}  // namespace

void RunQrSignIn(const Routine& enterMainWindow) {
    const std::string page = TextUpToZero(QrPageRequest());
    const std::optional<std::string> imageAddress = QrImageAddress(page);
    const std::string uuid = QrUuid(page);
    std::string probe;
    // The probe would go to the same address, so neither is sent without a usable one.
    if (imageAddress) {
        probe = TextUpToZero(QrProbeRequest(*imageAddress));
        qrImageBox->SetImage(HttpReadFile(*imageAddress));
    }
    if (FindText(probe, "抱歉，出错了") != -1) {
        return;
    }
    for (int poll = 1; poll <= kQrPollLimit; ++poll) {
        const std::string pollText = Utf8ToGbk(TextUpToZero(QrPollRequest(uuid)));
        const std::string code = PollCode(pollText);
        if (code == "400" || code == "403") {
            return;
        }
        if (code == "404") {
            qrHintLabel->SetText("用户扫码成功 等待手机确认登录");
            qrHintLabel->SetTextColour(ArgbFromColour(255));
        } else if (code == "405") {
            ConfirmSignIn(pollText, enterMainWindow);
            return;
        }
        qrPollWait(kQrPollWaitMs);
    }
}
