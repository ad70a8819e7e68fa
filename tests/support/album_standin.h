#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/standin_server.h"

namespace standin {

// The album service's paths of the followed shops and of the own album.

inline const std::string kShopListPath = "/service/album/get_album_list.jsp";
inline const std::string kMomentsPath = "/album/moments";

// The value of a query key in a request target, as sent; nothing when the key is missing.
std::optional<std::string> QueryValue(std::string_view target, std::string_view key);

// The way the service writes texts into the followed-shops answer: every byte outside printable
// ASCII, and "%" itself, as "%" and two upper-case hexadecimal digits.
std::string ServicePercentEncoded(std::string_view utf8);

// One element of "shop_list"; the UTF-8 name is written percent-encoded. newGoods and
// totalGoods are JSON values as text (a number, or a quoted string); empty leaves them out.
std::string ShopItem(std::string_view nameUtf8, std::string_view shopId, std::string_view newGoods,
                     std::string_view totalGoods);

// {"errcode":0,"result":{"shop_list":[items]}}
std::string ShopListAnswer(const std::vector<std::string>& items);

// The followed-shops pages: the page of "page_index" n (from 1) holds items pageSize * (n - 1)
// onwards, at most pageSize of them.
Handler ShopPages(std::vector<std::string> items, std::size_t pageSize = 32);

// The own album's answer, with "result.album.name" when a UTF-8 name is given.
std::string AlbumInfoAnswer(std::optional<std::string_view> nameUtf8);

// Holds answers back until the test lets them go, so a test can act while a request is under
// way. The wrapped handler answers each request only after its release; releases go in the
// order the requests arrived. Destroying the holder (before the server) lets every answer go.
class HeldAnswers {
public:
    HeldAnswers();
    ~HeldAnswers();
    HeldAnswers(const HeldAnswers&) = delete;
    HeldAnswers& operator=(const HeldAnswers&) = delete;

    Handler Holding(Handler handler);
    // Requests that have arrived so far, released or not.
    std::size_t Arrived() const;
    // Lets the next held request be answered.
    void ReleaseOne();

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t arrived = 0;
        std::size_t released = 0;
        bool releaseAll = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace standin
