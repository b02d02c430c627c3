#pragma once
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/assets/AssetName.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteImage.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A triangle mesh in the object's space (terrain, filled shapes), flat coloured or
// textured. With tiled on, the texture repeats every pixels / (100 * tileMultiplier) world
// units from the origin of the object's space, whatever the outline; otherwise each
// vertex takes its uv, or, without uvs, the texture is stretched over the mesh's bounds.
// The pieces to draw are worked out when the mesh or its texture changes, not per frame;
// their corners land on whole frame pixels.
class MeshRenderer : public Renderer {
public:
    Color color = Color::white();

    void setMesh(std::vector<Vec2> vertices, std::vector<int> triangles, std::vector<Vec2> uvs = {});
    void setVertices(std::vector<Vec2> vertices);
    void setTriangles(std::vector<int> triangles);
    void setUvs(std::vector<Vec2> uvs);
    void setSprite(SpriteRef sprite);
    void setTiled(bool tiled);
    void setTileMultiplier(float multiplier);
    const std::vector<Vec2>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const SpriteRef& sprite() const { return sprite_; }
    bool tiled() const { return tiled_; }

    // Triangles drawn after tiling (three points each), for tests and tools.
    size_t preparedTriangleCount();

    WorldRect boundsFor(const Affine2& world) const override;
    void draw(RenderContext& context, const Affine2& world) override;
    void setAnimatedAlpha(float alpha) override { color.a = alpha; }

    static void describe(TypeBuilder<MeshRenderer>& t);

private:
    void prepare();

    std::vector<Vec2> vertices_;
    std::vector<int> triangles_;
    std::vector<Vec2> uvs_;
    SpriteRef sprite_;
    std::shared_ptr<SpriteImage> image_;
    bool tiled_ = false;
    float tileMultiplier_ = 1.f;

    bool dirty_ = true;
    std::vector<Vec2> drawPositions_;  // object space, three per triangle
    std::vector<SDL_FPoint> drawUvs_;
    WorldRect localBounds_{};
    std::vector<SDL_Vertex> screen_;
};

}  // namespace engine
