/*
 * Checks how bad descriptions are reported and what the tool does with its output folder. The
 * first tests load content from a scratch folder through ContentSet and look at the file, JSON
 * path and message of the errors. The Tool tests run the built binary through the shell instead,
 * because exit codes and files left on disk only show there. Each test starts from minimal content
 * and adds the files it is about.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "ContentSet.h"
#include "TestFiles.h"

using namespace assetgen;

namespace {

// `path` is compared as a prefix and `message` as a substring, so a case can be as strict or as
// loose as it needs. An empty `path` accepts any place.
struct BadCase {
    const char* what;
    const char* text;
    const char* path;     // JSON pointer the error must name
    const char* message;  // part of the message
};

// Each entry is refused for one reason, because only the first reported error is looked at. A path
// inside a variant sprite is expected with "{variant}" unfilled, as the source has it. The include
// loop gives just "/sprites/", so the error may be reported at either of the two sprites, and the
// syntax error is located by the line number in its message instead of a path.
const BadCase kBadArt[] = {
    {"unknown shape key", R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "circle", "r": 2, "fil": "red"}]}}})",
     "/sprites/a/shapes/0/fil", "unknown key \"fil\""},
    {"unknown colour", R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "circle", "r": 2, "fill": "pink"}]}}})",
     "/sprites/a/shapes/0/fill", "unknown colour \"pink\""},
    {"bad hex", R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "circle", "r": 2, "fill": "#12345"}]}}})",
     "/sprites/a/shapes/0/fill", "not a colour"},
    {"missing radius", R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "circle", "fill": "red"}]}}})",
     "/sprites/a/shapes/0", "missing \"r\""},
    {"unknown type", R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "blob", "fill": "red"}]}}})",
     "/sprites/a/shapes/0/type", "unknown shape type"},
    {"wrong value type", R"({"sprites": {"a": {"size": [8, "8"], "shapes": []}}})", "/sprites/a/size/1",
     "expected a number"},
    {"out of range", R"({"sprites": {"a": {"size": [8, 99999], "shapes": []}}})", "/sprites/a/size/1", "outside"},
    {"nested in a group",
     R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "group", "shapes": [{"type": "ring", "r": 2, "inner": 3, "fill": "red"}]}]}}})",
     "/sprites/a/shapes/0/shapes/0/inner", "hole must be smaller"},
    {"undefined variable",
     R"({"variants": {"v": {}}, "sprites": {"a_{variant}": {"size": [8, 8], "shapes": [{"type": "circle", "r": 2, "fill": "$shirt"}]}}})",
     "/sprites/a_{variant}/shapes/0/fill", "variable \"shirt\""},
    {"unknown include", R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "sprite", "name": "nope"}]}}})",
     "/sprites/a", "unknown sprite \"nope\""},
    {"include loop",
     R"({"sprites": {"a": {"size": [8, 8], "shapes": [{"type": "sprite", "name": "b"}]}, "b": {"size": [8, 8], "shapes": [{"type": "sprite", "name": "a"}]}}})",
     "/sprites/", "includes it back"},
    {"syntax error", "{\"sprites\": {\n  \"a\": {\"size\": [8, 8],,}\n}}", "", "line 2"},
};

}  // namespace

TEST(DescriptionErrors, NameTheFileAndTheJsonPath) {
    for (const BadCase& c : kBadArt) {
        SCOPED_TRACE(c.what);
        // A fresh folder for every case; a shared one would still hold bad.json under whatever
        // errors the previous case caused.
        ScratchDir dir;
        writeMinimalContent(dir);
        auto file = dir.write("art/bad.json", c.text);
        ContentSet set = ContentSet::load(dir.path() / "art", dir.path() / "sounds");
        // ASSERT rather than EXPECT, since front() on an empty error list would be undefined
        // behaviour.
        ASSERT_FALSE(set.ok());
        const DescriptionError& e = set.errors().front();
        EXPECT_EQ(e.file(), file.string());
        // rfind with position 0 can only match at the very start, which makes it a prefix test:
        // "/sprites/" accepts "/sprites/a" as well as "/sprites/b".
        EXPECT_EQ(e.jsonPath().rfind(c.path, 0), 0u) << e.what();
        EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    }
}

TEST(DescriptionErrors, SoundProblemsAndMissingListedSounds) {
    ScratchDir dir;
    writeMinimalContent(dir);
    // The second name has spaces before it and a # remark behind it; the error further down must
    // still quote it as plain "boom".
    dir.write("sounds/list.txt", "beep\n  boom  # the game plays it\n");
    dir.write("sounds/a.json", R"({"sounds": {"beep": {"duration": 0.1, "layers": [{"wave": "sine", "freq": 440}]}}})");
    dir.write("sounds/b.json", R"({"sounds": {"bad": {"duration": 0.1, "layers": [{"wave": "sine"}]}}})");
    ContentSet set = ContentSet::load(dir.path() / "art", dir.path() / "sounds");
    // Exactly two: "beep" is both listed and well described, so it adds none. The broken layer in
    // b.json comes first, and the listed sound that nobody describes comes after it.
    ASSERT_EQ(set.errors().size(), 2u);
    EXPECT_EQ(set.errors()[0].jsonPath(), "/sounds/bad/layers/0");
    EXPECT_NE(set.errors()[0].message().find("needs \"freq\""), std::string::npos);
    // The list is plain text and has no JSON pointer, so the path field carries the line of the
    // entry instead.
    EXPECT_EQ(set.errors()[1].jsonPath(), "line 2");
    EXPECT_NE(set.errors()[1].message().find("\"boom\""), std::string::npos);
}

TEST(DescriptionErrors, DuplicateNamesAcrossFilesAreRefused) {
    ScratchDir dir;
    writeMinimalContent(dir);
    dir.write("art/a.json", R"({"sprites": {"same": {"size": [4, 4], "shapes": []}}})");
    // One folder deeper than the first file, so the test also needs subfolders to be loaded and
    // names to be compared across them.
    dir.write("art/sub/b.json", R"({"sprites": {"same": {"size": [4, 4], "shapes": []}}})");
    ContentSet set = ContentSet::load(dir.path() / "art", dir.path() / "sounds");
    ASSERT_FALSE(set.ok());
    EXPECT_NE(std::string(set.errors()[0].what()).find("already described in"), std::string::npos);
}

TEST(Tool, BadDescriptionExitsNonZeroAndLeavesTheLastOutputAlone) {
    ScratchDir dir;
    writeMinimalContent(dir);
    dir.write("art/good.json", R"({"sprites": {"dot": {"size": [8, 8], "shapes": [{"type": "circle", "r": 3, "fill": "red"}]}}})");
    // The single quotes keep a path with spaces together as one shell argument. The redirection of
    // stderr is left to each call, as the two runs send it to different places.
    const std::string base = std::string(ASSETGEN_BINARY) + " --quiet --art '" + (dir.path() / "art").string() +
                             "' --sounds '" + (dir.path() / "sounds").string() + "' --out '" +
                             (dir.path() / "out").string() + "'";
    ASSERT_EQ(std::system((base + " 2>/dev/null").c_str()), 0);
    const std::string before = readBytes(dir.path() / "out/sprites/dot.png");
    // Without this, the comparison at the end could hold merely because both reads came back
    // empty.
    ASSERT_FALSE(before.empty());

    // Now break it: the good sprite also changes, but nothing may be written at all.
    dir.write("art/good.json", R"({"sprites": {"dot": {"size": [8, 8], "shapes": [{"type": "circle", "r": 2, "fill": "blue"}]}}})");
    // Only this file is at fault, through its negative radius; good.json stays valid, so a tool
    // that handled files one by one would rewrite dot.png.
    dir.write("art/broken.json", R"({"sprites": {"x": {"size": [8, 8], "shapes": [{"type": "circle", "r": -1, "fill": "red"}]}}})");
    const std::string errFile = (dir.path() / "stderr.txt").string();
    int rc = std::system((base + " 2>'" + errFile + "'").c_str());
    // How std::system encodes an exit status depends on the platform, so the test asks only for a
    // value other than 0.
    EXPECT_NE(rc, 0);
    std::string err = readBytes(errFile);
    EXPECT_NE(err.find("broken.json"), std::string::npos) << err;
    EXPECT_NE(err.find("/sprites/x/shapes/0/r"), std::string::npos) << err;
    // Radius and colour of the dot both changed, so a redrawn picture could not have the same
    // bytes as the first one.
    EXPECT_EQ(readBytes(dir.path() / "out/sprites/dot.png"), before);
    // A finished run must not leave a file ending in ".part" anywhere below the output folder.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path() / "out"))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
}

TEST(Tool, RemovesOutputOfDescriptionsThatWereDeleted) {
    ScratchDir dir;
    writeMinimalContent(dir);
    dir.write("art/a.json", R"({"sprites": {"keep": {"size": [4, 4], "shapes": []}, "gone": {"size": [4, 4], "shapes": []}}})");
    const std::string cmd = std::string(ASSETGEN_BINARY) + " --quiet --art '" + (dir.path() / "art").string() +
                            "' --sounds '" + (dir.path() / "sounds").string() + "' --out '" +
                            (dir.path() / "out").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Shows that the first run really wrote the file, even for a sprite with no shapes; otherwise
    // its absence later would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "out/sprites/gone.png"));
    // The same command runs again on the same output folder and only the description differs, so
    // the vanished file is the tool's own doing.
    dir.write("art/a.json", R"({"sprites": {"keep": {"size": [4, 4], "shapes": []}}})");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out/sprites/keep.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out/sprites/gone.png"));
}
