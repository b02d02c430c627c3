#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

struct SDL_Surface;

namespace engine {

// The outline of a picture's opaque part, from its alpha channel: what a breaking sprite
// is cut along, so its pieces follow the picture rather than its rectangle.
//
// Pixels at or above the threshold count as solid. The boundary between solid and clear
// pixels is walked along pixel edges (the contour marching squares gives on pixel
// corners), keeping solid on the left; where two solid pixels touch only at a corner they
// stay apart. The loop around the largest solid area is kept (holes and specks are not),
// then thinned (Visvalingam): the corner that cuts off the smallest triangle goes, again
// and again, while that triangle is a pixel step or less or there are more than
// maxVertices corners. Coordinates are pixels, origin at the picture's lower-left corner,
// y up; the outline is counter-clockwise.
class SpriteOutlineTracer {
public:
    struct Options {
        float alphaThreshold = 0.5f;  // 0..1
        float minCornerArea = 0.5f;   // square pixels: corners cutting off less always go
        int maxVertices = 12;         // at least 3
    };

    // Alpha per pixel, row by row from the top row (as pictures are stored).
    static std::vector<Vec2> trace(const std::vector<uint8_t>& alpha, int width, int height, const Options& options);
    static std::vector<Vec2> trace(SDL_Surface* surface, const Options& options);

    // The alpha of every pixel of a surface of any format, top row first; empty for null.
    static std::vector<uint8_t> alphaOf(SDL_Surface* surface);

    // Thins a closed outline as described above; never below 3 corners.
    static std::vector<Vec2> thinClosed(std::vector<Vec2> loop, float minCornerArea, int maxVertices);
};

}  // namespace engine
