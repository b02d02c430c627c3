#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day, proleptic Gregorian, years 1 to 9999, counted in ticks
// of 100 ns since 0001-01-01 00:00:00. The value carries no zone: it is wall-clock time in
// whatever zone its maker meant (the game's clock and its stored end moments are local
// time; an HTTP date is UTC). Arithmetic works on the ticks alone, so adding an hour always
// adds 3600 s of wall-clock time, and text written and read back gives the same fields,
// whatever the machine's zone does in between.
//
// Only the explicit conversions (toLocalFromUtc, toUtcFromLocal, nowLocal, and the general
// parser when it reads an HTTP date) consult the machine's zone rules (TZ, through
// localtime_r). A program that changes TZ at run time must call tzset() afterwards.
//
// Results that would leave the range stop at its edge, with a log line.
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

    // A signed duration in ticks. Its components are those of a time span: each carries
    // the sign of the whole (truncated toward zero); hours run 0..23 and minutes and
    // seconds 0..59 in magnitude, whole days counting the rest.
    struct Span {
        int64_t ticks = 0;

        static Span fromSeconds(double seconds);
        double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
        // Whole seconds, truncated toward zero.
        int64_t wholeSeconds() const { return ticks / kTicksPerSecond; }
        int64_t days() const { return ticks / kTicksPerDay; }
        int hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
        int minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
        int seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

        auto operator<=>(const Span&) const = default;
    };

    // The zero date-time, 0001-01-01 00:00:00.
    constexpr DateTime() = default;

    static constexpr DateTime zero() { return DateTime(); }
    static constexpr DateTime maxValue() { return DateTime(kMaxTicks); }
    // Ticks outside 0..kMaxTicks stop at the nearer end (logged).
    static DateTime fromTicks(int64_t ticks);
    // Impossible fields (a 30 February, hour 24, year 0...) give none.
    static std::optional<DateTime> fromFields(int year, int month, int day, int hour = 0,
                                              int minute = 0, int second = 0);

    // The machine's clock, as UTC and as local time.
    static DateTime nowUtc();
    static DateTime nowLocal();
    // Seconds since 1970-01-01 00:00:00 UTC, as a UTC date-time (clamped, logged).
    static DateTime fromUnixSeconds(int64_t seconds);
    // This value read as UTC, in whole seconds since the Unix epoch (rounded down).
    int64_t toUnixSeconds() const;

    // This value read as UTC, as the machine's local time at that moment.
    DateTime toLocalFromUtc() const;
    // This value read as local time, as UTC. A local time that a daylight-saving jump
    // skips is read with the offset in force before the jump (02:30 on a spring-forward
    // night is 03:30); one that occurs twice is the earlier of the two moments.
    DateTime toUtcFromLocal() const;

    int64_t ticks() const { return ticks_; }
    bool isZero() const { return ticks_ == 0; }
    int year() const;
    int month() const;   // 1..12
    int day() const;     // 1..31
    int hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    DayOfWeek dayOfWeek() const;
    int dayOfYear() const;  // 1..366

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);  // 0 for a month outside 1..12

    // Fractions are rounded to the nearest tick; a non-finite amount changes nothing.
    DateTime addTicks(int64_t ticks) const;
    DateTime addSeconds(double seconds) const;
    DateTime addMinutes(double minutes) const;
    DateTime addHours(double hours) const;
    DateTime addDays(double days) const;
    DateTime operator+(Span span) const { return addTicks(span.ticks); }
    DateTime operator-(Span span) const;
    // this - earlier (negative when earlier is the later one).
    Span operator-(const DateTime& earlier) const { return Span{ticks_ - earlier.ticks_}; }

    // The general date-time text: "MM/dd/yyyy HH:mm:ss", 24-hour clock, as the invariant
    // culture writes it ("11/06/1994 15:49:37"). Fractions of a second are dropped, so a
    // whole-second value reads back exactly and any other to the second. This is the form
    // the save store holds.
    std::string toGeneralText() const;
    // Reads the general text, and the forms near it that the same locale family writes:
    // one-digit month, day and hour, a missing seconds field, the 12-hour US form with AM
    // or PM ("11/6/1994 3:49:37 PM"), a date alone (midnight). An HTTP date (GMT) is read
    // too and converted to local time, as the internet clock wants. Surrounding blanks are
    // ignored; anything else gives none.
    static std::optional<DateTime> parseGeneral(std::string_view text);
    // For stored text: what parseGeneral reads, or the fallback with a log line naming
    // `what` (the key or field) and the text refused.
    static DateTime parseGeneralOr(std::string_view text, DateTime fallback, std::string_view what);

    // This value read as UTC, as an HTTP date (RFC 7231 IMF-fixdate):
    // "Sun, 06 Nov 1994 08:49:37 GMT".
    std::string toHttpDate() const;
    // An HTTP Date header value in any of the three forms HTTP allows, as the UTC time it
    // names: IMF-fixdate, the obsolete RFC 850 form ("Sunday, 06-Nov-94 08:49:37 GMT", its
    // two-digit year taken as the latest year not more than 50 years ahead) and the C
    // asctime form ("Sun Nov  6 08:49:37 1994"). Names match in any case; the weekday must
    // be the date's own. Anything else gives none.
    static std::optional<DateTime> parseHttpDate(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}

    int64_t ticks_ = 0;
};

}  // namespace engine
