#pragma once
#include <optional>
#include <string_view>

#include "game/level/LevelData.h"

namespace game {

// The quick way through a level file: records are filled straight from the text, with no
// JSON document in between. It takes only files that read cleanly: the plain form the
// writer and the level editor produce, every known field of the type its record wants,
// each at most once. For anything else it gives nothing and logs nothing, and the caller
// reads the file through the document reader, whose validation, log lines and defaults
// apply in full. So both ways always give the same records for the same text.
class LevelRecordScanner {
public:
    // text: already trimmed of surrounding white space and a byte-order mark.
    static std::optional<LevelData> scan(std::string_view text);
};

}  // namespace game
