#pragma once
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts by name and pixel size, opened once and kept. A name is looked for as
// content/fonts/<name>.ttf (or .otf), then among the system faces ("Quicksand-Bold",
// "DejaVuSans"); "" is the game face, Quicksand, with DejaVu Sans as the fallback. A
// missing or broken font gives one log line and the fallback; with no font at all text
// is simply not drawn.
//
// Every font is set up for HarfBuzz shaping, left to right, Latin script: Vietnamese marks
// written as combining characters (U+0309 after a vowel) are composed and placed by the
// font's own rules.
class FontLibrary {
public:
    static TTF_Font* get(std::string_view name, int pixelSize);
    // The file behind a name, after the fallbacks ("" when none exists).
    static std::string resolve(std::string_view name);
    static void clear();
};

}  // namespace engine
