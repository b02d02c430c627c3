/*
 * Gathers the art and sound descriptions into one set and checks them against each other. The
 * palette comes first, since sprites cannot be read without it, then the sprites and their
 * includes, then the sounds and the list of names the game plays. Problems are collected rather
 * than thrown, so one run can report errors from several files, and the set is fit for use only
 * when ok() is true.
 */
#include "ContentSet.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "ArtParser.h"
#include "SoundParser.h"

namespace assetgen {
namespace fs = std::filesystem;
namespace {

std::vector<fs::path> jsonFilesUnder(const fs::path& dir, bool recursive) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder gives an empty list instead of an error.
    if (!fs::is_directory(dir, ec)) return out;
    auto take = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    };
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) take(e);
    } else {
        for (const auto& e : fs::directory_iterator(dir)) take(e);
    }
    // Directory order differs between machines; the output must not.
    std::sort(out.begin(), out.end());
    return out;
}

// Turns a byte offset into "line L, column C" for a syntax error.
std::string lineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

nlohmann::json readJsonFile(const fs::path& file) {
    // Binary mode keeps line endings as they are in the file, so the parser's byte offsets fit the
    // text.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DescriptionError(file.string(), "", "cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        auto colon = what.find("syntax error");
        // The parser counts bytes from 1 and lineAndColumn from 0, hence the subtraction; the test
        // keeps a 0 from wrapping round. The library's own prefix is cut off when "syntax error"
        // is found in its message.
        throw DescriptionError(file.string(), "",
                               "not valid JSON at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                                   (colon == std::string::npos ? what : what.substr(colon)));
    }
}

// Returns null for an unknown name. The pointer leads into sprites_, so it is good only as long as
// this set exists and its list is unchanged.
const SpriteDef* ContentSet::sprite(const std::string& name) const {
    auto it = spriteIndex_.find(name);
    return it == spriteIndex_.end() ? nullptr : &sprites_[it->second];
}

ContentSet ContentSet::load(const fs::path& artDir, const fs::path& soundDir) {
    ContentSet set;
    const fs::path paletteFile = artDir / "palette.json";
    // Files are recorded before they are read, so files() also lists those that failed.
    set.files_.push_back(paletteFile);
    try {
        nlohmann::json root = readJsonFile(paletteFile);
        JsonNode node(std::make_shared<const std::string>(paletteFile.string()), &root, "");
        set.palette_ = Palette::parse(node);
    } catch (const DescriptionError& e) {
        set.errors_.push_back(e);
        return set;  // without colours no sprite can be read
    }

    ArtParser art(set.palette_);
    std::map<std::string, std::string> spriteFile;
    for (const fs::path& f : jsonFilesUnder(artDir, true)) {
        if (f == paletteFile) continue;
        set.files_.push_back(f);
        try {
            for (SpriteDef& s : art.parse(f.string(), readJsonFile(f))) {
                // emplace keeps the first entry, so the error can name the file that had the
                // sprite first. The throw drops this sprite and the rest of its file, but sprites
                // already taken from that file stay.
                auto [it, fresh] = spriteFile.emplace(s.name, s.file);
                if (!fresh)
                    throw DescriptionError(s.file, s.jsonPath, "sprite \"" + s.name + "\" is already described in " + it->second);
                // The size before the push is the index the sprite is about to get. The name must
                // be used before s is moved away.
                set.spriteIndex_[s.name] = set.sprites_.size();
                set.sprites_.push_back(std::move(s));
            }
        } catch (const DescriptionError& e) {
            set.errors_.push_back(e);
        }
    }
    // Has to wait until all art files are read, because a sprite may include one from a later
    // file. If a file failed, includes of its sprites are reported as unknown too.
    set.checkIncludes();

    std::map<std::string, std::string> soundFile;
    for (const fs::path& f : jsonFilesUnder(soundDir, false)) {
        set.files_.push_back(f);
        try {
            for (SoundDef& s : parseSounds(f.string(), readJsonFile(f))) {
                auto [it, fresh] = soundFile.emplace(s.name, s.file);
                if (!fresh)
                    throw DescriptionError(s.file, s.jsonPath, "sound \"" + s.name + "\" is already described in " + it->second);
                set.sounds_.push_back(std::move(s));
            }
        } catch (const DescriptionError& e) {
            set.errors_.push_back(e);
        }
    }

    const fs::path listFile = soundDir / "list.txt";
    set.files_.push_back(listFile);
    std::ifstream list(listFile);
    if (!list) {
        set.errors_.emplace_back(listFile.string(), "", "cannot be read (the sound names the game plays)");
    } else {
        std::string line;
        int number = 0;
        while (std::getline(list, line)) {
            ++number;
            // Cuts the comment, then blanks at both ends and the carriage return of Windows line
            // endings: "  coin # pickup" becomes "coin". Spaces inside a name stay.
            auto hash = line.find('#');
            if (hash != std::string::npos) line.resize(hash);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
            size_t lead = line.find_first_not_of(" \t");
            if (lead == std::string::npos) continue;
            line = line.substr(lead);
            // The name is kept even when no description has it; the error added below is what
            // makes ok() false.
            set.required_.push_back(line);
            if (!soundFile.count(line))
                set.errors_.emplace_back(listFile.string(), "line " + std::to_string(number),
                                         "the game plays \"" + line + "\" but no sound description has it");
        }
    }
    std::sort(set.files_.begin(), set.files_.end());
    return set;
}

void ContentSet::checkIncludes() {
    // Depth-first walk over "sprite" shapes: unknown names and loops are refused here,
    // so the painter may trust every include it meets.
    enum class Mark { None, Active, Done };
    std::vector<Mark> marks(sprites_.size(), Mark::None);
    std::function<void(size_t)> visit;
    // walk and visit call each other, so both are std::function objects declared before they are
    // set.
    std::function<void(const SpriteDef&, const std::vector<Shape>&)> walk = [&](const SpriteDef& owner,
                                                                                 const std::vector<Shape>& shapes) {
        for (const Shape& s : shapes) {
            if (s.kind == Shape::Kind::Group) walk(owner, s.children);
            if (s.kind != Shape::Kind::Sprite) continue;
            auto it = spriteIndex_.find(s.spriteName);
            if (it == spriteIndex_.end())
                throw DescriptionError(owner.file, owner.jsonPath, "includes unknown sprite \"" + s.spriteName + "\"");
            // Active marks the sprites on the current path. If a includes b and b includes a, the
            // walk from b finds a still Active and blames b. The test must come before visit,
            // which returns quietly for any marked sprite and would hide the loop.
            if (marks[it->second] == Mark::Active)
                throw DescriptionError(owner.file, owner.jsonPath, "includes \"" + s.spriteName + "\", which includes it back");
            visit(it->second);
        }
    };
    visit = [&](size_t i) {
        // A finished sprite is not walked again, so one that many others include costs a single
        // walk.
        if (marks[i] != Mark::None) return;
        marks[i] = Mark::Active;
        walk(sprites_[i], sprites_[i].shapes);
        marks[i] = Mark::Done;
    };
    for (size_t i = 0; i < sprites_.size(); ++i) {
        try {
            visit(i);
        } catch (const DescriptionError& e) {
            // The walk stops at the first bad include, so at most one such error is recorded per
            // load.
            errors_.push_back(e);
            std::fill(marks.begin(), marks.end(), Mark::Done);
            break;
        }
    }
}

}  // namespace assetgen
