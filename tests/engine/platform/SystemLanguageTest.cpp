/*
 * Checks how the user's language is read from the Linux locale variables. The cases go from the
 * inside out: codeOf reduces one locale value to a language code, fromValues picks among four
 * values by rank, and current does the same with the live environment. An empty result means that
 * no language was found. The environment tests use a fixture that saves the variables, since the
 * whole process shares them.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace {

using engine::SystemLanguage;

// The four values stand in order of rank, strongest first, the same order in which fromValues
// takes them.
struct PrecedenceCase {
    const char* what;
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

// A value that is unset or malformed passes the choice on to the next variable. With "C:fr" in
// LANGUAGE the whole list is dropped: the result is vi from LANG, not fr.
const PrecedenceCase kPrecedence[] = {
    {"nothing set", "", "", "", "", ""},
    {"LANG alone", "", "", "", "vi_VN.UTF-8", "vi"},
    {"LC_MESSAGES over LANG", "", "", "fr_FR.UTF-8", "vi_VN.UTF-8", "fr"},
    {"LC_ALL over LC_MESSAGES", "", "de_DE", "fr_FR.UTF-8", "vi_VN.UTF-8", "de"},
    {"LANGUAGE over LC_ALL", "vi", "fr_FR.UTF-8", "de_DE", "en_US.UTF-8", "vi"},
    {"LANGUAGE list: first entry", "fr:vi:en", "", "", "vi_VN.UTF-8", "fr"},
    {"LANGUAGE list: empty entries skipped", "::vi_VN:en", "", "", "en_US", "vi"},
    {"LANGUAGE of only colons is unset", ":::", "", "", "vi_VN", "vi"},
    {"C is unset", "C", "C", "C", "fr_CA.UTF-8", "fr"},
    {"POSIX is unset", "", "POSIX", "", "vi", "vi"},
    {"C.UTF-8 is unset", "", "C.UTF-8", "", "", ""},
    {"C first in LANGUAGE falls through", "C:fr", "", "", "vi_VN", "vi"},
    {"malformed LC_ALL falls through", "", "/etc/passwd", "", "vi_VN", "vi"},
};

TEST(SystemLanguage, PrecedenceOfTheLocaleVariables) {
    for (const PrecedenceCase& c : kPrecedence) {
        EXPECT_EQ(SystemLanguage::fromValues(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.what;
    }
}

TEST(SystemLanguage, CodeOfOneLocaleValue) {
    // The size must match the number of rows: a larger one would compile and leave null pointers
    // at the end.
    const std::array<std::pair<const char*, const char*>, 12> cases{{
        {"vi_VN.UTF-8", "vi"},
        {"vi", "vi"},
        {"VI_vn", "vi"},
        {"en-US", "en"},
        {"sr_RS@latin", "sr"},
        {"fil_PH", "fil"},
        {"de.ISO-8859-1", "de"},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"v", ""},
        {"vi1_VN", ""},
    }};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(SystemLanguage::codeOf(value), expected) << value;
    }
}

TEST(SystemLanguage, MalformedValueIsLogged) {
    engine::Log::setEcho(false);
    engine::Log::clear();
    EXPECT_EQ(SystemLanguage::codeOf("12_34"), "");
    EXPECT_TRUE(engine::Log::contains("SystemLanguage: ignoring malformed locale value \"12_34\""));
    engine::Log::clear();
    EXPECT_EQ(SystemLanguage::codeOf("C.UTF-8"), "");  // unset, not malformed
    EXPECT_TRUE(engine::Log::lines().empty());
    // Put back by hand, as this test has no fixture; the checks above are EXPECT so that a failure
    // still gets here.
    engine::Log::setEcho(true);
}

// Saves the four variables and puts them back, so the environment test leaves no trace.
class SystemLanguageEnvironment : public ::testing::Test {
protected:
    static constexpr std::array<const char*, 4> kNames{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (size_t i = 0; i < kNames.size(); ++i) {
            const char* value = std::getenv(kNames[i]);
            // Copied into a string because unsetenv may invalidate the pointer from getenv. The
            // optional keeps a variable that was unset apart from one set to an empty text.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(kNames[i]);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }

    std::array<std::optional<std::string>, 4> saved_;
};

// Sets ever stronger variables without clearing the weaker ones. LC_ALL=C counts as unset and
// leaves fr in force, and emptying LANGUAGE at the end brings fr back, which a value remembered
// from an earlier call would not.
TEST_F(SystemLanguageEnvironment, ReadsTheEnvironmentOnEveryCall) {
    EXPECT_EQ(SystemLanguage::current(), "");
    setenv("LANG", "vi_VN.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::current(), "vi");
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::current(), "fr");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(SystemLanguage::current(), "fr");
    setenv("LANGUAGE", "vi:en", 1);
    EXPECT_EQ(SystemLanguage::current(), "vi");
    setenv("LANGUAGE", "", 1);
    EXPECT_EQ(SystemLanguage::current(), "fr");
}

}  // namespace
