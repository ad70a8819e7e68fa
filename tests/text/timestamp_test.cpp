/*
 * Tests UnixTimestampAt and UnixTimestamp, which render a time and its milliseconds as a
 * 13-character string. LocalTime fills a broken-down time field by field and leaves tm_isdst at
 * zero. The TimeZone guard swaps TZ for the scope of a test, so that stamps taken now can be
 * compared with real Unix milliseconds read through clock_gettime.
 */
#include "platform/text/timestamp.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace {

std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(UnixTimestamp, CountsFromLocalEightOClockAndPads) {
    // Local 2021-02-01 08:00:00 gives 1612137600, which is midnight UTC, so the fields are counted
    // as UTC+8 time; the milliseconds 5 follow as "005".
    EXPECT_EQ(UnixTimestampAt(LocalTime(2021, 2, 1, 8, 0, 0), 5), "1612137600005");
    EXPECT_EQ(UnixTimestampAt(LocalTime(2024, 2, 29, 23, 59, 59), 999), "1709222399999");
    // Shorter than 13 characters: "0" appended at the end, milliseconds keep their zeros.
    EXPECT_EQ(UnixTimestampAt(LocalTime(1970, 1, 1, 8, 0, 5), 123), "5123000000000");
    // 08:16:40 is 1000 seconds past the epoch's 08:00; "1000" plus "007" is 7 characters, so six
    // zeros are appended to reach 13.
    EXPECT_EQ(UnixTimestampAt(LocalTime(1970, 1, 1, 8, 16, 40), 7), "1000007000000");
}

// Runs with the given TZ and restores the previous one.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = getenv("TZ")) {
            saved_ = old;
        }
        // tzset makes the new zone take effect at once for localtime_r and for the code under
        // test.
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts back exactly what was there before: the old value, or no TZ at all.
    ~TimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    // Empty when TZ was unset before construction.
    std::optional<std::string> saved_;
};

long long UnixMillisecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Nanoseconds are truncated to whole milliseconds, matching the resolution of the stamp.
    return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

TEST(UnixTimestamp, EqualsUnixMillisecondsOnUtcPlusEight) {
    // In POSIX TZ strings the sign is inverted, so "-8" means eight hours ahead of UTC.
    const TimeZone utcPlusEight("<+08>-8");
    const time_t fixed = 1700000000;
    std::tm local{};
    localtime_r(&fixed, &local);
    // Under UTC+8 the local fields of 1700000000 count back to that same second.
    EXPECT_EQ(UnixTimestampAt(local, 42), "1700000000042");

    const long long before = UnixMillisecondsNow();
    const std::string now = UnixTimestamp();
    const long long after = UnixMillisecondsNow();
    ASSERT_EQ(now.size(), 13u);
    // The stamp has to fall between the two readings taken around it.
    EXPECT_GE(std::stoll(now), before);
    EXPECT_LE(std::stoll(now), after);
}

TEST(UnixTimestamp, IsOffsetByTheZoneDifferenceElsewhere) {
    const TimeZone utcMinusFive("<-05>5");
    const long long before = UnixMillisecondsNow();
    const long long stamp = std::stoll(UnixTimestamp());
    const long long after = UnixMillisecondsNow();
    // Local UTC-5 time read as UTC+8 lands 13 hours, in milliseconds, below real Unix time.
    const long long offset = 13LL * 3600 * 1000;
    EXPECT_GE(stamp, before - offset);
    EXPECT_LE(stamp, after - offset);
}

}  // namespace
