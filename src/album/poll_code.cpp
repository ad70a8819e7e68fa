/*
 * Both readers cut a delimited piece out of the long-poll answer with TextBetween.
 */
#include "album/poll_code.h"

#include "platform/text/text_search.h"

std::string PollCode(std::string_view pollText) {
    return TextBetween(pollText, "window.wx_errcode=", ";window");
}

std::string PollAuthCode(std::string_view pollText) {
    return TextBetween(pollText, "window.wx_code='", "';");
}
