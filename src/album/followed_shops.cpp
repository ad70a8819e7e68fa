#include "album/followed_shops.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "album/album_requests.h"
#include "globals/globals.h"
#include "platform/json/json_object.h"
#include "platform/text/text_search.h"
#include "platform/text/url_codec.h"
#include "platform/ui/toolkit.h"

int shopsPageIndex = 0;
int shopsLastRow = 0;
std::size_t followedShopsLimit = 100'000;

namespace {

// A page this full is followed by a request for the next one.
constexpr std::size_t kShopsPageSize = 32;

struct ShopCells {
    std::string name;
    std::string newGoods;
    std::string totalGoods;
    std::string id;
};

// The cells of every shop of the page, read on the loader's thread.
std::vector<ShopCells> ReadShopsPage(const JsonObject& answer) {
    const std::int32_t count = answer.GetCount("result['shop_list']");
    std::vector<ShopCells> shops;
    shops.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string prefix = "result['shop_list'][" + std::to_string(i - 1);
        // A character GBK lacks above the basic plane (an emoji) arrives as "??".
        shops.push_back({ReplaceSubText(answer.GetText(prefix + "]['shop_name']"), "??", ""),
                         answer.GetSubObject(prefix + "]['new_goods']").ToText(),
                         answer.GetSubObject(prefix + "]['total_goods']").ToText(),
                         answer.GetText(prefix + "]['shop_id']")});
    }
    return shops;
}

// A service that ignores the page index, or cycles through a few pages, answers shops already
// listed again and again; such a page is the last.
bool AddsNewShop(const std::vector<ShopCells>& page,
                 const std::unordered_set<std::string>& listed) {
    return std::ranges::any_of(
        page, [&listed](const ShopCells& shop) { return !listed.contains(shop.id); });
}

// Appends the page's rows and redraws the list, in one hand-over to the UI thread.
void AppendShopsPage(const std::vector<ShopCells>& shops) {
    RunOnUiThread([&shops] {
        ListView& list = followedShopsList();
        for (const ShopCells& shop : shops) {
            shopsLastRow = list.InsertItem();
            list.SetItemText(shopsLastRow, 1, shop.name);
            list.SetItemText(shopsLastRow, 2, shop.newGoods);
            list.SetItemText(shopsLastRow, 3, shop.totalGoods);
            list.SetItemText(shopsLastRow, 4, shop.id);
        }
        list.Redraw();
    });
}

}  // namespace

void LoadFollowedShops() {
    shopsPageIndex = 1;
    std::unordered_set<std::string> listed;
    std::size_t rows = 0;
    while (true) {
        JsonObject answer;
        answer.Parse(UrlDecode(FollowedShopsRequest(shopsPageIndex), true));
        std::vector<ShopCells> shops = ReadShopsPage(answer);
        // An empty page goes through as a page of no shops and ends the load below.
        if (!shops.empty() && !AddsNewShop(shops, listed)) {
            break;
        }
        const bool fullPage = shops.size() >= kShopsPageSize;
        // A service that lists new shops on every page would otherwise be followed for ever.
        shops.resize(std::min(shops.size(), followedShopsLimit - rows));
        AppendShopsPage(shops);
        rows += shops.size();
        if (!fullPage || rows == followedShopsLimit) {
            break;
        }
        for (const ShopCells& shop : shops) {
            listed.insert(shop.id);
        }
        ++shopsPageIndex;
    }
    homeStatusLabel->SetText("获取完毕.共获取商户 " +
                             std::to_string(followedShopsList().ItemCount()) + " 个");
}
