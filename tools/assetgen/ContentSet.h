#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DescriptionError.h"
#include "Palette.h"
#include "SoundDef.h"
#include "SpriteDef.h"

namespace assetgen {

// Every description of the game's art and sounds, read and cross-checked before anything
// is drawn: names are unique, included sprites exist and never include themselves, and
// every sound the game plays (the list file) has a description.
class ContentSet {
public:
    // artDir holds palette.json and *.json sprite files (sub-folders too); soundDir holds
    // *.json sound files and list.txt, the sound names the game plays, one per line.
    static ContentSet load(const std::filesystem::path& artDir, const std::filesystem::path& soundDir);

    bool ok() const { return errors_.empty(); }
    const std::vector<DescriptionError>& errors() const { return errors_; }

    const Palette& palette() const { return palette_; }
    const std::vector<SpriteDef>& sprites() const { return sprites_; }
    const std::vector<SoundDef>& sounds() const { return sounds_; }
    const std::vector<std::string>& requiredSounds() const { return required_; }
    const SpriteDef* sprite(const std::string& name) const;

    // The description files read, sorted: what the build depends on.
    const std::vector<std::filesystem::path>& files() const { return files_; }

private:
    void checkIncludes();

    Palette palette_;
    std::vector<SpriteDef> sprites_;
    std::vector<SoundDef> sounds_;
    std::vector<std::string> required_;
    std::map<std::string, size_t> spriteIndex_;
    std::vector<std::filesystem::path> files_;
    std::vector<DescriptionError> errors_;
};

// Reads and parses a JSON file; a syntax error names the line and column.
nlohmann::json readJsonFile(const std::filesystem::path& file);

}  // namespace assetgen
