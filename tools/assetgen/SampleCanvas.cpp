/*
 * Blends runs of colour into a grid of premultiplied float samples, then averages that grid down
 * to output pixels. paintSpan cuts a run to the innermost clip and hands the pieces to paintRun,
 * which does the blending. The mask is a second route: clearMask, then markSpan for the shapes,
 * then paintMask to lay one colour over their union. Rows and columns are not range-checked here,
 * so callers must pass spans that lie inside the grid.
 */
#include "SampleCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace assetgen {

// The buffer sizes read width_ and height_, which works because those members are declared before
// the vectors and so are initialised first.
SampleCanvas::SampleCanvas(int pw, int ph, int ss)
    : pixelWidth_(pw), pixelHeight_(ph), ss_(ss), width_(pw * ss), height_(ph * ss),
      samples_(size_t(width_) * size_t(height_), Px{0, 0, 0, 0}), mask_(size_t(width_) * size_t(height_), 0) {}

void SampleCanvas::pushClip() {
    clips_.emplace_back(size_t(width_) * size_t(height_), uint8_t{0});
}

void SampleCanvas::markClip(int row, int x0, int x1) {
    std::vector<uint8_t>& top = clips_.back();
    // Copying the enclosing clip's marks does the intersection; one level is enough because that
    // clip was itself cut by its own parent. Needs a pushClip first.
    const uint8_t* outer = clips_.size() > 1 ? &clips_[clips_.size() - 2][size_t(row) * size_t(width_)] : nullptr;
    for (int x = x0; x < x1; ++x) top[size_t(row) * size_t(width_) + size_t(x)] = outer ? outer[x] : 1;
}

void SampleCanvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void SampleCanvas::paintSpan(int row, int x0, int x1, const Paint& paint, double opacity, const Affine& toLocal) {
    if (!clips_.empty()) {
        // Split the run into the pieces the clip allows.
        const uint8_t* clip = &clips_.back()[size_t(row) * size_t(width_)];
        int x = x0;
        // With x0 = 2, x1 = 8 and samples 3, 4 and 6 allowed, this paints [3, 5) and [6, 7). A
        // blocked tail leaves an empty piece, which the test on start drops.
        while (x < x1) {
            while (x < x1 && !clip[x]) ++x;
            int start = x;
            while (x < x1 && clip[x]) ++x;
            if (x > start) paintRun(row, start, x, paint, opacity, toLocal);
        }
        return;
    }
    paintRun(row, x0, x1, paint, opacity, toLocal);
}

void SampleCanvas::paintRun(int row, int x0, int x1, const Paint& paint, double opacity, const Affine& toLocal) {
    Px* line = &samples_[size_t(row) * size_t(width_)];
    if (paint.isSolid()) {
        float a = float(paint.color.a * opacity);
        if (a <= 0) return;
        float r = float(paint.color.r) * a, g = float(paint.color.g) * a, b = float(paint.color.b) * a, k = 1 - a;
        for (int x = x0; x < x1; ++x) {
            Px& p = line[x];
            // Half-opaque red over opaque white gives r = 0.5 + 0.5 = 1, g = b = 0.5 and a = 1.
            p = {r + p.r * k, g + p.g * k, b + p.b * k, a + p.a * k};
        }
        return;
    }
    for (int x = x0; x < x1; ++x) {
        Rgba c = paint.at(toLocal.apply({x + 0.5, row + 0.5}));
        float a = float(c.a * opacity), k = 1 - a;
        Px& p = line[x];
        p = {float(c.r) * a + p.r * k, float(c.g) * a + p.g * k, float(c.b) * a + p.b * k, a + p.a * k};
    }
}

void SampleCanvas::clearMask() {
    if (maskBottom_ > maskTop_)
        std::fill(mask_.begin() + std::ptrdiff_t(maskTop_) * width_, mask_.begin() + std::ptrdiff_t(maskBottom_) * width_, 0);
    // An inverted range stands for "no marks", so the min and max in markSpan work from the first
    // span on: marking rows 10 and 12 gives [10, 13).
    maskTop_ = height_;
    maskBottom_ = 0;
}

void SampleCanvas::markSpan(int row, int x0, int x1) {
    std::fill(mask_.begin() + std::ptrdiff_t(row) * width_ + x0, mask_.begin() + std::ptrdiff_t(row) * width_ + x1, 1);
    maskTop_ = std::min(maskTop_, row);
    maskBottom_ = std::max(maskBottom_, row + 1);
}

void SampleCanvas::paintMask(const Rgba& c) {
    float a = float(c.a), k = 1 - a;
    float r = float(c.r) * a, g = float(c.g) * a, b = float(c.b) * a;
    for (int y = maskTop_; y < maskBottom_; ++y) {
        const uint8_t* m = &mask_[size_t(y) * size_t(width_)];
        Px* line = &samples_[size_t(y) * size_t(width_)];
        for (int x = 0; x < width_; ++x)
            if (m[x]) line[x] = {r + line[x].r * k, g + line[x].g * k, b + line[x].b * k, a + line[x].a * k};
    }
}

Image SampleCanvas::resolve() const {
    Image img(pixelWidth_, pixelHeight_);
    const double n = double(ss_) * ss_;
    for (int py = 0; py < pixelHeight_; ++py) {
        for (int px = 0; px < pixelWidth_; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss_; ++sy) {
                const Px* line = &samples_[size_t(py * ss_ + sy) * size_t(width_) + size_t(px * ss_)];
                for (int sx = 0; sx < ss_; ++sx) {
                    r += line[sx].r;
                    g += line[sx].g;
                    b += line[sx].b;
                    a += line[sx].a;
                }
            }
            uint8_t* out = img.pixel(px, py);
            a /= n;
            auto byte = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
            out[3] = byte(a);
            // Skipping here avoids dividing by a zero alpha. For 8 opaque red samples out of 16, a
            // is 0.5, stored as 128, and red comes back as 8 / 16 / 0.5 = 1, stored as 255.
            if (out[3] == 0) continue;
            // Straight alpha for the PNG: undo the premultiplication.
            out[0] = byte(r / n / a);
            out[1] = byte(g / n / a);
            out[2] = byte(b / n / a);
        }
    }
    return img;
}

}  // namespace assetgen
