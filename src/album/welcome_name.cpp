/*
 * Fetches the user's own album info, converts it to GBK, and shows its album name after the
 * greeting on welcomeLabel.
 */
#include "album/welcome_name.h"

#include "album/album_requests.h"
#include "globals/globals.h"
#include "platform/json/json_object.h"
#include "platform/text/charset.h"

void ShowWelcomeName() {
    JsonObject answer;
    answer.Parse(Utf8ToGbk(AlbumInfoRequest()));
    welcomeLabel().SetText("欢迎您，" + answer.GetText("result.album.name"));
}
