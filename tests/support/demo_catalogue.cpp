#include "support/demo_catalogue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "support/album_standin.h"
#include "support/demo_pictures.h"
#include "support/png_image.h"
#include "support/wechat_standin.h"

namespace demo {
namespace {

using standin::Request;
using standin::Response;

// newGoods and totalGoods are JSON text as written into the answer; one shop gives a quoted
// string, the rest give numbers.
struct Shop {
    const char* name;
    const char* id;
    const char* newGoods;  // JSON values, as the service writes them
    const char* totalGoods;
    std::vector<const char*> titles;
};

const std::vector<Shop>& Shops() {
    static const std::vector<Shop> shops = {
        {"潮流服饰小店",
         "A20190311001",
         "3",
         "128",
         {"春季新款宽松卫衣 男女同款", "高腰直筒牛仔裤 显瘦百搭", "纯棉短袖T恤 多色可选",
          "复古格子衬衫 情侣款", "轻薄防晒外套 夏季透气", "针织开衫 温柔风", "工装休闲裤 束脚款",
          "连帽冲锋衣 防风防水", "学院风百褶裙", "简约纯色打底衫", "法式碎花连衣裙",
          "休闲运动套装 两件套"}},
        {"鞋履专营🙂",
         "A20180722017",
         "0",
         "56",
         {"小白鞋 百搭透气板鞋", "复古老爹鞋 增高厚底", "真皮乐福鞋 一脚蹬", "夏季凉拖 防滑软底",
          "马丁靴 英伦风短靴", "跑步鞋 轻便缓震"}},
        {"Lily 饰品 & 配件",
         "A20200105233",
         "12",
         "342",
         {"珍珠耳环 气质简约", "925银项链 锁骨链", "复古发夹 一套五件", "编织手链 幸运绳",
          "钛钢戒指 不掉色", "丝巾发带 两用款", "水晶胸针 小众设计", "耳骨夹 无耳洞可戴",
          "玫瑰金手镯 可调节"}},
        {"原创手作皮具",
         "A20170930008",
         "\"2\"",
         "77",
         {"植鞣牛皮钱包 手工缝制", "复古邮差包 斜挎", "头层皮钥匙包", "手工皮质笔袋",
          "牛皮卡包 超薄款"}},
        {"母婴用品旗舰",
         "A20210618054",
         "1",
         "15",
         {"婴儿纯棉连体衣 三件装", "宝宝辅食碗 硅胶吸盘", "儿童保温水杯 带吸管"}},
        {"茶叶·普洱老铺",
         "A20160402112",
         "0",
         "208",
         {"2012年勐海熟普 357克", "古树生普 春茶饼", "白茶寿眉 老白茶", "陈皮普洱 小青柑",
          "凤凰单丛 蜜兰香", "正山小种 红茶礼盒", "紫砂壶 西施款"}},
        {"数码配件批发",
         "A20190826076",
         "5",
         "960",
         {"20W快充充电头 双口", "Type-C数据线 编织款 1米", "无线蓝牙耳机 降噪版",
          "手机支架 桌面折叠", "磁吸充电宝 10000mAh", "透明手机壳 防摔", "钢化膜 全屏覆盖",
          "车载充电器 一拖二", "迷你音箱 便携款", "USB集线器 四口"}},
    };
    return shops;
}

constexpr const char* kAlbumName = "小鹿的时尚相册";
constexpr std::size_t kGoodsPageSize = 8;
constexpr std::size_t kSearchPageSize = 10;

// shop and item are indices into Shops() and into that shop's titles, and they reappear in picture
// paths and goods ids.
struct Goods {
    int shop;
    int item;
    std::string title;
    std::string price;
    long long timestampMs;
    int pictures;
};

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Every shop's goods, newest first, published over the last days.
std::vector<Goods> AllGoods(long long startMs) {
    std::vector<Goods> all;
    for (std::size_t s = 0; s < Shops().size(); ++s) {
        const Shop& shop = Shops()[s];
        for (std::size_t k = 0; k < shop.titles.size(); ++k) {
            // For example, shop 1 item 2 gives seed 65, price 19 + 2405 % 480 = 24.00, and 1 + 65
            // % 9 = 3 pictures. It is published 15 × 41 = 615 minutes before start.
            const int seed = static_cast<int>(s * 31 + k * 17);
            char price[16];
            std::snprintf(price, sizeof price, "%d.00", 19 + (seed * 37) % 480);
            all.push_back({static_cast<int>(s), static_cast<int>(k), shop.titles[k], price,
                           startMs - (static_cast<long long>(k) * 7 + static_cast<long long>(s)) *
                                         41LL * 60'000LL,
                           1 + (seed % 9)});
        }
    }
    // With at most seven shops, k * 7 + s never repeats, so every timestamp is distinct. That
    // keeps the strict cursor comparison in Page from skipping or repeating goods.
    std::sort(all.begin(), all.end(),
              [](const Goods& a, const Goods& b) { return a.timestampMs > b.timestampMs; });
    return all;
}

std::string TimeText(long long timestampMs) {
    const std::time_t seconds = static_cast<std::time_t>(timestampMs / 1000);
    std::tm local{};
    // Local time zone, so the shown times follow the machine's setting.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m-%d %H:%M", &local);
    return text;
}

std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' counts as an escape only when both hex digits follow; otherwise it is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex(text.substr(i + 1, 2));
            out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of a form field in a POST body ("&albumId=...&timestamp=...").
std::string FormValue(const std::string& body, std::string_view key) {
    // A leading "?" lets QueryValue read the form body as if it were a query.
    return standin::QueryValue("?" + body, key).value_or("");
}

std::string Json(const std::string& members) {
    return "{" + members + "}";
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Only quotes and backslashes are escaped; the goods texts hold no control characters.
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

Response JsonAnswer(const std::string& json) {
    return Response::Ok(json, "application/json;charset=UTF-8");
}

Response NotSignedIn() {
    return JsonAnswer(R"({"errcode":1001,"errmsg":"请先登录","result":{}})");
}

bool SignedIn(const Request& request) {
    // Any Cookie header containing "token=" counts as signed in; the value is never checked.
    return request.Header("Cookie").value_or("").find("token=") != std::string::npos;
}

class Catalogue {
public:
    explicit Catalogue(std::string origin)
        : origin_(std::move(origin)), goods_(AllGoods(NowMs())) {}

    Response QrPage() {
        std::lock_guard lock(mutex_);
        static constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string uuid;
        // sizeof counts the terminating NUL, so minus 2 is the index of the last letter.
        std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
        for (int i = 0; i < 16; ++i) {
            uuid += kLetters[pick(random_)];
        }
        // Each page load registers a new uuid with no polls yet.
        polls_[uuid] = 0;
        return Response::Ok(standin::QrConnectPage(uuid));
    }

    // Like the phone: a few polls waiting for the scan, a few scanned, then confirmed. The
    // open platform holds a long-poll a while; a second will do here.
    Response Poll(const Request& request) {
        const std::string uuid = standin::QueryValue(request.target, "uuid").value_or("");
        int count = 0;
        {
            std::lock_guard lock(mutex_);
            const auto found = polls_.find(uuid);
            if (found == polls_.end()) {
                return standin::PollAnswer("400");
            }
            // Counted under the lock, but the answer is built outside it so that the delay below
            // does not block other requests.
            count = ++found->second;
        }
        // Polls 1–3 give 408, polls 4–6 give 404, poll 7 gives 405 with the code "demo-" plus the
        // uuid, and later polls give 402. An unknown uuid gives 400.
        Response answer = count <= 3   ? standin::PollAnswer("408")
                          : count <= 6 ? standin::PollAnswer("404")
                          : count == 7 ? standin::PollAnswer("405", "demo-" + uuid)
                                       : standin::PollAnswer("402");
        // Only the waiting polls are delayed, so the seventh answer arrives at once.
        if (count < 7) {
            answer.delayBeforeHeadMs = 1000;
        }
        return answer;
    }

    Response LoginAuth(const Request& request) {
        Response page = Response::Ok("<html><body>登录成功</body></html>");
        const std::string code = standin::QueryValue(request.target, "code").value_or("");
        // A code of "demo-abc" sets token=abc, with the prefix dropped by substr(5); uid is always
        // the same value.
        if (code.starts_with("demo-")) {
            page.headerLines.push_back("Set-Cookie: token=" + code.substr(5) +
                                       "; Path=/; HttpOnly");
            page.headerLines.push_back("Set-Cookie: uid=10086; Path=/; HttpOnly");
        }
        return page;
    }

    Response ShopList(const Request& request) const {
        if (!SignedIn(request)) {
            return NotSignedIn();
        }
        const std::string page = standin::QueryValue(request.target, "page_index").value_or("");
        std::vector<std::string> items;
        // Only page 1 carries shops; any other page returns an empty list, which ends the client's
        // paging.
        if (page == "1") {
            for (const Shop& shop : Shops()) {
                items.push_back(
                    standin::ShopItem(shop.name, shop.id, shop.newGoods, shop.totalGoods));
            }
        }
        return JsonAnswer(standin::ShopListAnswer(items));
    }

    // The own album when the keyword is empty (its name and the newest goods), otherwise the
    // goods whose title holds the keyword.
    Response Moments(const Request& request) const {
        if (!SignedIn(request)) {
            return NotSignedIn();
        }
        const std::string keyword =
            PercentDecoded(standin::QueryValue(request.target, "searchValue").value_or(""));
        const std::string cursor = standin::QueryValue(request.target, "timestamp").value_or("");
        std::vector<const Goods*> found;
        for (const Goods& goods : goods_) {
            if (keyword.empty() || goods.title.find(keyword) != std::string::npos) {
                found.push_back(&goods);
            }
        }
        std::string album;
        if (keyword.empty()) {
            album = "\"album\":" +
                    Json("\"album_id\":\"A20200808888\",\"name\":" + Quoted(kAlbumName)) + ",";
        }
        return JsonAnswer(Page(found, cursor, kSearchPageSize, album));
    }

    Response ShopGoods(const Request& request) const {
        if (!SignedIn(request)) {
            return NotSignedIn();
        }
        const std::string albumId = FormValue(request.body, "albumId");
        const std::string cursor = FormValue(request.body, "timestamp");
        std::vector<const Goods*> found;
        for (const Goods& goods : goods_) {
            // albumId is matched against a shop id; no match at all gives errcode 2001.
            if (Shops()[static_cast<std::size_t>(goods.shop)].id == albumId) {
                found.push_back(&goods);
            }
        }
        if (found.empty()) {
            return JsonAnswer(R"({"errcode":2001,"errmsg":"相册不存在","result":{}})");
        }
        return JsonAnswer(Page(found, cursor, kGoodsPageSize, {}));
    }

    Response Picture(const Request& request) {
        int shop = 0, item = 0, picture = 0;
        // For example, "/pictures/s2-g4-1.png" parses as shop 2, goods 4, picture 1.
        if (std::sscanf(request.Path().c_str(), "/pictures/s%d-g%d-%d.png", &shop, &item,
                        &picture) != 3 ||
            shop < 0 || item < 0 || picture < 1) {
            return Response::Status(404, "<html>not found</html>");
        }
        const std::string key = request.Path();
        std::lock_guard lock(mutex_);
        auto found = pictures_.find(key);
        if (found == pictures_.end()) {
            // Each PNG is generated once per path and then served from the cache.
            found = pictures_.emplace(key, GoodsPicture(shop, item, picture)).first;
        }
        return Response::Ok(found->second, "image/png");
    }

private:
    // The goods after the cursor (a timestamp; empty for the first page), at most size of them;
    // the page's cursor is the timestamp of its last item.
    std::string Page(const std::vector<const Goods*>& found, const std::string& cursor,
                     std::size_t size, const std::string& extraMembers) const {
        // An empty cursor becomes one millisecond past now, which admits every goods item, since
        // all are timestamped at or before construction.
        const long long after = cursor.empty() ? NowMs() + 1 : std::atoll(cursor.c_str());
        std::string items;
        std::string last = cursor;
        std::size_t count = 0;
        for (const Goods* goods : found) {
            // The loop does not break: newer goods are skipped, and once size is reached the rest
            // are skipped too. Because found is newest first, the items come out in order after
            // the cursor.
            if (goods->timestampMs >= after || count == size) {
                continue;
            }
            ++count;
            std::string pictures;
            for (int n = 1; n <= goods->pictures; ++n) {
                if (n > 1) {
                    pictures += ',';
                }
                pictures += Quoted(origin_ + "/pictures/s" + std::to_string(goods->shop) + "-g" +
                                   std::to_string(goods->item) + "-" + std::to_string(n) + ".png");
            }
            const Shop& shop = Shops()[static_cast<std::size_t>(goods->shop)];
            if (!items.empty()) {
                items += ',';
            }
            items +=
                Json("\"goods_id\":\"" + std::string(shop.id) + "-" + std::to_string(goods->item) +
                     "\",\"title\":" + Quoted(goods->title) + ",\"price\":" + Quoted(goods->price) +
                     ",\"time\":" + Quoted(TimeText(goods->timestampMs)) +
                     ",\"shop_name\":" + Quoted(shop.name) + ",\"shop_id\":" + Quoted(shop.id) +
                     ",\"imgsSrc\":[" + pictures + "]");
            last = std::to_string(goods->timestampMs);
        }
        // A page with no items keeps the incoming cursor, or "" on a first page, so the client
        // sees no new cursor.
        const std::string cursorJson = last.empty() ? "\"\"" : last;
        return Json("\"errcode\":0,\"errmsg\":\"\",\"result\":" +
                    Json(extraMembers + "\"items\":[" + items +
                         "],\"pagination\":" + Json("\"pageTimestamp\":" + cursorJson)));
    }

    const std::string origin_;
    const std::vector<Goods> goods_;
    std::mutex mutex_;
    std::mt19937 random_{std::random_device{}()};
    std::map<std::string, int> polls_;
    std::map<std::string, std::string> pictures_;
};

}  // namespace

void ServeCatalogue(standin::Server& server) {
    // Picture URLs in the answers are built from this origin, so they point back to the same
    // server.
    auto catalogue = std::make_shared<Catalogue>("https://" + server.HostPort());
    server.Handle(standin::kQrConnectPath,
                  [catalogue](const Request&) { return catalogue->QrPage(); });
    server.Handle(standin::kQrPollPath,
                  [catalogue](const Request& request) { return catalogue->Poll(request); });
    server.Handle(standin::kLoginAuthPath,
                  [catalogue](const Request& request) { return catalogue->LoginAuth(request); });
    server.Handle(standin::kShopListPath,
                  [catalogue](const Request& request) { return catalogue->ShopList(request); });
    server.Handle(standin::kMomentsPath,
                  [catalogue](const Request& request) { return catalogue->Moments(request); });
    server.Handle("/album/personal/all",
                  [catalogue](const Request& request) { return catalogue->ShopGoods(request); });
    // QR images and goods pictures are matched by path prefix; every other path gives 404.
    server.HandleOthers([catalogue](const Request& request) {
        const std::string path = request.Path();
        if (path.starts_with(standin::kQrImagePathPrefix)) {
            return Response::Ok(standin::QrPicture(path.substr(standin::kQrImagePathPrefix.size())),
                                "image/png");
        }
        if (path.starts_with("/pictures/")) {
            return catalogue->Picture(request);
        }
        return Response::Status(404, "<html>not found</html>");
    });
}

}  // namespace demo
