/*
 * Turns a count of 100 ns ticks into calendar fields, text and zone-shifted times, and back.
 * Fields pass validFields and become a day number in daysFromCivil; reading them out goes the
 * other way through civilFromDays. Sums end in fromTicks, which holds the result in range, so
 * ticks_ is never negative and plain division finds the day. The parsers run a Cursor over a whole
 * layout and build a value only if all of it matched. Zone rules enter through offsetAt alone,
 * when a conversion between local time and UTC is asked for.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the shifted year. For 1970-01-01 y becomes 1969, so era is 4 and yoe 369.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                   // [0, 399]
    // Days since 1 March: 153 days in five months reproduces the 31, 30, 31, 30, 31 pattern
    // without a table. 1 January has shifted month 10, so (1530 + 2) / 5 gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
    // 719468 is the distance from 0000-03-01 to 1970-01-01, so the epoch comes out as 4 * 146097 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of daysFromCivil.
constexpr Civil civilFromDays(int64_t z) {
    z += 719468;
    // Division truncates toward zero, so a negative z is first lowered by 146096 to reach the era
    // below; doe then stays within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days passed so far, so that dividing by 365 gives the year. The last term
    // matters for one day only: doe 146096 becomes 145999 and stays in year 399, where 146000
    // would give year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get their own year back
    // here.
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// Day 0 of the ticks is 0001-01-01; the Unix epoch is this many days later.
constexpr int64_t kEpochDays = -daysFromCivil(1, 1, 1);
constexpr int64_t kEpochTicks = kEpochDays * DateTime::kTicksPerDay;
// Checked at compile time: a slip in the calendar arithmetic or the tick constants that moves the
// epoch or the last tick of year 9999 stops the build.
static_assert(kEpochTicks == 621'355'968'000'000'000);
static_assert((daysFromCivil(9999, 12, 31) + kEpochDays + 1) * DateTime::kTicksPerDay - 1 ==
              DateTime::kMaxTicks);

// Rounds down where / truncates toward zero. One tick before the epoch, floorDiv(-1, 10000000), is
// second -1 and not second 0.
constexpr int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Plain division is enough because ticks are never negative here; the result is a day number
// relative to 1970, as civilFromDays expects.
Civil civilOf(int64_t ticks) { return civilFromDays(ticks / DateTime::kTicksPerDay - kEpochDays); }

// The year and month are tested before the day, whose limit depends on both. Second 60 is refused,
// so a leap second gives no value.
bool validFields(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::daysInMonth(year, month) && hour >= 0 && hour <= 23 &&
           minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// The local zone's offset east of UTC, in seconds, at a Unix moment.
int offsetAt(int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // A moment the C library cannot break into fields is treated as having no offset, that is, as
    // UTC.
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return static_cast<int>(tm.tm_gmtoff);
}

// The result is a view into the caller's text, so it lasts only as long as that text does.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A bounded, printable copy of outside text for a log line.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < 64; ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        // Line breaks and control bytes become '?', so the text cannot split the log line.
        out += std::isprint(ch) ? static_cast<char>(ch) : '?';
    }
    if (text.size() > 64) out += "...";
    return out + "\"";
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts are needed: tolower is undefined for a negative char, which a byte above 127
        // can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The order is that of DayOfWeek, Sunday first, because an index here is compared with dayOfWeek()
// and used the other way round by toHttpDate.
constexpr std::array<std::string_view, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed",
                                                    "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kWeekdaysLong{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view word) {
    for (size_t i = 0; i < N; ++i) {
        if (sameLetters(names[i], word)) return static_cast<int>(i);
    }
    return -1;
}

// Reads a fixed layout left to right; the first mismatch makes every later read fail, so
// a parser reads its whole layout and checks ok() once.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    // Text left over counts as a mismatch, so a parser that ends with this check accepts no
    // trailing characters.
    bool atEnd() const { return ok_ && rest_.empty(); }
    bool peek(char c) const { return ok_ && !rest_.empty() && rest_.front() == c; }
    bool peekDigit() const {
        return ok_ && !rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_.front()));
    }
    void fail() { ok_ = false; }

    void expect(char c) {
        if (peek(c)) {
            rest_.remove_prefix(1);
        } else {
            ok_ = false;
        }
    }

    // One or more blanks.
    void blanks() {
        expect(' ');
        while (peek(' ')) rest_.remove_prefix(1);
    }

    // Between minDigits and maxDigits decimal digits.
    int digits(size_t minDigits, size_t maxDigits) {
        int value = 0;
        size_t n = 0;
        // Stops at maxDigits even if more digits follow; the surplus then fails the next read.
        // Reading four digits of "19945" gives 1994 and leaves "5" for the caller's next check to
        // refuse.
        while (ok_ && n < maxDigits && n < rest_.size() &&
               std::isdigit(static_cast<unsigned char>(rest_[n]))) {
            value = value * 10 + (rest_[n] - '0');
            ++n;
        }
        if (n < minDigits) ok_ = false;
        if (ok_) rest_.remove_prefix(n);
        return value;
    }

    // A run of letters (possibly empty).
    std::string_view word() {
        size_t n = 0;
        while (ok_ && n < rest_.size() && std::isalpha(static_cast<unsigned char>(rest_[n]))) ++n;
        // After an earlier failure n is 0, so the word is empty and nothing is consumed.
        const std::string_view w = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return w;
    }

    // One of the names, in any case; its index.
    template <size_t N>
    int name(const std::array<std::string_view, N>& names) {
        const int i = indexOf(names, word());
        // The index is -1 here and the callers' + 1 makes it month 0, which goes no further
        // because the cursor has already failed.
        if (i < 0) ok_ = false;
        return i;
    }

private:
    std::string_view rest_;
    bool ok_ = true;
};

struct Clock {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "HH:mm:ss", two digits each.
Clock readHttpClock(Cursor& c) {
    Clock t;
    t.hour = c.digits(2, 2);
    c.expect(':');
    t.minute = c.digits(2, 2);
    c.expect(':');
    t.second = c.digits(2, 2);
    return t;
}

// The RFC 850 two-digit year: the year with those last digits that lies at most 50 years
// ahead of the present and less than 50 behind it.
int expandTwoDigitYear(int yy) {
    const int current = DateTime::nowUtc().year();
    // Starts in the present century and moves at most one century. If the current year is 2024, 94
    // gives 2094, which is past 2074 and becomes 1994, while 74 stays 2074.
    int year = current / 100 * 100 + yy;
    if (year > current + 50) year -= 100;
    if (year <= current - 50) year += 100;
    return year;
}

std::optional<DateTime> fromHttpFields(const Cursor& c, int weekday, int year, int month,
                                       int day, const Clock& t) {
    if (!c.atEnd()) return std::nullopt;
    auto value = DateTime::fromFields(year, month, day, t.hour, t.minute, t.second);
    // An unknown weekday name arrives as -1, which no real weekday equals, so it is refused
    // together with a weekday that does not belong to the date.
    if (!value || static_cast<int>(value->dayOfWeek()) != weekday) return std::nullopt;
    return value;
}

// The general form: "M/d/yyyy[ H:mm[:ss][ AM|PM]]".
std::optional<DateTime> parseGeneralForm(std::string_view text) {
    Cursor c(text);
    const int month = c.digits(1, 2);
    c.expect('/');
    const int day = c.digits(1, 2);
    c.expect('/');
    const int year = c.digits(4, 4);
    Clock t;
    // A date alone skips this block and keeps the Clock's zeros, which is midnight.
    if (c.peek(' ')) {
        c.blanks();
        t.hour = c.digits(1, 2);
        c.expect(':');
        t.minute = c.digits(2, 2);
        if (c.peek(':')) {
            c.expect(':');
            t.second = c.digits(2, 2);
        }
        if (c.peek(' ')) {
            c.blanks();
            const std::string_view designator = c.word();
            const bool am = sameLetters(designator, "AM");
            const bool pm = sameLetters(designator, "PM");
            // The hour is tested before it is folded to 24 hours, since afterwards 13 PM would
            // look like a valid 13.
            if ((!am && !pm) || t.hour < 1 || t.hour > 12) c.fail();
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
            t.hour = t.hour % 12 + (pm ? 12 : 0);
        }
    }
    if (!c.atEnd()) return std::nullopt;
    if (!validFields(year, month, day, t.hour, t.minute, t.second)) return std::nullopt;
    return DateTime::fromFields(year, month, day, t.hour, t.minute, t.second);
}

// amount x unit ticks, exact for whole amounts, fractions rounded to the nearest tick.
std::optional<int64_t> scaledTicks(double amount, int64_t unit) {
    if (!std::isfinite(amount)) return std::nullopt;
    // One unit past the whole range, so a huge amount cannot overflow the product yet still
    // carries any starting value over the edge, where fromTicks stops it. For days this is
    // 3652059.
    const double limit = static_cast<double>(DateTime::kMaxTicks / unit + 1);
    const double whole = std::clamp(std::trunc(amount), -limit, limit);
    // The whole part is multiplied as an integer because a double holds only 53 bits, fewer than a
    // large tick count needs. 1.5 seconds gives 10000000 + 5000000 ticks.
    const double fraction = std::clamp(amount, -limit, limit) - whole;
    return static_cast<int64_t>(whole) * unit +
           static_cast<int64_t>(std::llround(fraction * static_cast<double>(unit)));
}

std::string describeEdge(int64_t ticks) {
    return ticks <= 0 ? "01/01/0001 00:00:00" : "12/31/9999 23:59:59";
}

}  // namespace

DateTime::Span DateTime::Span::fromSeconds(double seconds) {
    // A non-finite number of seconds becomes an empty span, without a log line.
    return Span{scaledTicks(seconds, kTicksPerSecond).value_or(0)};
}

DateTime DateTime::fromTicks(int64_t ticks) {
    if (ticks >= 0 && ticks <= kMaxTicks) return DateTime(ticks);
    const int64_t edge = ticks < 0 ? 0 : kMaxTicks;
    Log::line("DateTime: a date-time outside years 1 to 9999 was kept at " + describeEdge(edge));
    return DateTime(edge);
}

std::optional<DateTime> DateTime::fromFields(int year, int month, int day, int hour, int minute,
                                             int second) {
    if (!validFields(year, month, day, hour, minute, second)) return std::nullopt;
    // The sum counts from 0001-01-01, so that date is day 0 and 1970-01-01 is day 719162.
    const int64_t days = daysFromCivil(year, month, day) + kEpochDays;
    return DateTime(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                    second * kTicksPerSecond);
}

DateTime DateTime::nowUtc() {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    // The clock may tick finer or coarser than 100 ns; floor rounds down to a tick, also for a
    // clock set before 1970, where a cast would round up.
    const auto since = std::chrono::floor<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return fromTicks(kEpochTicks + since.count());
}

DateTime DateTime::nowLocal() { return nowUtc().toLocalFromUtc(); }

DateTime DateTime::fromUnixSeconds(int64_t seconds) {
    // Clamp before scaling so the product cannot overflow.
    constexpr int64_t kLowest = -kEpochTicks / kTicksPerSecond - 1;
    // Each bound lies one second outside the range, so a value that is too large or too small
    // still reaches fromTicks out of range and is logged rather than quietly turned into a valid
    // second.
    constexpr int64_t kHighest = (kMaxTicks - kEpochTicks) / kTicksPerSecond + 1;
    return fromTicks(kEpochTicks + std::clamp(seconds, kLowest, kHighest) * kTicksPerSecond);
}

int64_t DateTime::toUnixSeconds() const { return floorDiv(ticks_ - kEpochTicks, kTicksPerSecond); }

DateTime DateTime::toLocalFromUtc() const {
    // The offset is looked up by whole second, but it is added to the full tick count, so
    // fractions of a second survive.
    return addTicks(offsetAt(toUnixSeconds()) * kTicksPerSecond);
}

DateTime DateTime::toUtcFromLocal() const {
    // The wall-clock seconds as if they were UTC; the true moment lies within a day of it.
    // The offsets a day before and a day after are the candidates; an offset fits when the
    // zone really has it at the moment it gives.
    const int64_t local = toUnixSeconds();
    const int before = offsetAt(local - kSecondsPerDay);
    const int after = offsetAt(local + kSecondsPerDay);
    // Take a zone going from -5 h to -4 h at 02:00. For 02:30 that night, -5 h leads to 07:30 UTC,
    // where -4 h holds, and -4 h leads to 06:30 UTC, where -5 h holds: neither fits.
    const bool beforeFits = offsetAt(local - before) == before;
    const bool afterFits = offsetAt(local - after) == after;
    int offset = before;  // fits, or a skipped hour: read with the offset before the jump
    if (beforeFits && afterFits) {
        // The larger offset gives the smaller UTC value. When 01:30 occurs at both -4 h and -5 h,
        // -4 h is taken, giving 05:30 UTC and not 06:30. Away from a change both are equal.
        offset = std::max(before, after);  // a repeated hour: the earlier moment
    } else if (afterFits) {
        offset = after;
    }
    return addTicks(-offset * kTicksPerSecond);
}

int DateTime::year() const { return civilOf(ticks_).year; }
int DateTime::month() const { return civilOf(ticks_).month; }
int DateTime::day() const { return civilOf(ticks_).day; }

// Adding 1 lines day 0 up with Monday, as Sunday is 0. For 1970-01-01, (719162 + 1) % 7 is 4, a
// Thursday.
DateTime::DayOfWeek DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::dayOfYear() const {
    const int64_t days = ticks_ / kTicksPerDay - kEpochDays;
    // The distance to 1 January of the same year, plus 1 so that 1 January is day 1 and 1 February
    // day 32.
    return static_cast<int>(days - daysFromCivil(civilFromDays(days).year, 1, 1) + 1);
}

bool DateTime::isLeapYear(int year) {
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

DateTime DateTime::addTicks(int64_t ticks) const {
    // Both terms within +-kMaxTicks: their sum cannot overflow.
    return fromTicks(ticks_ + std::clamp(ticks, -kMaxTicks - 1, kMaxTicks + 1));
}

DateTime DateTime::addSeconds(double seconds) const {
    // Clamped by scaledTicks, then again by addTicks, so even an enormous finite amount ends at an
    // edge of the range. The other units work the same way with their own tick size.
    const auto t = scaledTicks(seconds, kTicksPerSecond);
    if (!t) Log::line("DateTime: adding a non-finite number of seconds; unchanged");
    return t ? addTicks(*t) : *this;
}

DateTime DateTime::addMinutes(double minutes) const {
    const auto t = scaledTicks(minutes, kTicksPerMinute);
    if (!t) Log::line("DateTime: adding a non-finite number of minutes; unchanged");
    return t ? addTicks(*t) : *this;
}

DateTime DateTime::addHours(double hours) const {
    const auto t = scaledTicks(hours, kTicksPerHour);
    if (!t) Log::line("DateTime: adding a non-finite number of hours; unchanged");
    return t ? addTicks(*t) : *this;
}

DateTime DateTime::addDays(double days) const {
    const auto t = scaledTicks(days, kTicksPerDay);
    if (!t) Log::line("DateTime: adding a non-finite number of days; unchanged");
    return t ? addTicks(*t) : *this;
}

DateTime DateTime::operator-(Span span) const {
    // The lowest int64_t has no positive counterpart, so negating it would overflow. Such spans
    // become kMaxTicks + 1, which passes the end from any start and is stopped there.
    return addTicks(span.ticks < -kMaxTicks ? kMaxTicks + 1 : -span.ticks);
}

std::string DateTime::toGeneralText() const {
    const Civil c = civilOf(ticks_);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year,
                  hour(), minute(), second());
    return buffer;
}

std::optional<DateTime> DateTime::parseGeneral(std::string_view text) {
    const std::string_view t = trimmed(text);
    // The order is free of ambiguity: the general form must begin with a digit and an HTTP date
    // with a weekday name.
    if (auto general = parseGeneralForm(t)) return general;
    if (auto http = parseHttpDate(t)) return http->toLocalFromUtc();
    return std::nullopt;
}

DateTime DateTime::parseGeneralOr(std::string_view text, DateTime fallback, std::string_view what) {
    if (auto value = parseGeneral(text)) return *value;
    Log::line("DateTime: " + std::string(what) + ": " + quoted(text) +
              " is not a date-time; using " + fallback.toGeneralText());
    return fallback;
}

std::string DateTime::toHttpDate() const {
    const Civil c = civilOf(ticks_);
    char buffer[64];
    // The names come from the fixed tables and not from strftime, so the process locale cannot
    // change them. Passing data() to %s works because each view covers a whole string literal,
    // which ends in a null.
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  kWeekdays[static_cast<size_t>(dayOfWeek())].data(), c.day,
                  kMonths[static_cast<size_t>(c.month - 1)].data(), c.year, hour(), minute(),
                  second());
    return buffer;
}

std::optional<DateTime> DateTime::parseHttpDate(std::string_view text) {
    Cursor c(trimmed(text));
    const std::string_view weekdayName = c.word();
    // A comma after the weekday marks the first two forms, and the length of the weekday name
    // tells them apart; without a comma the text is read as asctime.
    if (c.peek(',')) {
        c.expect(',');
        c.expect(' ');
        if (weekdayName.size() == 3) {
            // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT".
            const int weekday = indexOf(kWeekdays, weekdayName);
            const int day = c.digits(1, 2);
            c.expect(' ');
            const int month = c.name(kMonths) + 1;
            c.expect(' ');
            const int year = c.digits(4, 4);
            c.expect(' ');
            const Clock t = readHttpClock(c);
            c.expect(' ');
            if (!sameLetters(c.word(), "GMT")) c.fail();
            return fromHttpFields(c, weekday, year, month, day, t);
        }
        // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT".
        const int weekday = indexOf(kWeekdaysLong, weekdayName);
        const int day = c.digits(2, 2);
        c.expect('-');
        const int month = c.name(kMonths) + 1;
        c.expect('-');
        const int yy = c.digits(2, 2);
        c.expect(' ');
        const Clock t = readHttpClock(c);
        c.expect(' ');
        if (!sameLetters(c.word(), "GMT")) c.fail();
        // Checked before the two-digit year is expanded, so a failed read does not consult the
        // clock for a meaningless year.
        if (!c.ok()) return std::nullopt;
        return fromHttpFields(c, weekday, expandTwoDigitYear(yy), month, day, t);
    }
    // asctime: "Sun Nov  6 08:49:37 1994" (a one-digit day is padded with a blank).
    const int weekday = indexOf(kWeekdays, weekdayName);
    c.expect(' ');
    const int month = c.name(kMonths) + 1;
    c.expect(' ');
    // Takes the padding blank of a one-digit day: "Nov  6" has two blanks, "Nov 16" one.
    if (c.peek(' ')) c.expect(' ');
    const int day = c.digits(1, 2);
    c.expect(' ');
    const Clock t = readHttpClock(c);
    c.expect(' ');
    const int year = c.digits(4, 4);
    return fromHttpFields(c, weekday, year, month, day, t);
}

}  // namespace engine
