/*
 * Fetches the version page, cuts the published version and the download link out from between
 * their markers, and asks before opening the link when that version differs from localVersion.
 */
#include "shell/version_check.h"

#include "globals/globals.h"
#include "platform/net/http_request_com.h"
#include "platform/text/bytes.h"
#include "platform/text/charset.h"
#include "platform/text/text_search.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "shell/update_page.h"

namespace {

std::string FetchUpdatePage(const std::string& url) {
    // An empty address has nothing to fetch; the request would fail at once all the same.
    if (url.empty()) {
        return {};
    }
    // The page is converted from UTF-8 to GBK before the markers are searched in it.
    return Utf8ToGbk(TextUpToZero(HttpRequestCom(url)));
}

}  // namespace

std::string UpdatePromptText(std::string_view latestVersion) {
    std::string text = "本地版本为：   ";
    text += localVersion;
    text += "\r\n最新版本为：   ";
    text += latestVersion;
    text += "\r\n\r\n是否打开下载网址更新";
    return text;
}

void CheckForUpdate() {
    const std::string url = updatePageUrl;
    const std::string latest = TextBetween(FetchUpdatePage(url), "【p", "p】");
    const std::string link = TextBetween(FetchUpdatePage(url), "最新版本下载链接【", "】");
    // An empty version, from a failed fetch or missing markers, shows no prompt.
    if (latest.empty() || latest == localVersion) {
        return;
    }
    if (MsgBox(mainWindowHandle, UpdatePromptText(latest), kMsgBoxButtonsOkCancel, "提示", 0,
               kMsgBoxIdCancel) == kMsgBoxIdOk) {
        OpenUrl(link);
    }
}

void RunUpdateCheck() {
    CheckForUpdate();
}
