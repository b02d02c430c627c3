#pragma once
#include <cstdint>
#include <vector>

#include "Geometry.h"
#include "Image.h"
#include "Paint.h"

namespace assetgen {

// The drawing surface: `supersample` × `supersample` samples per output pixel, each a
// premultiplied colour. Shapes are composited sample by sample ("over"); the output
// pixel is the plain average of its samples, which is the anti-aliasing.
class SampleCanvas {
public:
    SampleCanvas(int pixelWidth, int pixelHeight, int supersample);

    int width() const { return width_; }    // in samples
    int height() const { return height_; }
    int supersample() const { return ss_; }

    // Paints samples [x0, x1) of a row. `toLocal` maps sample coordinates to the paint's
    // own units (used by gradients only).
    void paintSpan(int row, int x0, int x1, const Paint& paint, double opacity, const Affine& toLocal);

    // A coverage mask the size of the canvas, for silhouettes made of many shapes.
    void clearMask();
    void markSpan(int row, int x0, int x1);
    void paintMask(const Rgba& color);

    // Clipping: while a clip is set, painting reaches only samples it marks. Clips nest
    // by intersection; pop restores the previous one.
    void pushClip();                      // starts an empty clip inside the current one
    void markClip(int row, int x0, int x1);
    void popClip();

    Image resolve() const;

private:
    void paintRun(int row, int x0, int x1, const Paint& paint, double opacity, const Affine& toLocal);
    struct Px {
        float r, g, b, a;
    };
    int pixelWidth_, pixelHeight_, ss_, width_, height_;
    std::vector<Px> samples_;
    std::vector<uint8_t> mask_;
    int maskTop_ = 0, maskBottom_ = 0;  // rows that may hold marks
    std::vector<std::vector<uint8_t>> clips_;  // innermost last; 1 = may paint
};

}  // namespace assetgen
