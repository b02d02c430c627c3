/*
 * Checks a pull reader of JSON against the full nlohmann parser, which serves as the reference for
 * what is valid and what a number means. The reader walks a text through enter, next, read and
 * skip calls that the caller makes in document order, and a failure sticks to the reader from then
 * on. It may refuse valid JSON, such as strings with escapes, but must not accept a text the full
 * parser rejects.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/JsonPullReader.h"

using engine::JsonPullReader;

namespace {

// The whole text as one value, walked and thrown away.
bool walks(const std::string& text, int maxDepth = 64) {
    JsonPullReader in(text, maxDepth);
    // skipValue stops after one value, so atEnd is what turns away trailing text such as the
    // second array in "[1] [2]".
    return in.skipValue() && in.atEnd();
}

// With exceptions off the parser returns a discarded value for malformed text instead of throwing.
bool fullParserTakes(const std::string& text) {
    return !nlohmann::json::parse(text, nullptr, false).is_discarded();
}

}  // namespace

// Whatever the pull reader takes, the full parser takes as well: callers rely on that to
// hand every text it stops at to the full parser.
TEST(JsonPullReader, TakesOnlyStrictJsonInItsPlainForm) {
    struct Case {
        const char* text;
        bool walks;
    };
    const Case cases[] = {
        {R"({"a": [1, -2.5e3, 0, -0, 0.125, true, false, null, "s p a c e"], "b": {}})", true},
        {"[]", true},
        {" \t\r\n{ } ", true},
        {"123456789012345678", true},
        // Malformed for both.
        {"{", false}, {"[1,]", false}, {"[,1]", false}, {R"({"a":1,})", false}, {R"({"a" 1})", false},
        {R"({"a":1 "b":2})", false}, {"[01]", false}, {"[1.]", false}, {"[.5]", false}, {"[1e]", false},
        {"[+1]", false}, {"[-]", false}, {"[tru]", false}, {"[nul]", false}, {"[truex]", false},
        {"[NaN]", false}, {"[1] [2]", false}, {"", false}, {"[\f1]", false}, {"[\"a\nb\"]", false},
        {"{\"a\":1}}", false}, {"[\"open]", false}, {"[1 2]", false},
        // Valid JSON the plain form leaves to the full parser.
        {R"(["a\"b"])", false}, {R"(["\u00e9"])", false}, {"[\"caf\xc3\xa9\"]", false},
        {"1234567890123456789", false}, {"[1e999]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(walks(c.text), c.walks);
        // The check runs one way only: a text the reader refuses may still be valid JSON.
        if (c.walks) {
            EXPECT_TRUE(fullParserTakes(c.text));
        }
    }
}

TEST(JsonPullReader, NestingPastTheLimitStopsTheWalk) {
    auto nested = [](int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); };
    // The limit itself is allowed: 64 open brackets pass at the default of 64, and 65 fail.
    EXPECT_TRUE(walks(nested(64)));
    EXPECT_FALSE(walks(nested(65)));
    EXPECT_TRUE(walks(nested(3), 3));
    EXPECT_FALSE(walks(nested(4), 3));
    EXPECT_FALSE(walks(nested(100000)));  // no recursion that deep is ever attempted
}

TEST(JsonPullReader, NumbersReadAsTheFullParserReadsThem) {
    for (const char* text : {"0", "-0", "7", "-42", "123456789012345678", "0.1", "-0.0", "3.4028235e38", "1e-7",
                             "2.5E+2", "0.30000000000000004", "1e-320"}) {
        SCOPED_TRACE(text);
        JsonPullReader in(text, 64);
        double real = 0;
        bool integral = false;
        int64_t integer = 0;
        // Refusing a number is allowed, but then failed() has to say so.
        ASSERT_TRUE(in.readNumber(real, integral, integer) || in.failed());
        if (in.failed()) continue;  // left to the full parser
        nlohmann::json j = nlohmann::json::parse(text);
        EXPECT_EQ(integral, j.is_number_integer());
        const double want = j.get<double>();
        // -0.0 equals 0.0 under ==, so the sign needs its own check.
        EXPECT_EQ(std::signbit(real), std::signbit(want));
        EXPECT_EQ(real, want);
        if (integral) {
            EXPECT_EQ(integer, j.get<int64_t>());
        }
    }
}

TEST(JsonPullReader, MembersAndElementsComeInOrder) {
    JsonPullReader in(R"({"name": "Wall", "list": [1, 2], "skip": {"deep": [null]}})", 64);
    ASSERT_TRUE(in.enterObject());
    std::string_view key, name;
    ASSERT_TRUE(in.nextMember(key));
    EXPECT_EQ(key, "name");
    ASSERT_TRUE(in.readString(name));
    EXPECT_EQ(name, "Wall");
    ASSERT_TRUE(in.nextMember(key));
    EXPECT_EQ(key, "list");
    ASSERT_TRUE(in.enterArray());
    std::vector<int64_t> items;
    // The nextElement call that returns false also leaves the array, so nextMember can follow
    // directly.
    while (in.nextElement()) {
        double real;
        bool integral;
        int64_t integer;
        ASSERT_TRUE(in.readNumber(real, integral, integer));
        items.push_back(integer);
    }
    EXPECT_EQ(items, (std::vector<int64_t>{1, 2}));
    ASSERT_TRUE(in.nextMember(key));
    EXPECT_EQ(key, "skip");
    ASSERT_TRUE(in.skipValue());
    EXPECT_FALSE(in.nextMember(key));
    // A false from nextMember alone could also mean a stop on bad input, so failed() confirms that
    // the object simply ended.
    EXPECT_FALSE(in.failed());
    EXPECT_TRUE(in.atEnd());

    JsonPullReader wrong("[1]", 64);
    EXPECT_FALSE(wrong.enterObject());
    EXPECT_TRUE(wrong.failed());
    EXPECT_FALSE(wrong.skipValue());  // once stopped, it stays stopped
}
