#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Renderer.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A polyline of points (world space, or the object's space when useWorldSpace is off)
// drawn as a strip of triangles whose width and colour run from the start values to the
// end values along the points. Corners are mitred up to three half-widths.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.05f;  // world units
    float endWidth = 0.05f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    void setPosition(size_t index, Vec3 p);
    void setPositionCount(size_t count) { positions.resize(count); }
    size_t positionCount() const { return positions.size(); }
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color c) { startColor = endColor = c; }

    WorldRect boundsFor(const Affine2& world) const override;
    void draw(RenderContext& context, const Affine2& world) override;
    void setAnimatedAlpha(float alpha) override { startColor.a = endColor.a = alpha; }

    static void describe(TypeBuilder<LineRenderer>& t);

private:
    std::vector<Vec2> points_;  // screen space, reused every frame
};

}  // namespace engine
