/*
 * Checks that LevelDataJson gives the same records and log lines whether or not its quick scan
 * takes part. Each text is read once through the document reader alone and once through the normal
 * entry, and both results are compared as text. The scanner is then called directly to see whether
 * it takes the text or leaves it to the document reader. The texts are the shipped levels and a
 * table of small edge cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelRecordScanner.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// Reads in binary mode so that line ends reach the readers unchanged. A file that is empty or
// cannot be opened gives an empty string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a read gives, as text (the writer prints every field, floats exactly), with the
// lines it logged.
struct Outcome {
    // Holds "(none)" when the read gave no level, so two failed reads compare as equal.
    std::string records;
    std::vector<std::string> log;
};

template <typename Read>
Outcome outcome(Read read) {
    // The log is shared by all reads, so it is cleared first and the lines taken afterwards belong
    // to this read alone.
    engine::Log::clear();
    auto level = read();
    return {level ? LevelDataJson::write(*level) : "(none)", engine::Log::lines()};
}

class LevelRecordScannerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEcho(false); }
    void TearDown() override { engine::Log::setEcho(true); }

    // The reader with its quick scan and the document reader alone agree, log lines
    // included; returns whether the scan took the text.
    bool agree(const std::string& text) {
        Outcome full = outcome([&] { return LevelDataJson::readThroughDocument(text, "Levels/t.json"); });
        Outcome both = outcome([&] { return LevelDataJson::read(text, "Levels/t.json"); });
        EXPECT_EQ(both.records, full.records);
        EXPECT_EQ(both.log, full.log);
        auto quick = LevelRecordScanner::scan(text);
        // A text the scan takes must be one the document reader accepts without a log line,
        // because the scan's result leaves no place for a message. The streamed front() is
        // evaluated only when the check fails, and then the log is not empty.
        if (quick) {
            EXPECT_TRUE(full.log.empty()) << full.log.front();
            EXPECT_EQ(LevelDataJson::write(*quick), full.records);
        }
        // The checks above are EXPECT and not ASSERT, since a fatal check needs a function that
        // returns void.
        return quick.has_value();
    }
};

// Pastes the given text as raw JSON members after the ID of a single record, so a case can show
// just the part it is about.
std::string levelWith(const std::string& fields) {
    return R"({"LevelName": "t", "ListObjectData": [{"ReflectObjectID": "Crate", )" + fields + "}]}";
}

}  // namespace

// Each shipped level has to be taken by the scan; agreeing by way of the document reader is not
// enough here.
TEST_F(LevelRecordScannerTest, EveryShippedLevelIsScannedToTheRecordsTheDocumentGives) {
    int levels = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(testsupport::contentDir()) / "Levels")) {
        if (e.path().extension() != ".json") continue;
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_TRUE(agree(readAll(e.path())));
        ++levels;
    }
    // A missing or nearly empty folder of levels would otherwise pass without checking much. At
    // least 11 files are needed.
    EXPECT_GT(levels, 10);
}

TEST_F(LevelRecordScannerTest, WhatTheScanDoesNotTakeIsReadThroughTheDocumentAsBefore) {
    struct Case {
        const char* what;
        std::string text;
        // The expected answer of the scanner alone; the two readers have to agree in either case.
        bool scanned;
    };
    // The first six texts are taken, the rest are refused. Minus zero is included because floats
    // are printed exactly, so a lost sign would show. The height of 1e300 is beyond a float but
    // fits a double and is taken, while 1e999 overflows even a double and is refused. 4294967296
    // is 2 to the power of 32, too large for a 32-bit int.
    const Case cases[] = {
        {"written by the writer", LevelDataJson::write(LevelData{}), true},
        {"unknown keys of any shape", levelWith(R"("extra": {"a": [1, {"b": null}]}, "more": "x")"), true},
        {"null fields keep their defaults", levelWith(R"("Position": null, "ActionData": {"loop": null})"), true},
        {"integers for floats, minus zero", levelWith(R"("Position": {"x": -0, "y": 3, "z": -0.0}, "width": 7)"), true},
        {"partial vectors and colours", levelWith(R"("Scale": {"y": 2}, "color": {"a": 0.5, "w": 9})"), true},
        {"floats close to the limits", levelWith(R"("body_mass": 3.4028235e38, "tilePixed": 1e-45, "height": 1e300)"),
         true},
        {"wrong type", levelWith(R"("Position": "here")"), false},
        {"float for an int", levelWith(R"("RigidBodyType": 2.0)"), false},
        {"int out of range", levelWith(R"("MaterialIndex": 4294967296)"), false},
        {"nineteen digits", levelWith(R"("MaterialIndex": 1234567890123456789)"), false},
        {"null inside a list", levelWith(R"("listPointType": [1, null])"), false},
        {"null vector member", levelWith(R"("Position": {"x": null})"), false},
        {"a record that is not an object", R"({"ListObjectData": [{"ReflectObjectID": "Crate"}, 5]})", false},
        {"same field twice", levelWith(R"("Position": {"x": 1}, "Position": {"y": 2})"), false},
        {"same vector member twice", levelWith(R"("Position": {"x": 1, "x": 2})"), false},
        {"same level field twice", R"({"NumberOfMoves": 2, "NumberOfMoves": 5})", false},
        {"escaped text", levelWith(R"("sprite": "a\/b")"), false},
        {"text beyond ASCII", levelWith("\"sprite\": \"caf\xc3\xa9\""), false},
        // The reader takes the mark off before the scan, which never sees one itself.
        {"byte-order mark", "\xEF\xBB\xBF" + levelWith(""), false},
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + levelWith(""), false},
        {"malformed", R"({"ListObjectData": [)", false},
        {"trailing text", "{} x", false},
        {"not an object", "[1, 2]", false},
        {"blank", " \n ", false},
        {"overflowing float", levelWith(R"("width": 1e999)"), false},
        {"too deep", levelWith(R"("extra": )" + std::string(70, '[') + std::string(70, ']')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(agree(c.text), c.scanned);
    }
}
