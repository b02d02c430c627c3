#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// The small rich-text language of UI texts:
//   <color=#ff0000>red</color>   also #rgb, #rrggbbaa, quoted values and the names red,
//                                green, blue, white, black, yellow, cyan, magenta, orange,
//                                grey / gray; colours nest
//   <b> <i> <size=N>             and their closing tags are understood and dropped (the
//                                text is drawn in the plain face and size)
// Anything else between '<' and '>' (and a closing tag with nothing open) is text.
class UiTextMarkup {
public:
    struct Run {
        std::string text;
        std::optional<Color> color;  // empty: the text component's own colour
    };

    // Splits the text into runs of one colour; false when it has no tag this language
    // knows (then `out` holds the whole text as one run).
    static bool parse(std::string_view text, std::vector<Run>& out);
    // "#f00", "#ff0000", "#ff000080", "red" (quotes allowed); false for anything else.
    static bool parseColor(std::string_view value, Color& out);
    // The text as it reads on screen, without the tags.
    static std::string plainText(std::string_view text);
};

}  // namespace engine
