/*
 * Checks which links UrlOpener agrees to open and how it passes them on. In Record mode a table of
 * links is compared with the list of opened ones and with the log; in Launch mode a fake launcher
 * put first on PATH writes down its arguments. Mode, opened list, log and PATH belong to the whole
 * process, so the fixture and the fake launcher set them up and put them back.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::UrlOpener;
using namespace std::string_literals;

class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        UrlOpener::setMode(UrlOpener::Mode::Record);
        UrlOpener::clearOpened();
    }
    ~UrlOpenerTest() override {
        // Tests that switch to Launch do not switch back themselves.
        UrlOpener::setMode(UrlOpener::Mode::Record);
        UrlOpener::clearOpened();
        engine::Log::setEcho(true);
    }

    static long openerLogLines() {
        const auto& lines = engine::Log::lines();
        // rfind with position 0 looks at the start of the line alone, so this is a prefix test.
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("UrlOpener:", 0) == 0; });
    }
};

struct SchemeCase {
    // A std::string, not a char pointer, because one case carries a zero byte in the middle and
    // would be cut short there.
    std::string url;
    const char* opensAs;  // nullptr: refused
};

const SchemeCase kSchemeCases[] = {
    // The four schemes the game's links use.
    {"http://example.com", "http://example.com"},
    {"https://example.com/store/apps/details?id=com.ricochet.game", "https://example.com/store/apps/details?id=com.ricochet.game"},
    {"market://details?id=com.ricochet.game", "market://details?id=com.ricochet.game"},
    {"itms-apps://apps.example.com/app/id12345", "itms-apps://apps.example.com/app/id12345"},
    // Schemes ignore case; the opened link is lower-cased there and only there.
    {"HTTP://Example.COM/Path", "http://Example.COM/Path"},
    {"HtTpS://example.com", "https://example.com"},
    {"ITMS-APPS://host/app/id1", "itms-apps://host/app/id1"},
    {"https://user@example.com:8443/a#frag", "https://user@example.com:8443/a#frag"},
    {"https://example.com/q?a=$(id);b='*'&c=`x`", nullptr},  // the backquote is never unencoded
    {"https://example.com/q?a=$(id);b='*'&c=%60x%60", "https://example.com/q?a=$(id);b='*'&c=%60x%60"},
    // Other schemes.
    {"javascript:alert(1)", nullptr},
    {"JavaScript://example.com/%0aalert(1)", nullptr},
    {"file:///etc/passwd", nullptr},
    {"file://localhost/etc/passwd", nullptr},
    {"data:text/html,hi", nullptr},
    {"intent://scan/#Intent;scheme=zxing;end", nullptr},
    {"mailto:someone@example.com", nullptr},
    {"ftp://example.com", nullptr},
    {"itms://host/app/id1", nullptr},
    {"httpx://example.com", nullptr},
    {"xhttp://example.com", nullptr},
    {"market:details?id=x", nullptr},
    {"example.com", nullptr},
    {"://example.com", nullptr},
    {"", nullptr},
    // Malformed around the scheme.
    {"http:example.com", nullptr},
    {"http:/example.com", nullptr},
    {"http:\\\\example.com", nullptr},
    {"http://", nullptr},
    {"https:///path", nullptr},
    {"https://?q=1", nullptr},
    {"https://user@/path", nullptr},
    {"https://:443/", nullptr},
    // White space and bytes a link never carries.
    {" http://example.com", nullptr},
    {"http://example.com ", nullptr},
    {"\thttp://example.com", nullptr},
    {"http://exa mple.com", nullptr},
    {"http://example.com/\nhttp://evil.example", nullptr},
    {"http://example.com/\r\n", nullptr},
    {"http://example.com/\x7f", nullptr},
    {"http://example.com/"s + '\0' + "x", nullptr},
    {"https://exa\xcc\x89mple.com", nullptr},
    {"http://example.com/<script>", nullptr},
    {"http://example.com/\"", nullptr},
    {"http://example.com/a|b", nullptr},
    {"-http://example.com", nullptr},
    {"https://example.com/" + std::string(UrlOpener::kMaxLength, 'a'), nullptr},
};

// Accepted links must come back in table order with the scheme in lower case, and refused ones
// must leave no trace but one log line.
TEST_F(UrlOpenerTest, TakesOnlyWebAndStoreLinks) {
    std::vector<std::string> expectedOpened;
    for (const SchemeCase& c : kSchemeCases) {
        SCOPED_TRACE(::testing::PrintToString(c.url));
        engine::Log::clear();
        const bool opened = UrlOpener::open(c.url);
        EXPECT_EQ(opened, c.opensAs != nullptr);
        if (c.opensAs) {
            expectedOpened.push_back(c.opensAs);
            EXPECT_EQ(openerLogLines(), 0);
        } else {
            // ASSERT, since back() below needs at least one line.
            ASSERT_EQ(openerLogLines(), 1) << "a refusal is said in one line";
            const std::string& line = engine::Log::lines().back();
            // Several refused links contain line breaks or a zero byte, so these must not reach
            // the log raw. The s suffix makes a std::string, to which the zero byte can be added
            // as a character to search for.
            EXPECT_EQ(line.find_first_of("\n\r"s + '\0'), std::string::npos) << "the line must stay one line";
            // The last case is longer than kMaxLength, so the log has to shorten what it quotes.
            EXPECT_LT(line.size(), 400u);
        }
    }
    EXPECT_EQ(UrlOpener::opened(), expectedOpened);
}

// A stand-in for the desktop's launcher, found first on PATH, that writes what it was given.
class FakeLauncher {
public:
    FakeLauncher() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const auto script = dir.path() / UrlOpener::kLauncher;
        // Writes the number of arguments and the first one under a temporary name, then renames
        // the file. The reader polls for the final name and so cannot see it half written.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n";
        ::chmod(script.c_str(), 0755);
        output = script.string() + ".out";
        // The old PATH stays behind the new directory, as the script itself needs it to find mv.
        setenv("PATH", (dir.str() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeLauncher() { setenv("PATH", oldPath_.c_str(), 1); }

    // What the launcher wrote, once it has run (empty after five seconds without it).
    std::string waitForOutput() const {
        // 500 tries of 10 ms each make the five seconds. The launcher runs as a process of its
        // own, so its file may appear well after open has returned.
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(output);
            if (in) {
                std::stringstream ss;
                ss << in.rdbuf();
                return ss.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    testsupport::TempDir dir;
    std::string output;

private:
    std::string oldPath_;
};

TEST_F(UrlOpenerTest, LaunchModeHandsTheLinkOverAsOneArgumentWithoutAShell) {
    FakeLauncher launcher;
    UrlOpener::setMode(UrlOpener::Mode::Launch);
    // A shell would expand $(...), split at ';' and glob '*'.
    const std::string url = "https://example.com/x?a=$(touch%20pwned);b='*'&c=$HOME";
    ASSERT_TRUE(UrlOpener::open(url));
    // The leading 1 is the argument count: a link split into words would raise it, and an expanded
    // one would differ in the text.
    EXPECT_EQ(launcher.waitForOutput(), "1\n" + url + "\n");
    EXPECT_EQ(UrlOpener::opened(), std::vector<std::string>{url});
}

TEST_F(UrlOpenerTest, LaunchModeRefusesBeforeStartingAnything) {
    FakeLauncher launcher;
    UrlOpener::setMode(UrlOpener::Mode::Launch);
    EXPECT_FALSE(UrlOpener::open("file:///etc/passwd"));
    // Gives a launcher started by mistake time to write its file; checking at once could miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::ifstream(launcher.output)) << "the launcher ran for a refused link";
    EXPECT_TRUE(UrlOpener::opened().empty());
}

TEST_F(UrlOpenerTest, AMissingLauncherIsOneLogLine) {
    testsupport::TempDir empty;
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH now names nothing but an empty directory, so the launcher cannot be found.
    setenv("PATH", empty.str().c_str(), 1);
    UrlOpener::setMode(UrlOpener::Mode::Launch);
    const bool opened = UrlOpener::open("https://example.com");
    // Restored before the checks, and before the empty directory is removed at the end of the
    // test.
    setenv("PATH", oldPath.c_str(), 1);
    // A launcher that cannot be started has to show in the return value, not just in the log.
    EXPECT_FALSE(opened);
    EXPECT_EQ(openerLogLines(), 1);
}

}  // namespace
