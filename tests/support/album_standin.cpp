#include "support/album_standin.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace standin {

// Items are split on '&' and compared on the part before '='; the first match wins. A key with no
// '=' gives "", so "?a=1&b" with key "b" yields "". No percent-decoding is done.
std::optional<std::string> QueryValue(std::string_view target, std::string_view key) {
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view query = target.substr(question + 1);
    while (true) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        const std::size_t equals = item.find('=');
        if (item.substr(0, equals) == key) {
            return std::string(equals == std::string_view::npos ? std::string_view()
                                                                : item.substr(equals + 1));
        }
        if (amp == std::string_view::npos) {
            return std::nullopt;
        }
        query.remove_prefix(amp + 1);
    }
}

std::string ServicePercentEncoded(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // For example the UTF-8 bytes C3 A9 become "%C3%A9", and "%" becomes "%25".
        if (byte < 0x20 || byte >= 0x7F || c == '%') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string ShopItem(std::string_view nameUtf8, std::string_view shopId, std::string_view newGoods,
                     std::string_view totalGoods) {
    std::string item = "{\"shop_id\":\"" + std::string(shopId) + "\",\"shop_name\":\"" +
                       ServicePercentEncoded(nameUtf8) + "\"";
    if (!newGoods.empty()) {
        item += ",\"new_goods\":" + std::string(newGoods);
    }
    if (!totalGoods.empty()) {
        item += ",\"total_goods\":" + std::string(totalGoods);
    }
    return item + ",\"is_top\":0}";
}

std::string ShopListAnswer(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        if (!list.empty()) {
            list += ',';
        }
        list += item;
    }
    return "{\"errcode\":0,\"errmsg\":\"\",\"result\":{\"shop_list\":[" + list + "]}}";
}

Handler ShopPages(std::vector<std::string> items, std::size_t pageSize) {
    auto all = std::make_shared<const std::vector<std::string>>(std::move(items));
    return [all, pageSize](const Request& request) {
        const std::string index = QueryValue(request.target, "page_index").value_or("");
        // A missing or non-numeric index parses as 0 and gives an empty list. With pageSize 32,
        // page 2 holds items 32 to 63.
        const long page = std::strtol(index.c_str(), nullptr, 10);
        std::vector<std::string> slice;
        if (page >= 1) {
            const std::size_t first = pageSize * static_cast<std::size_t>(page - 1);
            for (std::size_t i = first; i < all->size() && i < first + pageSize; ++i) {
                slice.push_back((*all)[i]);
            }
        }
        return Response::Ok(ShopListAnswer(slice), "application/json;charset=UTF-8");
    };
}

std::string AlbumInfoAnswer(std::optional<std::string_view> nameUtf8) {
    const std::string name =
        nameUtf8 ? ",\"name\":\"" + std::string(*nameUtf8) + "\"" : std::string();
    return "{\"errcode\":0,\"result\":{\"album\":{\"album_id\":\"A201907180001\"" + name +
           "},\"items\":[],\"pagination\":{\"pageTimestamp\":\"\"}}}";
}

HeldAnswers::HeldAnswers() : state_(std::make_shared<State>()) {}

// Releasing everything lets connection threads still waiting return and answer, so the server can
// shut down.
HeldAnswers::~HeldAnswers() {
    std::lock_guard lock(state_->mutex);
    state_->releaseAll = true;
    state_->changed.notify_all();
}

Handler HeldAnswers::Holding(Handler handler) {
    // The connection thread keeps the state alive, even past this object.
    return [state = state_, handler = std::move(handler)](const Request& request) {
        {
            std::unique_lock lock(state->mutex);
            // Each request takes the next turn number in arrival order, and waits until more
            // releases than its turn have happened. The first ReleaseOne therefore frees turn 0,
            // whichever waiter wakes first.
            const std::size_t turn = state->arrived++;
            // Wakes other waiters so they recheck the condition against the new count.
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->releaseAll || state->released > turn; });
        }
        return handler(request);
    };
}

std::size_t HeldAnswers::Arrived() const {
    std::lock_guard lock(state_->mutex);
    return state_->arrived;
}

void HeldAnswers::ReleaseOne() {
    std::lock_guard lock(state_->mutex);
    ++state_->released;
    state_->changed.notify_all();
}

}  // namespace standin
