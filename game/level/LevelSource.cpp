/*
 * Finds a level's text by name and parses it: load() calls text() and passes the result to
 * LevelDataJson::read. Both depend on one process-wide folder setting, so it has to be set before
 * the first load meant to use it.
 */
#include "game/level/LevelSource.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/level/LevelDataJson.h"

namespace game {
namespace {
// A function-local static is built on first use, so the string exists however early the first call
// comes.
std::string& folder() {
    static std::string f;
    return f;
}
}  // namespace

void LevelSource::setLevelsFolder(std::string f) { folder() = std::move(f); }
const std::string& LevelSource::levelsFolder() { return folder(); }

std::optional<std::string> LevelSource::text(const std::string& levelName) {
    if (!engine::Resources::isSafeName(levelName)) {
        engine::Log::line("refused level name \"" + levelName + "\"");
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text;
    if (folder().empty()) text = engine::Resources::readText("Levels/" + levelName, {".json"}, &error);
    else text = engine::Resources::readFile(folder() + "/" + levelName + ".json", &error);
    if (!text) engine::Log::line("no level file for \"" + levelName + "\": " + error);
    return text;
}

std::optional<LevelData> LevelSource::load(const std::string& levelName) {
    auto t = text(levelName);
    if (!t) return std::nullopt;
    return LevelDataJson::read(*t, "Levels/" + levelName + ".json");
}

}  // namespace game
