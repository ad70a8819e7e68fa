#include "album/followed_shops.h"

#include <cstdint>
#include <string>

#include "album/album_requests.h"
#include "globals/globals.h"
#include "platform/json/json_object.h"
#include "platform/text/text_search.h"
#include "platform/text/url_codec.h"

int shopsPageIndex = 0;
int shopsLastRow = 0;

namespace {

// A page this full is followed by a request for the next one.
constexpr std::int32_t kShopsPageSize = 32;

// Appends the page's shops; returns how many the page held.
std::int32_t AppendShopsPage(const JsonObject& answer) {
    const std::int32_t count = answer.GetCount("result['shop_list']");
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string prefix = "result['shop_list'][" + std::to_string(i - 1);
        shopsLastRow = followedShopsList().InsertItem();
        const std::string name = answer.GetText(prefix + "]['shop_name']");
        const std::string id = answer.GetText(prefix + "]['shop_id']");
        const std::string newGoods = answer.GetSubObject(prefix + "]['new_goods']").ToText();
        const std::string totalGoods = answer.GetSubObject(prefix + "]['total_goods']").ToText();
        // A character GBK lacks above the basic plane (an emoji) arrives as "??".
        followedShopsList().SetItemText(shopsLastRow, 1, ReplaceSubText(name, "??", ""));
        followedShopsList().SetItemText(shopsLastRow, 2, newGoods);
        followedShopsList().SetItemText(shopsLastRow, 3, totalGoods);
        followedShopsList().SetItemText(shopsLastRow, 4, id);
    }
    return count;
}

}  // namespace

void LoadFollowedShops() {
    shopsPageIndex = 1;
    while (true) {
        JsonObject answer;
        answer.Parse(UrlDecode(FollowedShopsRequest(shopsPageIndex), true));
        const std::int32_t count = AppendShopsPage(answer);
        followedShopsList().Redraw();
        if (count < kShopsPageSize) {
            break;
        }
        ++shopsPageIndex;
    }
    homeStatusLabel->SetText("获取完毕.共获取商户 " +
                             std::to_string(followedShopsList().ItemCount()) + " 个");
}
