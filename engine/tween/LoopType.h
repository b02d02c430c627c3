#pragma once
#include <string_view>

namespace engine {

// How the passes of a looping tween follow each other. The numbers are stored in level files.
enum class LoopType : int {
    Restart = 0,      // every pass runs from the start value to the end value
    Yoyo = 1,         // odd passes run back from the end to the start, on the mirrored curve
    Incremental = 2,  // every pass starts where the last one ended and adds the change again
};

// A loop type by its stored number; an unknown number is logged and gives fallback.
LoopType loopTypeFromIndex(int index, LoopType fallback = LoopType::Restart);
// For template files: "loopType": "Yoyo" as well as "loopType": 1.
bool enumFromName(std::string_view name, LoopType& out);

}  // namespace engine
