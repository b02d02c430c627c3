#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonNode.h"
#include "Palette.h"
#include "SpriteDef.h"

namespace assetgen {

// Reads one art description file into sprite definitions. The file's layout:
//   {"ppu": 1, "supersample": 4, "outline": true,          (defaults for its sprites)
//    "variants": {"red": {"shirt": "enemy_shirt"}, ...},   (optional)
//    "sprites": {"coin": {"size": [64, 64], "shapes": [...]}, ...}}
// README.md lists every shape and key. Throws DescriptionError at the first problem.
class ArtParser {
public:
    explicit ArtParser(const Palette& palette) : palette_(palette) {}

    std::vector<SpriteDef> parse(const std::string& file, const nlohmann::json& root) const;

private:
    struct Defaults {
        double ppu = 1;
        int supersample = 4;
        double outlineWidth = 0;
        Rgba outlineColor;
    };

    void parseSprites(const JsonNode& sprites, const Defaults& d, std::vector<SpriteDef>& out) const;
    SpriteDef parseSprite(const std::string& name, const JsonNode& n, const Defaults& d) const;
    void parseShapeList(const JsonNode& list, double outlineUnits, std::vector<Shape>& out) const;
    Shape parseShape(const JsonNode& n, double outlineUnits) const;
    Paint parsePaint(const JsonNode& n) const;
    void parseOutline(const JsonNode& n, double& width, Rgba& color) const;

    const Palette& palette_;
};

// Helpers shared by the parsers: [x, y] pairs and lists of them.
Vec2 readPoint(const JsonNode& n);
std::vector<Vec2> readPoints(const JsonNode& n, size_t minCount);
bool isValidAssetName(const std::string& name, bool allowSpaces);

}  // namespace assetgen
