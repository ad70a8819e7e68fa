#pragma once

#include <string>
#include <string_view>

// The last search: its keyword as sent and the cursor of the last search answer handled.
extern std::string searchKeywordEncoded;
extern std::string searchPageTimestamp;

// searchButton: appends the first page of results for the keyword; the request holds the UI
// thread until answered.
void SearchMoments();

// Maps one search answer (GBK) into searchResultsList, the cursor and searchStatusLabel.
void FillSearchResults(std::string_view answer);

// The searchResultMenu item "下一页": fetches the next page on the UI thread.
void LoadNextSearchPage();
void FetchNextSearchPage();
