#pragma once
#include <string_view>

namespace game {

// The looping movement a placed object runs; the numbers are stored in level files.
enum class ActionType : int { NONE = 0, MOVE = 1, ROTATE = 2, SCALE = 3 };

// For template files: "actionType": "MOVE" as well as "actionType": 1.
bool enumFromName(std::string_view name, ActionType& out);

}  // namespace game
