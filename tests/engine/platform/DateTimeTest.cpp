/*
 * These tests pin down a date-time held as a count of ticks, ten million to the second, from the
 * start of year 1 to the end of year 9999. They go from fields to ticks and back, through
 * arithmetic and spans, then through the general text form and HTTP dates, and finally between
 * local time and UTC. Most are tables of cases whose expected values are written out or built from
 * fields with the at helper. Two pieces of process-wide state matter: the log, cleared before each
 * test so that its lines can be counted, and the TZ variable, which ScopedZone changes for the
 * length of a scope.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::DateTime;
using DayOfWeek = engine::DateTime::DayOfWeek;

// Sets TZ for one test and puts the old value back; POSIX zone strings need no tzdata.
class ScopedZone {
public:
    // The old value is copied into a string at once, because the pointer from getenv may no longer
    // hold it after setenv. The call to tzset then makes the C library take up the new zone.
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An unset TZ is put back as unset and not as an empty string, since the two can mean
    // different zones. The second tzset is needed for the restored value to take effect.
    ~ScopedZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would restore the zone a second time, at the end of its own life, possibly in the
    // middle of another scope.
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> old_;
};

// Five hours behind UTC in winter and four in summer: POSIX counts offsets westward, so the 5 is
// positive. Summer time starts on the second Sunday of March and ends on the first Sunday of
// November, both at 02:00 local time by default.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// Builds expected values from fields known to be possible. ASSERT cannot be used in a function
// that returns a value, so impossible fields record a failure and the test goes on with the zero
// date-time.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    const auto value = DateTime::fromFields(y, mo, d, h, mi, s);
    EXPECT_TRUE(value.has_value()) << y << "-" << mo << "-" << d;
    return value.value_or(DateTime());
}

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // Several tests expect an empty log, which holds only if lines from earlier tests are
        // gone.
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setEcho(true); }
};

// --- Calendar -----------------------------------------------------------------------

TEST_F(DateTimeTest, FieldsMapToTicksWeekdayAndDayOfYear) {
    // Ticks count from midnight on 1 January of year 1. For 1 March of that year 59 days have
    // passed, and 59 times 864,000,000,000 gives 50,976,000,000,000. The day of the year counts
    // from 1, so the same date is day 60.
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t ticks;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // Ticks and weekdays from an independent calendar.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1, 3, 1, 0, 0, 0, 50'976'000'000'000, DayOfWeek::Thursday, 60},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday, 1},
        {1994, 11, 6, 8, 49, 37, 629'197'085'770'000'000, DayOfWeek::Sunday, 310},
        {2000, 2, 29, 12, 0, 0, 630'874'224'000'000'000, DayOfWeek::Tuesday, 60},
        {2024, 12, 31, 23, 59, 59, 638'712'863'990'000'000, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
        const DateTime t = at(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ticks(), c.ticks);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.dayOfWeek(), c.weekday);
        EXPECT_EQ(t.dayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(DateTime().ticks(), 0);
    EXPECT_TRUE(DateTime::zero().isZero());
    // The maximum is the last tick of the last second, 9,999,999 ticks after the 23:59:59 row in
    // the table.
    EXPECT_EQ(DateTime::maxValue().ticks(), DateTime::kMaxTicks);
}

// Walks every day of years 1 to 9999: each is exactly one day after the one before, and
// reads back as the fields it was made from.
TEST_F(DateTimeTest, EveryDayOfTheRangeFollowsTheDayBefore) {
    // One day before the zero date-time, so that the first pass, whose ticks are 0, also sees a
    // difference of exactly one day.
    int64_t previous = -DateTime::kTicksPerDay;
    int weekday = static_cast<int>(DayOfWeek::Sunday);  // the day before 0001-01-01
    for (int y = 1; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DateTime::daysInMonth(y, m); ++d) {
                const auto t = DateTime::fromFields(y, m, d);
                // ASSERT and not EXPECT: a calendar error would otherwise repeat for up to
                // 3,652,059 days, and the lines below read the value.
                ASSERT_TRUE(t.has_value()) << y << "-" << m << "-" << d;
                ASSERT_EQ(t->ticks() - previous, DateTime::kTicksPerDay) << y << "-" << m << "-" << d;
                // Weekdays are numbered from Sunday as 0 to Saturday as 6, so the count wraps with
                // the remainder of 7.
                weekday = (weekday + 1) % 7;
                ASSERT_EQ(static_cast<int>(t->dayOfWeek()), weekday) << y << "-" << m << "-" << d;
                ASSERT_TRUE(t->year() == y && t->month() == m && t->day() == d)
                    << y << "-" << m << "-" << d << " read back as " << t->toGeneralText();
                previous = t->ticks();
            }
        }
    }
    // The loop ends at midnight on 31 December 9999; one day less one tick after that is the top
    // of the range.
    EXPECT_EQ(previous + DateTime::kTicksPerDay - 1, DateTime::kMaxTicks);
}

// Fields out of range are turned down and not carried over: hour 24 does not become the next day.
// 1900 has no 29 February because a century year is a leap year only when 400 divides it, which is
// why 2000 is accepted at the end.
TEST_F(DateTimeTest, ImpossibleFieldsGiveNone) {
    struct Case {
        const char* what;
        int y, mo, d, h, mi, s;
    };
    const Case cases[] = {
        {"year 0", 0, 1, 1, 0, 0, 0},         {"year 10000", 10000, 1, 1, 0, 0, 0},
        {"month 0", 2024, 0, 1, 0, 0, 0},     {"month 13", 2024, 13, 1, 0, 0, 0},
        {"day 0", 2024, 1, 0, 0, 0, 0},       {"31 April", 2024, 4, 31, 0, 0, 0},
        {"29 Feb 1900", 1900, 2, 29, 0, 0, 0}, {"29 Feb 2023", 2023, 2, 29, 0, 0, 0},
        {"hour 24", 2024, 1, 1, 24, 0, 0},    {"minute 60", 2024, 1, 1, 0, 60, 0},
        {"second 60", 2024, 1, 1, 0, 0, 60},  {"negative hour", 2024, 1, 1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::fromFields(c.y, c.mo, c.d, c.h, c.mi, c.s), std::nullopt) << c.what;
    }
    EXPECT_TRUE(DateTime::fromFields(2000, 2, 29).has_value());  // 400-year leap
    EXPECT_TRUE(DateTime::fromFields(2024, 2, 29).has_value());
}

// --- Arithmetic ---------------------------------------------------------------------

TEST_F(DateTimeTest, AddingUnitsCrossesDayMonthAndYearBoundaries) {
    enum class Unit { Seconds, Minutes, Hours, Days };
    struct Case {
        const char* start;
        Unit unit;
        double amount;
        const char* expected;
    };
    // The long steps depend on leap years. From 1 January 2024, 366 days back passes the 365 days
    // of 2023 and one more, to 31 December 2022. The century to 2124 has 24 leap days, as 2100 has
    // none, so it is 36,524 days long.
    const Case cases[] = {
        {"12/31/1999 23:59:59", Unit::Seconds, 1, "01/01/2000 00:00:00"},
        {"01/01/0001 00:00:00", Unit::Seconds, 1, "01/01/0001 00:00:01"},
        {"06/15/2024 10:00:00", Unit::Seconds, 3600, "06/15/2024 11:00:00"},
        {"06/15/2024 10:00:00", Unit::Seconds, -1500, "06/15/2024 09:35:00"},
        {"01/01/2024 00:00:00", Unit::Minutes, 90, "01/01/2024 01:30:00"},
        {"01/01/2024 00:00:00", Unit::Minutes, -1, "12/31/2023 23:59:00"},
        {"03/01/2024 00:30:00", Unit::Hours, -1, "02/29/2024 23:30:00"},
        {"03/01/2023 00:30:00", Unit::Hours, -1, "02/28/2023 23:30:00"},
        {"02/28/2024 12:00:00", Unit::Days, 1, "02/29/2024 12:00:00"},
        {"02/28/2023 12:00:00", Unit::Days, 1, "03/01/2023 12:00:00"},
        {"01/01/2024 00:00:00", Unit::Days, 0.5, "01/01/2024 12:00:00"},
        {"01/01/2024 10:00:00", Unit::Days, -366, "12/31/2022 10:00:00"},
        {"01/01/2024 00:00:00", Unit::Days, 36524, "01/01/2124 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + std::to_string(c.amount));
        // The value() call throws on text that cannot be read, so a mistyped start fails the test
        // at once.
        const DateTime start = DateTime::parseGeneral(c.start).value();
        DateTime result;
        switch (c.unit) {
            case Unit::Seconds: result = start.addSeconds(c.amount); break;
            case Unit::Minutes: result = start.addMinutes(c.amount); break;
            case Unit::Hours: result = start.addHours(c.amount); break;
            case Unit::Days: result = start.addDays(c.amount); break;
        }
        EXPECT_EQ(result.toGeneralText(), c.expected);
        // The same step through spans, both ways.
        const DateTime::Span step = result - start;
        EXPECT_EQ(start + step, result);
        EXPECT_EQ(result - step, start);
    }
    // None of the steps leaves the range, so nothing may have been logged.
    EXPECT_TRUE(engine::Log::lines().empty());
}

// Half a second is 5,000,000 ticks, and two halves must add up to exactly one second with no
// drift. The large whole amount comes to 30,000,000,000,000,000 ticks, past 2^53, where a double
// no longer holds every integer.
TEST_F(DateTimeTest, FractionsOfASecondAreKeptInTicks) {
    const DateTime t = at(2024, 6, 15, 10);
    EXPECT_EQ(t.addSeconds(0.5).ticks() - t.ticks(), 5'000'000);
    EXPECT_EQ(t.addSeconds(0.5).addSeconds(0.5), t.addSeconds(1));
    EXPECT_EQ(t.addSeconds(-1500.5).ticks() - t.ticks(), -15'005'000'000);
    EXPECT_EQ(t.addTicks(1).ticks() - t.ticks(), 1);
    // Whole amounts are exact even when large.
    EXPECT_EQ((t.addSeconds(3'000'000'000.0) - t).ticks, 3'000'000'000 * DateTime::kTicksPerSecond);
    // Fractions are dropped from the text and the second fields.
    EXPECT_EQ(t.addSeconds(59.9).toGeneralText(), "06/15/2024 10:00:59");
    EXPECT_EQ(t.addSeconds(59.9).second(), 59);
}

TEST_F(DateTimeTest, ArithmeticStopsAtTheEdgesOfTheRange) {
    struct Case {
        const char* what;
        // A function and not a ready result, so that the work, and any log line it writes, happens
        // inside the loop after the log is cleared.
        std::function<DateTime()> run;
        DateTime expected;
        const char* logLine;  // nullptr: logs nothing
    };
    const double inf = std::numeric_limits<double>::infinity();
    const DateTime mid = at(2024, 6, 15);
    const char* kLow = "DateTime: a date-time outside years 1 to 9999 was kept at 01/01/0001 00:00:00";
    const char* kHigh = "DateTime: a date-time outside years 1 to 9999 was kept at 12/31/9999 23:59:59";
    // There are two kinds of bad amount. Finite ones that lead outside the range stop at the
    // nearer end, even when, like 1e300 days, they would not fit in 64 bits as ticks. NaN and
    // infinity point to no moment, so the start comes back unchanged. The most negative 64-bit
    // span is a case of its own because its negation does not fit either, so subtracting it cannot
    // simply add the opposite. The last two rows land exactly on an end, which is still inside and
    // logs nothing.
    const Case cases[] = {
        {"before year 1", [] { return DateTime::zero().addSeconds(-1); }, DateTime::zero(), kLow},
        {"after year 9999", [] { return DateTime::maxValue().addTicks(1); }, DateTime::maxValue(), kHigh},
        {"huge days", [&] { return mid.addDays(1e300); }, DateTime::maxValue(), kHigh},
        {"huge negative hours", [&] { return mid.addHours(-1e300); }, DateTime::zero(), kLow},
        {"most negative ticks", [&] { return mid.addTicks(std::numeric_limits<int64_t>::min()); },
         DateTime::zero(), kLow},
        {"most negative span subtracted",
         [&] { return mid - DateTime::Span{std::numeric_limits<int64_t>::min()}; },
         DateTime::maxValue(), kHigh},
        {"ticks below zero", [] { return DateTime::fromTicks(-5); }, DateTime::zero(), kLow},
        {"not a number", [&] { return mid.addSeconds(std::nan("")); }, mid,
         "DateTime: adding a non-finite number of seconds; unchanged"},
        {"infinity", [&] { return mid.addMinutes(inf); }, mid,
         "DateTime: adding a non-finite number of minutes; unchanged"},
        {"exactly the last tick", [] { return DateTime::fromTicks(DateTime::kMaxTicks); },
         DateTime::maxValue(), nullptr},
        {"exactly the first tick", [] { return DateTime::maxValue().addTicks(-DateTime::kMaxTicks); },
         DateTime::zero(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::clear();
        EXPECT_EQ(c.run(), c.expected);
        if (c.logLine != nullptr) {
            // Exactly one line, so a clamped or ignored amount is not reported twice on its way
            // through the helpers.
            EXPECT_EQ(engine::Log::lines().size(), 1u);
            EXPECT_TRUE(engine::Log::contains(c.logLine));
        } else {
            EXPECT_TRUE(engine::Log::lines().empty());
        }
    }
}

// Each part is what remains after the larger units are taken out: 3725 seconds is 1 hour, 2
// minutes and 5 seconds. In a negative span the parts carry the sign too, so -3725 gives -1, -2
// and -5 and the parts still add up to the whole.
TEST_F(DateTimeTest, SpansSplitLikeATimeSpan) {
    struct Case {
        int64_t seconds;
        int64_t days;
        int hours, minutes, secs;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {3599, 0, 0, 59, 59},
        {3725, 0, 1, 2, 5},
        {-3725, 0, -1, -2, -5},
        {2 * 86400 + 59, 2, 0, 0, 59},
        {-(2 * 86400 + 3600), -2, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const DateTime::Span span = DateTime::Span::fromSeconds(static_cast<double>(c.seconds));
        EXPECT_EQ(span.wholeSeconds(), c.seconds);
        EXPECT_EQ(span.totalSeconds(), static_cast<double>(c.seconds));
        EXPECT_EQ(span.days(), c.days);
        EXPECT_EQ(span.hours(), c.hours);
        EXPECT_EQ(span.minutes(), c.minutes);
        EXPECT_EQ(span.seconds(), c.secs);
    }
    EXPECT_EQ(DateTime::Span::fromSeconds(-0.5).ticks, -5'000'000);
    EXPECT_EQ(DateTime::Span::fromSeconds(-0.5).wholeSeconds(), 0);  // toward zero
    // NaN becomes an empty span.
    EXPECT_EQ(DateTime::Span::fromSeconds(std::nan("")).ticks, 0);
}

// The factory's case: an end moment stored while online, read against a clock that counts
// from the zero date-time.
TEST_F(DateTimeTest, DifferencesAcrossMillenniaKeepTheirComponents) {
    const DateTime end = at(2025, 3, 14, 15, 49, 37);
    // Ten seconds off 15:49:37 leaves 15:49:27. The hours are those left over after 739,323 whole
    // days, not the total, so they match a time of day even across two thousand years.
    const DateTime::Span left = end - DateTime::zero().addSeconds(10);
    EXPECT_EQ(left.hours(), 15);
    EXPECT_EQ(left.minutes(), 49);
    EXPECT_EQ(left.seconds(), 27);
    EXPECT_EQ(left.days(), 739'323);
    EXPECT_EQ((DateTime::zero() - end).ticks, -end.ticks());
    EXPECT_LT(DateTime::zero(), end);
    EXPECT_EQ((end.addSeconds(3600) - end).totalSeconds(), 3600.0);
}

// --- General text -------------------------------------------------------------------

TEST_F(DateTimeTest, GeneralTextIsMonthDayYearAnd24HourTime) {
    EXPECT_EQ(DateTime::zero().toGeneralText(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::maxValue().toGeneralText(), "12/31/9999 23:59:59");
    EXPECT_EQ(at(1994, 11, 6, 8, 49, 37).toGeneralText(), "11/06/1994 08:49:37");
    EXPECT_EQ(at(2024, 7, 4, 15, 5, 9).toGeneralText(), "07/04/2024 15:05:09");
    // The year is padded to four digits, which the parser needs: it refuses shorter years.
    EXPECT_EQ(at(999, 12, 25, 23, 0, 0).toGeneralText(), "12/25/0999 23:00:00");
}

TEST_F(DateTimeTest, GeneralTextReadsTheFormsOfTheLocaleFamily) {
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s;
    };
    // Month and day may have one digit, seconds or the whole time may be left out and count as
    // zero, and blanks around the text are ignored. On the 12-hour clock 12 AM is hour 0 and 12 PM
    // is hour 12; other PM hours gain 12, so 3:49:37 PM is 15:49:37.
    const Case cases[] = {
        {"11/06/1994 08:49:37", 1994, 11, 6, 8, 49, 37},
        {"1/2/2024 3:04:05", 2024, 1, 2, 3, 4, 5},
        {" \t11/06/1994 08:49:37 \t", 1994, 11, 6, 8, 49, 37},
        {"11/06/1994  08:49:37", 1994, 11, 6, 8, 49, 37},
        {"11/06/1994 8:49", 1994, 11, 6, 8, 49, 0},
        {"11/06/1994", 1994, 11, 6, 0, 0, 0},
        {"11/6/1994 3:49:37 PM", 1994, 11, 6, 15, 49, 37},
        {"11/6/1994 12:00:00 AM", 1994, 11, 6, 0, 0, 0},
        {"11/6/1994 12:30:00 PM", 1994, 11, 6, 12, 30, 0},
        {"11/6/1994 1:00:00 am", 1994, 11, 6, 1, 0, 0},
        {"11/6/1994 11:59 pm", 1994, 11, 6, 23, 59, 0},
        {"1/1/0001 12:00:00 AM", 1, 1, 1, 0, 0, 0},
        {"02/29/2024 23:59:59", 2024, 2, 29, 23, 59, 59},
        {"12/31/9999 23:59:59", 9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::parseGeneral(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, at(c.y, c.mo, c.d, c.h, c.mi, c.s));
    }
}

// The text has to match to its end: a fraction, a zone or a stray word after a good date makes the
// whole text fail and is not cut off. An AM or PM mark limits the hour to 1 to 12, so both 13 and
// 0 are refused with one.
TEST_F(DateTimeTest, GeneralTextRefusesAnythingElse) {
    const char* cases[] = {
        "",
        "   ",
        "null",
        "13/01/2024 00:00:00",     // month 13
        "00/10/2024 00:00:00",     // month 0
        "02/30/2024 00:00:00",     // 30 February
        "02/29/2023 00:00:00",     // not a leap year
        "11/06/94 08:49:37",       // two-digit year
        "11/06/10000 00:00:00",    // five-digit year
        "11/06/1994 24:00:00",
        "11/06/1994 23:60:00",
        "11/06/1994 23:59:60",
        "11/06/1994 08:4:37",      // one-digit minute
        "11/06/1994 13:00:00 PM",  // 12-hour clock past 12
        "11/06/1994 0:30:00 AM",   // 12-hour clock below 1
        "11/06/1994 08:49:37 XM",
        "11/06/1994 08:49:37 junk",
        "11/06/1994 08:49:37.5",
        "11/06/1994T08:49:37",
        "1994-11-06 08:49:37",
        "11-06-1994 08:49:37",
        "+11/06/1994",
        "11/06/1994 08:49:37 +07:00",
    };
    for (const char* text : cases) {
        EXPECT_EQ(DateTime::parseGeneral(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_TRUE(engine::Log::lines().empty()) << "the plain parser leaves logging to its caller";
}

// Written as text and read back: the same moment to the second, in any zone, including
// the hour a fall-back night repeats.
TEST_F(DateTimeTest, GeneralTextRoundTripsToTheSecond) {
    // The fixed seed draws the same moments on each run, so a failure can be repeated.
    std::mt19937_64 random(20240615);
    std::uniform_int_distribution<int64_t> anyTick(0, DateTime::kMaxTicks);
    for (const char* zone : {"UTC0", "<+07>-7", kNewYork}) {
        SCOPED_TRACE(zone);
        // Lives for one pass of the loop, so the old zone is back before the next one is set.
        ScopedZone scoped(zone);
        std::vector<DateTime> samples = {
            DateTime::zero(), DateTime::maxValue(), at(2024, 2, 29, 23, 59, 59),
            at(2024, 11, 3, 1, 30, 0),  // repeated in New York
            at(2024, 3, 10, 2, 30, 0),  // skipped in New York
            DateTime::nowLocal(),
        };
        for (int i = 0; i < 2000; ++i) samples.push_back(DateTime::fromTicks(anyTick(random)));
        for (const DateTime& t : samples) {
            const std::string text = t.toGeneralText();
            const auto back = DateTime::parseGeneral(text);
            ASSERT_TRUE(back.has_value()) << text;
            // The text has no fraction, so the expected value is cut down to its whole second;
            // random ticks nearly always have a fraction to lose.
            ASSERT_EQ(back->ticks(), t.ticks() - t.ticks() % DateTime::kTicksPerSecond) << text;
            ASSERT_EQ(back->toGeneralText(), text);
        }
    }
}

TEST_F(DateTimeTest, BadStoredTextGivesTheFallbackWithALogLine) {
    const DateTime fallback = at(2024, 1, 1);
    EXPECT_EQ(DateTime::parseGeneralOr("garbage", DateTime::zero(), "MachineTimeTarget0"),
              DateTime::zero());
    EXPECT_TRUE(engine::Log::contains(
        "DateTime: MachineTimeTarget0: \"garbage\" is not a date-time; using 01/01/0001 00:00:00"));
    engine::Log::clear();
    // The length is passed with the text, 10 characters for the date, 1 for the line break and 5
    // for the time. The log shows the line break as a question mark, so bad stored text cannot
    // split a log line.
    EXPECT_EQ(DateTime::parseGeneralOr(std::string("02/30/2024\n00:00", 16), fallback, "end"), fallback);
    EXPECT_TRUE(engine::Log::contains(
        "DateTime: end: \"02/30/2024?00:00\" is not a date-time; using 01/01/2024 00:00:00"));
    engine::Log::clear();
    // Readable text wins over the fallback and logs nothing.
    EXPECT_EQ(DateTime::parseGeneralOr("06/15/2024 10:00:00", fallback, "end"), at(2024, 6, 15, 10));
    EXPECT_TRUE(engine::Log::lines().empty());
}

// --- HTTP dates ---------------------------------------------------------------------

TEST_F(DateTimeTest, HttpDatesInAllThreeFormsGiveTheirUtcTime) {
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s;
    };
    // Names of days, months and the zone are read in any case. The dashed form has a two-digit
    // year, and the form without a zone pads a one-digit day with a second space. The expected
    // fields are UTC as written, whatever the local zone.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 1994, 11, 6, 8, 49, 37},
        {"sun, 06 NOV 1994 08:49:37 gmt", 1994, 11, 6, 8, 49, 37},
        {"Sun, 6 Nov 1994 08:49:37 GMT", 1994, 11, 6, 8, 49, 37},
        {"  Thu, 01 Jan 1970 00:00:00 GMT\t", 1970, 1, 1, 0, 0, 0},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 2024, 2, 29, 23, 59, 59},
        {"Mon, 01 Jan 0001 00:00:00 GMT", 1, 1, 1, 0, 0, 0},
        {"Fri, 31 Dec 9999 23:59:59 GMT", 9999, 12, 31, 23, 59, 59},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 1994, 11, 6, 8, 49, 37},
        {"Sun Nov  6 08:49:37 1994", 1994, 11, 6, 8, 49, 37},
        {"Sun Nov 06 08:49:37 1994", 1994, 11, 6, 8, 49, 37},
        {"Thu Feb 29 00:00:00 2024", 2024, 2, 29, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::parseHttpDate(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, at(c.y, c.mo, c.d, c.h, c.mi, c.s));
    }
}

TEST_F(DateTimeTest, MalformedHttpDatesGiveNone) {
    // The weekday is checked against the date and not skipped over. Each of the three layouts is
    // also held to its own details, so a long day name with the fixed layout, or a four-digit year
    // with the dashed one, does not pass as a mixture.
    const char* cases[] = {
        "",
        "garbage",
        "Mon, 06 Nov 1994 08:49:37 GMT",    // the 6th was a Sunday
        "Sun, 06 Nov 1994 08:49:37",        // no zone
        "Sun, 06 Nov 1994 08:49:37 +0000",  // not HTTP's zone
        "Sun, 06 Nov 1994 08:49:37 GMT extra",
        "Sun, 06 Foo 1994 08:49:37 GMT",
        "Wed, 31 Nov 1994 08:49:37 GMT",    // 31 November
        "Sun, 06 Nov 94 08:49:37 GMT",      // two-digit year in the fixed form
        "Sun, 06 Nov 1994 8:49:37 GMT",
        "Sun, 06 Nov 1994 24:00:00 GMT",
        "Sun, 06 Nov 1994 08:49 GMT",
        "Sunday, 06 Nov 1994 08:49:37 GMT",  // long name with the fixed layout
        "Sun, 06-Nov-94 08:49:37 GMT",       // short name with the RFC 850 layout
        "Sunday, 06-Nov-1994 08:49:37 GMT",
        "Sun Nov  6 08:49:37 1994 GMT",
        "Sun Nov  6 08:49:37 94",
        "1994-11-06T08:49:37Z",
        "11/06/1994 08:49:37",
    };
    for (const char* text : cases) {
        EXPECT_EQ(DateTime::parseHttpDate(text), std::nullopt) << '"' << text << '"';
    }
}

// RFC 850 years have two digits: the latest year with them that is not more than 50
// years ahead.
TEST_F(DateTimeTest, TwoDigitHttpYearsLieWithinFiftyYearsAhead) {
    const int current = DateTime::nowUtc().year();
    // From 49 years back to 50 ahead is exactly 100 years, so two digits name one year among them.
    // If the current year were 2024, 74 would mean 2074 and 75 would mean 1975. The ends are
    // tested because an error of one year shows there first.
    for (int year : {current - 49, current, current + 50}) {
        SCOPED_TRACE(year);
        const DateTime t = at(year, 3, 1, 12);
        // Indexed by the weekday number, so Sunday must come first. The name has to be right for
        // the date, or the parser would refuse the header for that reason instead.
        static const char* kLong[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
        char text[64];
        std::snprintf(text, sizeof text, "%s, 01-Mar-%02d 12:00:00 GMT",
                      kLong[static_cast<int>(t.dayOfWeek())], year % 100);
        EXPECT_EQ(DateTime::parseHttpDate(text), t) << text;
    }
}

TEST_F(DateTimeTest, HttpDateTextRoundTrips) {
    EXPECT_EQ(at(1994, 11, 6, 8, 49, 37).toHttpDate(), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(DateTime::zero().toHttpDate(), "Mon, 01 Jan 0001 00:00:00 GMT");
    for (const DateTime& t : {DateTime::zero(), DateTime::maxValue(), at(2024, 2, 29, 1, 2, 3)}) {
        // HTTP dates stop at whole seconds, so the fraction in the maximum value is dropped before
        // comparing.
        EXPECT_EQ(DateTime::parseHttpDate(t.toHttpDate()), DateTime::fromTicks(t.ticks() - t.ticks() % DateTime::kTicksPerSecond))
            << t.toHttpDate();
    }
}

// --- Zones --------------------------------------------------------------------------

// The internet clock's case: a server's Date header read by the general parser is the
// local time of that moment.
TEST_F(DateTimeTest, AnHttpDateInGmtReadsAsTheMatchingLocalTime) {
    struct Case {
        const char* zone;
        const char* header;
        const char* local;
    };
    // POSIX offsets have the opposite sign to the usual one: the zone named +07 is written with -7
    // and is ahead of UTC. There 20:30 on 31 December becomes 03:30 on 1 January, so the shift has
    // to carry into the day, month and year. The New York rows differ by an hour between January
    // and July, which shows that the offset is taken for the date in the header and not for today.
    const Case cases[] = {
        {"UTC0", "Sun, 06 Nov 1994 08:49:37 GMT", "11/06/1994 08:49:37"},
        {"<+07>-7", "Sun, 06 Nov 1994 08:49:37 GMT", "11/06/1994 15:49:37"},
        {"<+07>-7", "Sun, 31 Dec 2023 20:30:00 GMT", "01/01/2024 03:30:00"},
        {"<-03>3", "Mon, 01 Jan 2024 01:00:00 GMT", "12/31/2023 22:00:00"},
        {"<+0530>-5:30", "Mon, 15 Jan 2024 20:00:00 GMT", "01/16/2024 01:30:00"},
        {kNewYork, "Mon, 15 Jan 2024 12:00:00 GMT", "01/15/2024 07:00:00"},  // standard time
        {kNewYork, "Mon, 15 Jul 2024 12:00:00 GMT", "07/15/2024 08:00:00"},  // summer time
        {kNewYork, "Sunday, 15-Sep-24 12:00:00 GMT", "09/15/2024 08:00:00"},
        {kNewYork, "Sun Sep 15 12:00:00 2024", "09/15/2024 08:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.header);
        // Must be set before the header is read and stay until the conversion back, as both use
        // the local zone.
        ScopedZone zone(c.zone);
        const auto local = DateTime::parseGeneral(c.header);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(local->toGeneralText(), c.local);
        // Going back from local time has to give the same UTC moment that the HTTP parser reads
        // directly.
        EXPECT_EQ(local->toUtcFromLocal(), DateTime::parseHttpDate(c.header));
    }
}

TEST_F(DateTimeTest, LocalTimesAroundDaylightSavingJumpsMapToOneMoment) {
    ScopedZone zone(kNewYork);
    struct Case {
        const char* what;
        const char* local;
        const char* utc;
    };
    // 2024: clocks go from 02:00 to 03:00 on 10 March and from 02:00 back to 01:00 on
    // 3 November.
    const Case cases[] = {
        {"just before the spring jump", "03/10/2024 01:59:59", "03/10/2024 06:59:59"},
        {"skipped: read with the offset before", "03/10/2024 02:30:00", "03/10/2024 07:30:00"},
        {"just after the spring jump", "03/10/2024 03:00:00", "03/10/2024 07:00:00"},
        {"repeated: the earlier moment", "11/03/2024 01:30:00", "11/03/2024 05:30:00"},
        {"after the repeated hour", "11/03/2024 02:00:00", "11/03/2024 07:00:00"},
        {"the zero date-time", "01/01/0001 12:00:00", "01/01/0001 17:00:00"},
    };
    // Winter times add 5 hours to reach UTC and summer times add 4. The skipped 02:30 is read with
    // the winter offset and gives 07:30; the repeated 01:30 takes the summer offset, the earlier
    // of its two moments, and gives 05:30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DateTime utc = DateTime::parseGeneral(c.local)->toUtcFromLocal();
        EXPECT_EQ(utc.toGeneralText(), c.utc);
    }
    // Both readings of the repeated hour go back to the same local text.
    const DateTime first = DateTime::parseGeneral("11/03/2024 05:30:00")->toLocalFromUtc();
    // An hour after the first moment, but the offset has changed from 4 to 5 hours, so the local
    // text is the same. Local text therefore cannot tell the two apart, and converting it back
    // gives 05:30 for both.
    const DateTime second = DateTime::parseGeneral("11/03/2024 06:30:00")->toLocalFromUtc();
    EXPECT_EQ(first.toGeneralText(), "11/03/2024 01:30:00");
    EXPECT_EQ(second.toGeneralText(), "11/03/2024 01:30:00");
}

TEST_F(DateTimeTest, UnixSecondsAndTheClocks) {
    EXPECT_EQ(DateTime::fromUnixSeconds(0), at(1970, 1, 1));
    EXPECT_EQ(DateTime::fromUnixSeconds(784111777), at(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(at(1994, 11, 6, 8, 49, 37).toUnixSeconds(), 784111777);
    // Just after the start of year 1 the count is a whole negative number of seconds plus a
    // ten-millionth. Rounding toward zero would give -62135596799, one second too late.
    EXPECT_EQ(DateTime::zero().addTicks(1).toUnixSeconds(), -62135596800);  // rounded down
    // Counts too large to turn into ticks stop at the ends of the range and do not wrap around.
    EXPECT_EQ(DateTime::fromUnixSeconds(std::numeric_limits<int64_t>::max()), DateTime::maxValue());
    EXPECT_EQ(DateTime::fromUnixSeconds(std::numeric_limits<int64_t>::min()), DateTime::zero());

    // Clock reads on both sides bracket the value, so the test does not depend on how long the
    // call takes.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const DateTime now = DateTime::nowUtc();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(now.toUnixSeconds(), before);
    EXPECT_LE(now.toUnixSeconds(), after);

    ScopedZone zone("<+07>-7");
    const DateTime::Span ahead = DateTime::nowLocal() - DateTime::nowUtc();
    // The two clocks are read one after the other, so a little time may pass between them; 2
    // seconds of slack allow for that.
    EXPECT_NEAR(ahead.totalSeconds(), 7 * 3600.0, 2.0);
}

}  // namespace
