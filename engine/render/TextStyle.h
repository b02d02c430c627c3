#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class TextAlignment { Left, Center, Right };

bool enumFromName(std::string_view name, TextAlignment& out);

// How a text is rasterised. Every field is part of the picture, so changing one makes the
// text texture rasterise again; the colour is not: it tints the finished texture.
struct TextStyle {
    std::string font;           // FontLibrary name; "" is the game face
    int pixelSize = 32;         // font size in pixels of the picture
    int wrapWidth = 0;          // pixels; 0 breaks lines only at line feeds
    TextAlignment alignment = TextAlignment::Left;  // of the lines within the block

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
