#pragma once
#include <string>
#include <string_view>

#include "engine/assets/AssetName.h"
#include "engine/core/Color.h"

namespace engine {

// How a path terrain looks: a small content file "TerrainMaterials/<name>.json",
//
//   {"fillSprite": "sprites/terrain_fill_dirt", "fillTileMultiplier": 1,
//    "edgeSprite": "sprites/terrain_edge_grass", "edgeWidth": 0.4}
//
// with the optional keys "name", "fillColor" and "edgeColor" (colours as in templates).
// The fill tiles over the whole shape from the origin of the terrain's space; the edge is
// a band edgeWidth units wide centred on the outline wherever the outline faces up (or a
// point's direction override says so), its picture repeating along the outline.
// A missing, unsafe or unreadable name gives one log line and the flat fallback, so a
// level still shows (and collides) with a material it does not know.
struct TerrainMaterial {
    static constexpr Color kFallbackFill{0.46f, 0.37f, 0.27f, 1.f};  // plain earth

    std::string name;
    SpriteRef fillSprite;            // empty: the shape is filled with fillColor alone
    float fillTileMultiplier = 1.f;  // pixels-per-unit multiplier of each fill tile
    Color fillColor = Color::white();  // tint of the fill picture, or the flat fill
    SpriteRef edgeSprite;            // empty: the band (if any) is flat edgeColor
    Color edgeColor = Color::white();
    float edgeWidth = 0.f;           // world units; 0 draws no edge band
    bool fallback = false;           // made up because the file could not be used

    bool hasEdge() const { return edgeWidth > 0.f; }

    // Reads "TerrainMaterials/<name>" (.json) from the content roots. A bad value of one
    // key is logged (file and key) and that key keeps its default.
    static TerrainMaterial load(std::string_view name);
    // The flat look used when no file serves.
    static TerrainMaterial flat(std::string name);
};

}  // namespace engine
