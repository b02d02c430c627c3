#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimatedAlpha.h"
#include "engine/render/WorldRect.h"

namespace engine {

class RenderContext;

// Base of everything the render system draws. Drawing order is the sorting layer, then the
// sorting order, then the tree order (depth first, parents before children, siblings in
// order), then the order of the components on an object: depth never hides anything.
// A renderer is visible when its bounds meet a camera's view.
//
// Enabled renderers are listed while they are live. A subclass that overrides onEnable or
// onDisable calls these first.
class Renderer : public Component, public AnimatedAlpha {
public:
    int sortingLayer = 0;  // whole groups: the UI draws on a higher layer than the level
    int sortingOrder = 0;

    ~Renderer() override;
    void onEnable() override;
    void onDisable() override;

    // World bounds for the given world matrix of the object, and for its current one.
    virtual WorldRect boundsFor(const Affine2& world) const = 0;
    WorldRect worldBounds() const { return boundsFor(transform().worldMatrix()); }
    // True when the bounds meet the view of any camera that is live.
    bool isVisible() const;

    // Draws with the object's world matrix, already worked out by the render system.
    virtual void draw(RenderContext& context, const Affine2& world) = 0;

    void setAnimatedAlpha(float) override {}

    // Every enabled renderer of the live objects, in the order they were enabled.
    static const std::vector<Renderer*>& live();

private:
    void unlist();
    int listIndex_ = -1;
};

}  // namespace engine
