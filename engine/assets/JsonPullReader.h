#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Walks JSON text token by token without building a document, for readers that fill
// records straight from the text. It takes the plain form content files are written in:
// strict JSON whose strings are printable ASCII without escapes, and numbers of at most
// 18 digits before any fraction or exponent. Anything else (a syntax error, an escape, a
// byte outside ASCII, nesting past maxDepth, a number out of range) stops the walk:
// failed() turns true, every later call returns false, and the caller is expected to hand
// the text to the full parser (JsonReader), which accepts or reports it in full. So a
// text this reader accepts is always one the full parser reads to the same values.
class JsonPullReader {
public:
    enum class Kind : uint8_t { Object, Array, String, Number, True, False, Null, Bad };

    explicit JsonPullReader(std::string_view text, int maxDepth);

    // The kind of the next value, by its first character; nothing is consumed.
    Kind peek();

    // '{' of an object; then nextMember until it returns false (the '}' is consumed).
    bool enterObject();
    // The next member's key, with its ':' consumed so that its value follows. False at
    // the end of the object or on failure (tell them apart with failed()).
    bool nextMember(std::string_view& key);

    // '[' of an array; then nextElement until it returns false (the ']' is consumed).
    bool enterArray();
    // True when another element follows (its value comes next).
    bool nextElement();

    bool readString(std::string_view& out);
    // A number as the full parser reads it: integral tells a literal without fraction or
    // exponent, whose value is then exact in `integer`; `real` is its value as a double
    // either way (an integer literal converted, as the full parser converts one).
    bool readNumber(double& real, bool& integral, int64_t& integer);
    bool readBool(bool& out);
    bool readNull();
    // Any value, checked as strictly as the rest and thrown away.
    bool skipValue();

    // True when only white space is left after the values read.
    bool atEnd();

    bool failed() const { return failed_; }
    // Stops the walk from outside, for a value of the wrong kind for the caller's record.
    bool fail() {
        failed_ = true;
        return false;
    }

private:
    void skipSpace();
    bool expectWord(std::string_view word);
    bool open();
    // Past the comma before the next item of the open object or array (true), or past its
    // closing mark (false, also on a fault).
    bool nextItem(char close);

    const char* pos_;
    const char* end_;
    int depth_ = 0;
    int maxDepth_;
    bool failed_ = false;
    // Per open object or array: no member or element read yet (so no comma is due).
    static constexpr int kMaxTrackedDepth = 128;
    bool first_[kMaxTrackedDepth + 1] = {};
};

}  // namespace engine
