/*
 * Turns rectangles and triangles into SDL draw calls for one frame. The constructor copies the
 * camera's matrix, scale and view, so a camera that moves later does not affect a context already
 * built. Images are mapped from object space to frame pixels here, while triangles must arrive in
 * pixels already. Both paths set the texture's modulation and blend mode before each draw, since
 * SDL keeps those on the texture between calls.
 */
#include "engine/render/RenderContext.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
// The off-axis terms are pixels per local unit: across a rectangle 10 units long, a term below
// this moves an edge by less than 0.001 pixel, so the image counts as upright.
constexpr float kAxisEpsilon = 1e-4f;
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
}  // namespace

RenderContext::RenderContext(RenderDevice& device, const Camera& camera)
    : device_(device),
      worldToScreen_(camera.worldToScreenMatrix()),
      pixelsPerUnit_(camera.pixelsPerUnit()),
      view_(camera.viewRect()) {
    // The turned path writes quad_[0] to quad_[3] without growing it, so the four vertices must
    // exist from the start.
    quad_.resize(4);
}

SDL_Renderer* RenderContext::sdl() const { return device_.renderer(); }

void RenderContext::drawImage(SDL_Texture* texture, const SDL_Rect* src, int texW, int texH, const Affine2& world,
                              const WorldRect& local, Color tint, bool flipX, bool flipY, SDL_BlendMode blend) {
    if (!texture || texW <= 0 || texH <= 0 || tint.a <= 0.f) return;
    SDL_Renderer* r = sdl();
    const Affine2 m = worldToScreen_ * world;
    SDL_Rect whole{0, 0, texW, texH};
    // Without a source rectangle the whole texture is used; `whole` is declared outside the
    // expression so that the reference stays valid.
    const SDL_Rect& s = src ? *src : whole;
    if (std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon) {
        Vec2 p0 = m.apply(local.min), p1 = m.apply(local.max);
        // Edges rounded once each, so tiles that share an edge leave no seam between them.
        float x0 = std::round(std::fmin(p0.x, p1.x)), x1 = std::round(std::fmax(p0.x, p1.x));
        float y0 = std::round(std::fmin(p0.y, p1.y)), y1 = std::round(std::fmax(p0.y, p1.y));
        // An image thinner than a pixel can vanish here: edges at 10.1 and 10.4 both round to 10.
        // Edges at 10.4 and 20.6 give 10 to 21, and a neighbour starting at 20.6 starts at 21 too.
        if (x1 <= x0 || y1 <= y0) return;
        if (x1 < 0.f || y1 < 0.f || x0 > float(device_.width()) || y0 > float(device_.height())) return;
        int flip = SDL_FLIP_NONE;
        // The destination always has a positive size, so mirroring in the matrix must become a
        // flip, and a second mirroring by flipX cancels it. Screen y runs down, so an upright
        // image has a negative m.d and only a positive one flips it.
        if ((m.a < 0.f) != flipX) flip |= SDL_FLIP_HORIZONTAL;
        if ((m.d > 0.f) != flipY) flip |= SDL_FLIP_VERTICAL;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_SetTextureColorMod(texture, tint.r8(), tint.g8(), tint.b8());
        SDL_SetTextureAlphaMod(texture, tint.a8());
        SDL_SetTextureBlendMode(texture, blend);
        SDL_RenderCopyExF(r, texture, &s, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        ++drawCalls_;
        return;
    }
    float u0 = float(s.x) / float(texW), u1 = float(s.x + s.w) / float(texW);
    float v0 = float(s.y) / float(texH), v1 = float(s.y + s.h) / float(texH);
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    // Corners go round from local.min, the lower left in world space, and texture rows run from
    // the top, so the lower corners take v1 and the upper ones v0.
    const SDL_FPoint uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Color c = toSdl(tint);
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply(corners[i]);
        quad_[static_cast<size_t>(i)] = SDL_Vertex{{p.x, p.y}, c, uvs[i]};
    }
    // The tint travels in the vertex colours here, so a tint left on the texture by an upright
    // draw is set back to white.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderGeometry(r, texture, quad_.data(), 4, kQuadIndices, 6);
    ++drawCalls_;
}

void RenderContext::drawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                  const std::vector<int>* indices, SDL_BlendMode blend) {
    if (vertices.size() < 3) return;
    SDL_Renderer* r = sdl();
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        // Without a texture SDL takes the blend mode from the renderer's draw state, which is put
        // back to plain blending after the call.
        SDL_SetRenderDrawBlendMode(r, blend);
    }
    // An empty index list is treated like a null one: the vertices are then taken three by three.
    SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices && !indices->empty() ? indices->data() : nullptr,
                       indices ? static_cast<int>(indices->size()) : 0);
    if (!texture) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

}  // namespace engine
