#pragma once
#include <map>
#include <optional>
#include <string>

#include "JsonNode.h"
#include "Paint.h"

namespace assetgen {

// The shared colours of the art, by name ("ink", "enemy_shirt"), plus the house outline
// width. Every description names its colours from here, so the whole set stays in one style.
class Palette {
public:
    // {"colors": {"ink": "#2b2233", "outline": "ink", ...}, "outlineWidth": 3}
    static Palette parse(const JsonNode& root);

    // "#rgb", "#rrggbb", "#rrggbbaa", or a palette name; either may end in "@0.5" to
    // scale the alpha.
    Rgba color(const JsonNode& node) const;
    std::optional<Rgba> find(const std::string& name) const;
    double outlineWidth() const { return outlineWidth_; }
    const std::map<std::string, Rgba>& colors() const { return colors_; }

    static std::optional<Rgba> parseHex(const std::string& text);

private:
    std::map<std::string, Rgba> colors_;
    double outlineWidth_ = 3;
};

}  // namespace assetgen
