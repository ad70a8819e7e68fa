/*
 * Runs the search tab's keyword search and its paging. The keyword is URL-encoded once and kept,
 * and each answer is converted to GBK and appended row by row to searchResultsList. The answer's
 * pageTimestamp becomes the cursor that the next-page request sends. SearchMoments has to run
 * first, or the next page is asked for with an empty keyword and cursor.
 */
#include "album/search_pages.h"

#include <cstdint>

#include "album/album_requests.h"
#include "globals/globals.h"
#include "platform/json/json_object.h"
#include "platform/text/charset.h"
#include "platform/text/text_search.h"
#include "platform/text/url_codec.h"

std::string searchKeywordEncoded;
std::string searchPageTimestamp;

void SearchMoments() {
    searchKeywordEncoded = UrlEncode(searchKeywordEdit().Text());
    FillSearchResults(Utf8ToGbk(SearchRequest(searchKeywordEncoded)));
}

void FillSearchResults(std::string_view answerText) {
    JsonObject answer;
    answer.Parse(answerText);
    // Each answer replaces the cursor, so the next page always follows the last page handled.
    searchPageTimestamp = answer.GetText("result.pagination.pageTimestamp");
    const std::int32_t count = answer.GetCount("result.items");
    ListView& list = searchResultsList();
    for (std::int32_t i = 1; i <= count; ++i) {
        // The prefix stops before "]" so that each path adds its own key; items count from 0 while
        // the loop counts from 1, e.g. i = 1 reads "result.items[0].title".
        const std::string prefix = "result.items[" + std::to_string(i - 1);
        const std::string title = answer.GetText(prefix + "].title");
        const std::string shop = answer.GetText(prefix + "]['shop_name']");
        const std::int32_t images = answer.GetCount(prefix + "].imgsSrc");
        const std::string imagesJson = answer.GetSubObject(prefix + "].imgsSrc").ToText();
        const int row = list.InsertItem();
        list.SetItemText(row, 1, std::to_string(row));
        // "??" is what the GBK conversion makes of an emoji.
        list.SetItemText(row, 2, ReplaceSubText(shop, "??", ""));
        list.SetItemText(row, 3, ReplaceSubText(ReplaceSubText(title, "??", ""), "\n", "\t"));
        list.SetItemText(row, 4, std::to_string(images));
        list.SetItemText(row, 5, imagesJson);
    }
    // The count is this answer's items, not the rows the list now holds after earlier pages.
    searchStatusLabel().SetText("获取完毕.共获取商品 " + std::to_string(count) + " 个");
}

void LoadNextSearchPage() {
    FetchNextSearchPage();
}

void FetchNextSearchPage() {
    FillSearchResults(Utf8ToGbk(SearchNextPageRequest(searchKeywordEncoded, searchPageTimestamp)));
}
