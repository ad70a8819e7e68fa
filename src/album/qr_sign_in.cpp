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
#include "platform/ui/label.h"
#include "platform/ui/threads.h"

std::function<void(int milliseconds)> qrPollWait = Delay;

namespace {

enum class QrEnd { Stopped, SignedIn, ExchangeFailed };

// The code of a confirmation, exchanged for the session cookie. The cookie counts only when it
// holds a session by the test the next start applies to the session file; a failed exchange, or
// one that sets no such cookie, changes nothing.
bool ExchangeCode(const std::string& pollText) {
    const std::string code = PollAuthCode(pollText);
    const std::string state = TextBetween(QrConnectUrl(), "state=", "&");
    std::string cookie = LoginAuthRequest(code, state);
    if (!HoldsSession(cookie)) {
        return false;
    }
    sessionCookie = std::move(cookie);
    return true;
}

void EnterSignedIn(const Routine& enterMainWindow) {
    qrHintLabel->SetText("登录成功");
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

// One QR code: fetched and shown, then polled until the phone confirms, the sign-in is refused,
// the page reports an error or the polls run out.
QrEnd ShowQrCodeAndPoll() {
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
        return QrEnd::Stopped;
    }
    for (int poll = 1; poll <= kQrPollLimit; ++poll) {
        const std::string pollText = Utf8ToGbk(TextUpToZero(QrPollRequest(uuid)));
        const std::string code = PollCode(pollText);
        if (code == "400" || code == "403") {
            return QrEnd::Stopped;
        }
        if (code == "404") {
            qrHintLabel->SetText("用户扫码成功 等待手机确认登录");
            qrHintLabel->SetTextColour(ArgbFromColour(255));
        } else if (code == "405") {
            if (ExchangeCode(pollText)) {
                return QrEnd::SignedIn;
            }
            // The confirmed code is spent: a new scan needs a new QR code, after the usual wait
            // so that a service failing at once is not asked again and again without pause.
            qrPollWait(kQrPollWaitMs);
            return QrEnd::ExchangeFailed;
        }
        qrPollWait(kQrPollWaitMs);
    }
    return QrEnd::Stopped;
}

}  // namespace

void RunQrSignIn(const Routine& enterMainWindow) {
    while (true) {
        switch (ShowQrCodeAndPoll()) {
            case QrEnd::Stopped:
                return;
            case QrEnd::SignedIn:
                EnterSignedIn(enterMainWindow);
                return;
            case QrEnd::ExchangeFailed:
                // The sign-in view as it opened, for a new scan on this same thread.
                qrImageBox->SetImage({});
                qrHintLabel->SetText(kQrHintWaiting);
                qrHintLabel->SetTextColour(LabelOptions{}.textColour);
                break;
        }
    }
}
