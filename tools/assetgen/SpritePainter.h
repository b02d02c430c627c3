#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Image.h"
#include "Rasterizer.h"
#include "SampleCanvas.h"
#include "SpriteDef.h"

namespace assetgen {

// Draws one validated sprite definition into pixels. Drawing goes by layers: a layer
// first lays its dark silhouette (every shape of the layer grown by the outline width,
// merged into one mask and painted once), then its shapes in order. A group marked
// "layer" and every included sprite are layers of their own, drawn above what came before,
// so parts stacked in one picture keep their own rims.
class SpritePainter {
public:
    // Finds included sprites by name; null for an unknown name (the content set has
    // already refused those).
    using Lookup = std::function<const SpriteDef*(const std::string&)>;

    explicit SpritePainter(Lookup lookup) : lookup_(std::move(lookup)) {}

    Image paint(const SpriteDef& sprite) const;

private:
    struct Context;
    void paintLayer(Context& cx, const std::vector<Shape>& shapes, const std::vector<Affine>& placements,
                    double outlineSamples, const Rgba& outlineColor, int depth, double ppu) const;
    void markSilhouette(Context& cx, const std::vector<Shape>& shapes, const Affine& m, double grow) const;
    void drawShapes(Context& cx, const std::vector<Shape>& shapes, const Affine& m, double outlineSamples,
                    const Rgba& outlineColor, int depth, double ppu) const;

    Lookup lookup_;
};

// Where a shape's area lies, in sample coordinates; `grow` widens it by that many samples
// on every side (the silhouette's rim).
Path shapeArea(const Shape& s, const Affine& toSamples, double grow);
// The placements a shape is drawn at: its own, and its mirror image when symmetric.
std::vector<Affine> placementsOf(const Shape& s, const Affine& parent);

}  // namespace assetgen
