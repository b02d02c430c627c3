#pragma once
#include <vector>

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldRect.h"

namespace engine {

class Camera;
class RenderDevice;

// What a renderer draws with during one frame: the device, the camera's mapping from
// world units to frame pixels, and the two drawing primitives every renderer ends in.
// Pictures that stay upright take SDL's copy path (a blit in the software renderer);
// anything turned or sheared becomes two textured triangles.
class RenderContext {
public:
    RenderContext(RenderDevice& device, const Camera& camera);

    RenderDevice& device() const { return device_; }
    SDL_Renderer* sdl() const;
    const Affine2& worldToScreen() const { return worldToScreen_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const WorldRect& view() const { return view_; }
    Vec2 toScreen(Vec2 world) const { return worldToScreen_.apply(world); }

    // Draws the part `src` (pixels; null: all) of a texture of texW x texH pixels onto the
    // rectangle `local` of the object's space.
    void drawImage(SDL_Texture* texture, const SDL_Rect* src, int texW, int texH, const Affine2& world,
                   const WorldRect& local, Color tint, bool flipX = false, bool flipY = false,
                   SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    // Triangles already in frame pixels, with their colours and texture coordinates;
    // indices may be null (every three vertices make a triangle).
    void drawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>* indices,
                       SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

    // Scratch space the renderers reuse so a frame allocates nothing once warm.
    std::vector<SDL_Vertex>& scratchVertices() { return scratchVertices_; }
    std::vector<int>& scratchIndices() { return scratchIndices_; }

    int drawCalls() const { return drawCalls_; }

    static SDL_Color toSdl(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

private:
    RenderDevice& device_;
    Affine2 worldToScreen_;
    float pixelsPerUnit_ = 1.f;
    WorldRect view_;
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> quad_;
    std::vector<SDL_Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
};

}  // namespace engine
