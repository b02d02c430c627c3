#pragma once
#include <optional>
#include <string>

#include "game/level/LevelData.h"

namespace game {

// Where level files come from: "Levels/<name>.json" under the content folder, or a folder
// given on the command line. A level name is outside input: one with a path separator or
// ".." is refused before any file is opened.
class LevelSource {
public:
    static void setLevelsFolder(std::string folder);  // "" = the shipped Levels folder
    static const std::string& levelsFolder();

    // The file's text, or nothing (logged) when the name is refused or there is no file.
    static std::optional<std::string> text(const std::string& levelName);
    // The parsed level; nothing when there is no file or it is malformed (both logged).
    static std::optional<LevelData> load(const std::string& levelName);
};

}  // namespace game
