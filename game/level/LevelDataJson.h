#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/level/LevelData.h"

namespace game {

// Level files to records and back. Keys are the field names; a missing key keeps the
// default and a key the record does not have is ignored. A value of the wrong type keeps
// the default too, with one log line naming the file and the field's path, so one bad
// field never costs the whole level.
class LevelDataJson {
public:
    // Null (and a log line naming source) when the text is not a JSON object.
    static std::optional<LevelData> read(std::string_view text, const std::string& source);
    // The same through a JSON document alone, without the quick scan read() tries first:
    // for checks that the two ways agree.
    static std::optional<LevelData> readThroughDocument(std::string_view text, const std::string& source);
    // Fields in record order, one object per record; read() gives back the same records.
    static std::string write(const LevelData& level);
};

}  // namespace game
