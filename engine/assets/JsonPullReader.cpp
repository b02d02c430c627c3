/*
 * Scans JSON text in place by moving one pointer towards the end, and returns keys and strings as
 * views into the caller's text, which must outlive them. Each read first asks peek for the kind of
 * value and consumes it only if that fits. Objects and arrays share one mechanism: open goes a
 * level deeper, and nextItem handles commas and the closing mark, using one flag per level. The
 * first fault sets a sticky flag that makes peek answer Bad, so the reads that follow fail too.
 */
#include "engine/assets/JsonPullReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {
// Beyond this many digits an integer may not fit in 64 bits, and the full parser would
// read it as a double or an unsigned number: such texts are left to it.
constexpr int kMaxIntegerDigits = 18;

// Compares plain characters, so it ignores the locale and accepts negative char values, for which
// std::isdigit is undefined.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// The limit is clamped so that depth_ is always a valid index into first_: asking for 500 gives
// 128, the last slot of the array.
JsonPullReader::JsonPullReader(std::string_view text, int maxDepth)
    : pos_(text.data()), end_(text.data() + text.size()), maxDepth_(std::min(maxDepth, kMaxTrackedDepth)) {}

void JsonPullReader::skipSpace() {
    // JSON's own four; a form feed or vertical tab is an error to the full parser too.
    while (pos_ < end_ && (*pos_ == ' ' || *pos_ == '\n' || *pos_ == '\r' || *pos_ == '\t')) ++pos_;
}

// Bad is only an answer here and does not set failed_; the read methods do that. A 't' is taken as
// True on its first letter, and expectWord checks the rest.
JsonPullReader::Kind JsonPullReader::peek() {
    if (failed_) return Kind::Bad;
    skipSpace();
    if (pos_ == end_) return Kind::Bad;
    switch (*pos_) {
        case '{': return Kind::Object;
        case '[': return Kind::Array;
        case '"': return Kind::String;
        case 't': return Kind::True;
        case 'f': return Kind::False;
        case 'n': return Kind::Null;
        case '-': return Kind::Number;
        default: return isDigit(*pos_) ? Kind::Number : Kind::Bad;
    }
}

// Callers have already seen the bracket through peek, so stepping over it stays inside the text.
bool JsonPullReader::open() {
    if (depth_ + 1 > maxDepth_) return fail();
    ++pos_;
    first_[++depth_] = true;
    return true;
}

bool JsonPullReader::enterObject() {
    if (peek() != Kind::Object) return fail();
    return open();
}

bool JsonPullReader::enterArray() {
    if (peek() != Kind::Array) return fail();
    return open();
}

// A trailing comma is caught here: in {"a":1,} nextItem steps over the comma and returns true,
// then readString meets the '}' and fails.
bool JsonPullReader::nextMember(std::string_view& key) {
    if (!nextItem('}')) return false;
    if (!readString(key)) return false;
    skipSpace();
    if (pos_ == end_ || *pos_ != ':') return fail();
    ++pos_;
    return true;
}

// The caller must read or skip a value after each true. In [1,] the second call returns true, and
// it is the read that follows which fails on the ']'.
bool JsonPullReader::nextElement() { return nextItem(']'); }

// Needs an open object or array, since it uses and lowers the current depth.
bool JsonPullReader::nextItem(char close) {
    if (failed_) return false;
    skipSpace();
    if (pos_ == end_) return fail();
    bool& first = first_[depth_];
    // Tested before the comma, so both an empty container and the end of a filled one are
    // recognised here.
    if (*pos_ == close) {
        ++pos_;
        --depth_;
        return false;
    }
    if (!first) {
        if (*pos_ != ',') return fail();
        ++pos_;
        skipSpace();
    }
    // Cleared before the item is read; a nested container uses the slot one level down, so this
    // flag is still right when the walk comes back.
    first = false;
    return true;
}

bool JsonPullReader::readString(std::string_view& out) {
    if (peek() != Kind::String) return fail();
    // Starts after the opening quote, so the view holds the text without its quotes. No copy is
    // needed, because strings with escapes are refused.
    const char* start = ++pos_;
    while (pos_ < end_) {
        const auto c = static_cast<unsigned char>(*pos_);
        if (c == '"') {
            out = std::string_view(start, static_cast<size_t>(pos_ - start));
            ++pos_;
            return true;
        }
        // Escapes, control characters and multi-byte characters are the full parser's.
        if (c < 0x20 || c > 0x7f || c == '\\') return fail();
        ++pos_;
    }
    return fail();
}

bool JsonPullReader::readNumber(double& real, bool& integral, int64_t& integer) {
    if (peek() != Kind::Number) return fail();
    const char* start = pos_;
    const bool negative = *pos_ == '-';
    if (negative) ++pos_;
    if (pos_ == end_ || !isDigit(*pos_)) return fail();
    int64_t value = 0;
    int digits = 0;
    // A leading zero ends the integer part. From 012 this takes 0 and leaves 12, which the next
    // nextItem or atEnd does not accept.
    if (*pos_ == '0') {
        ++pos_;
        digits = 1;
    } else {
        while (pos_ < end_ && isDigit(*pos_)) {
            // Counting goes on past the limit but the sum stops, so value cannot overflow. Too
            // many digits matter only for a plain integer; with a fraction or exponent the text is
            // converted by from_chars instead.
            if (++digits <= kMaxIntegerDigits) value = value * 10 + (*pos_ - '0');
            ++pos_;
        }
    }
    integral = true;
    if (pos_ < end_ && *pos_ == '.') {
        integral = false;
        ++pos_;
        if (pos_ == end_ || !isDigit(*pos_)) return fail();
        while (pos_ < end_ && isDigit(*pos_)) ++pos_;
    }
    if (pos_ < end_ && (*pos_ == 'e' || *pos_ == 'E')) {
        // An exponent makes the literal non-integral even when its value is whole: 1e3 gives real
        // 1000, integral false and integer 0.
        integral = false;
        ++pos_;
        if (pos_ < end_ && (*pos_ == '+' || *pos_ == '-')) ++pos_;
        if (pos_ == end_ || !isDigit(*pos_)) return fail();
        while (pos_ < end_ && isDigit(*pos_)) ++pos_;
    }
    if (integral) {
        if (digits > kMaxIntegerDigits) return fail();
        integer = negative ? -value : value;
        // "-0" is the integer 0 to the full parser, so it converts to +0.0, not -0.0.
        real = static_cast<double>(integer);
        return true;
    }
    // Correctly rounded, as the full parser's strtod; out of range is left to it.
    double v = 0.0;
    auto [end, ec] = std::from_chars(start, pos_, v);
    // The conversion must end exactly where the scan above ended, so both agree on what the number
    // is.
    if (ec != std::errc() || end != pos_ || !std::isfinite(v)) return fail();
    real = v;
    integer = 0;
    return true;
}

bool JsonPullReader::expectWord(std::string_view word) {
    // The length is compared first, so that the view never reaches past the end of the text.
    if (static_cast<size_t>(end_ - pos_) < word.size() || std::string_view(pos_, word.size()) != word) return fail();
    pos_ += word.size();
    return true;
}

bool JsonPullReader::readBool(bool& out) {
    switch (peek()) {
        case Kind::True: out = true; return expectWord("true");
        case Kind::False: out = false; return expectWord("false");
        default: return fail();
    }
}

bool JsonPullReader::readNull() {
    if (peek() != Kind::Null) return fail();
    return expectWord("null");
}

// Recursion is bounded, because open refuses to go deeper than maxDepth_.
bool JsonPullReader::skipValue() {
    switch (peek()) {
        case Kind::Object: {
            if (!enterObject()) return false;
            std::string_view key;
            while (nextMember(key))
                if (!skipValue()) return false;
            // The loop also ends when nextMember fails, so failed_ decides whether the object was
            // really closed.
            return !failed_;
        }
        case Kind::Array:
            if (!enterArray()) return false;
            while (nextElement())
                if (!skipValue()) return false;
            return !failed_;
        case Kind::String: {
            std::string_view s;
            return readString(s);
        }
        case Kind::Number: {
            double d;
            bool integral;
            int64_t i;
            return readNumber(d, integral, i);
        }
        case Kind::True:
        case Kind::False: {
            bool b;
            return readBool(b);
        }
        case Kind::Null: return readNull();
        case Kind::Bad: break;
    }
    return fail();
}

// Leftover text gives false without setting failed_, so the caller has to test this result as
// well.
bool JsonPullReader::atEnd() {
    if (failed_) return false;
    skipSpace();
    return pos_ == end_;
}

}  // namespace engine
