#include "platform/text/timestamp.h"

// <chrono> cannot be used here: with the GBK execution character set g++ 12 rejects the "µs"
// unit suffix inside it.

namespace {

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    const long long dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::string UnixTimestampAt(const std::tm& localTime, int milliseconds) {
    const long long days =
        DaysFromCivil(localTime.tm_year + 1900LL, localTime.tm_mon + 1, localTime.tm_mday);
    const long long seconds = days * 86400 + localTime.tm_hour * 3600LL + localTime.tm_min * 60LL +
                              localTime.tm_sec - 8 * 3600LL;

    const int millis = milliseconds < 0 ? 0 : milliseconds % 1000;
    std::string text = std::to_string(seconds);
    text += static_cast<char>('0' + millis / 100);
    text += static_cast<char>('0' + millis / 10 % 10);
    text += static_cast<char>('0' + millis % 10);
    if (text.size() < 13) {
        text.append(13 - text.size(), '0');
    }
    return text;
}

std::string UnixTimestamp() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return UnixTimestampAt(local, static_cast<int>(now.tv_nsec / 1'000'000));
}
