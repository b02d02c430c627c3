/*
 * Alignment names are accepted capitalised or in lower case; any other spelling returns false and
 * leaves the output unchanged.
 */
#include "engine/render/TextStyle.h"

namespace engine {

bool enumFromName(std::string_view name, TextAlignment& out) {
    if (name == "Left" || name == "left") out = TextAlignment::Left;
    else if (name == "Center" || name == "center") out = TextAlignment::Center;
    else if (name == "Right" || name == "right") out = TextAlignment::Right;
    else return false;
    return true;
}

}  // namespace engine
