#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Outlines.h"
#include "Paint.h"

namespace assetgen {

// One drawing instruction of a sprite, already validated, in the sprite's units
// (y up, origin at the sprite's pivot). Groups and included sprites hold children.
struct Shape {
    enum class Kind { Circle, Ellipse, Rect, Poly, Line, Arc, Star, Ring, Group, Sprite };
    Kind kind = Kind::Circle;

    // Geometry; each kind reads the fields it needs.
    Vec2 center;
    double rx = 0, ry = 0;      // circle, ellipse, ring (outer), arc, star (outer)
    double inner = 0;           // ring hole radius, star inner radius
    Vec2 size;                  // rect
    double corner = 0;          // rect corner radius, poly/star corner rounding
    std::vector<Vec2> points;   // poly, line
    bool smooth = false;        // poly, line: points are control points of a smooth curve
    bool closed = false;        // line
    double fromDeg = 0, toDeg = 360;  // arc
    bool pie = false;           // arc: a filled wedge instead of a stroked arc
    int count = 5;              // star points
    double lineWidth = 0;       // line and stroked arc
    outlines::Cap cap = outlines::Cap::Round;

    std::optional<Paint> fill;  // area (for line / stroked arc: the pen's colour)
    std::optional<Paint> stroke;
    double strokeWidth = 0;     // units, centred on the boundary
    double opacity = 1;
    bool silhouette = true;     // takes part in the sprite's dark outline
    bool layer = false;         // group: outlined and painted on its own, above what came before
    bool clip = false;          // group: the first child's area bounds where the others may paint

    Affine transform;           // placement in the parent's units
    bool symmetric = false;     // also drawn mirrored across the parent's vertical axis

    std::vector<Shape> children;  // group
    std::string spriteName;       // sprite: the included sprite
};

struct SpriteDef {
    std::string name;
    std::string file;             // description it came from, for messages
    std::string jsonPath;
    int width = 0, height = 0;    // pixels
    double ppu = 1;               // pixels per unit
    Vec2 pivot{0.5, 0.5};         // where the units' origin sits, as a fraction (0,0 bottom left)
    bool tileX = false, tileY = false;  // wraps around those edges: seamless when repeated
    int supersample = 4;          // samples per pixel along each axis
    double outlineWidth = 0;      // pixels of dark rim around the silhouette; 0 for none
    Rgba outlineColor;
    std::map<std::string, Vec2> anchors;  // named points in units (joints, muzzle ...)
    std::vector<Shape> shapes;
};

}  // namespace assetgen
