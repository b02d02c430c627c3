/*
 * Lays out a UI rectangle against its parent's and passes canvas and group values down the tree. A
 * resolve climbs to the ancestors first, then works out this rect; the stamp makes sure a rect
 * shared by several children is done once per pass. Getters such as size() and worldRect() take a
 * new stamp through refresh(), while the resolved ones return what the last pass left. Enabled
 * rects also sit in one shared list, each knowing its own index.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGraphic.h"

namespace engine {
namespace {

std::vector<UiRect*>& rects() {
    static std::vector<UiRect*> list;
    return list;
}

uint32_t& stampCounter() {
    static uint32_t stamp = 0;
    return stamp;
}

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

UiRect::~UiRect() { unlist(); }

void UiRect::onEnable() {
    // A rect already listed keeps its place, so a repeated enable cannot enter it twice.
    if (listIndex_ < 0) {
        auto& v = rects();
        listIndex_ = static_cast<int>(v.size());
        v.push_back(this);
    }
    // Whatever else on the object came first learns of its rect now.
    for (auto& c : gameObject().components()) {
        if (c->isDestroyed()) continue;
        if (auto* g = dynamic_cast<UiGraphic*>(c.get())) g->setRect(this);
        else if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && !group_) group_.reset(cg);
    }
}

void UiRect::onDisable() { unlist(); }

void UiRect::unlist() {
    if (listIndex_ < 0) return;
    auto& v = rects();
    // Erasing keeps the enable order, so the stored index of each later rect must be moved down by
    // one. Enabling or disabling a rect changes this vector and must not happen while it is walked
    // with iterators.
    v.erase(v.begin() + listIndex_);
    for (size_t i = static_cast<size_t>(listIndex_); i < v.size(); ++i) v[i]->listIndex_ = static_cast<int>(i);
    listIndex_ = -1;
}

const std::vector<UiRect*>& UiRect::live() { return rects(); }

uint32_t UiRect::nextStamp() {
    uint32_t& s = stampCounter();
    if (++s == 0) ++s;  // 0 means "never resolved"
    return s;
}

void UiRect::setGroup(CanvasGroup* group) { group_.reset(group); }

void UiRect::resolve(uint32_t stamp) {
    if (stamp_ == stamp) return;
    // Stored before the layout runs, so a second request with the same stamp returns at once, even
    // from within resolveLayout.
    stamp_ = stamp;
    resolveLayout(stamp);
}

void UiRect::refresh() { resolve(nextStamp()); }

void UiRect::applyGroup() {
    CanvasGroup* g = group_.get();
    if (!g || !g->isActiveAndEnabled()) return;
    float a = g->alpha;
    // Group alphas multiply down the tree: 0.5 on the parent and 0.5 here give 0.25. The two flags
    // can only be turned off on the way down, never back on.
    alpha_ *= a < 0.f ? 0.f : (a > 1.f ? 1.f : a);
    interactable_ = interactable_ && g->interactable;
    blocksRaycasts_ = blocksRaycasts_ && g->blocksRaycasts;
}

void UiRect::resolveLayout(uint32_t stamp) {
    GameObject* parentObject = gameObject().parent();
    ObjectHandle parentHandle = parentObject ? parentObject->handle() : ObjectHandle{};
    if (parentHandle != parentHandle_) {
        // Moved to another parent: the transform keeps what setParent left it, and the
        // anchor point is taken afresh from the new parent.
        parentHandle_ = parentHandle;
        parentRect_.reset();
        placed_ = false;
    }
    UiRect* parent = parentRect_.get();
    // Without a cached rect the parent is asked again at each resolve, so a UiRect added to it
    // later is picked up.
    if (!parent && parentObject) {
        parent = parentObject->getComponent<UiRect>();
        parentRect_.reset(parent);
    }

    WorldRect parentRect{};
    if (parent) {
        // The parent must be resolved with the same stamp before its fields are copied, or this
        // rect would be laid out against old values.
        parent->resolve(stamp);
        parentRect = parent->rect_;
        canvas_ = parent->canvas_;
        alpha_ = parent->alpha_;
        interactable_ = parent->interactable_;
        blocksRaycasts_ = parent->blocksRaycasts_;
    } else {
        canvas_.reset();
        alpha_ = 1.f;
        interactable_ = true;
        blocksRaycasts_ = true;
    }
    applyGroup();

    // Example: a parent from (-360, -640) sized 720 x 1280, anchors (0, 0) and (1, 0), sizeDelta
    // (-40, 100) and a centred pivot. The span is (720, 0), the size (680, 100), the anchor point
    // (0, -640), and rect_ runs from (-340, -50) to (340, 50).
    const Vec2 lo = parentRect.min + mul(parentRect.size(), anchorMin);
    const Vec2 hi = parentRect.min + mul(parentRect.size(), anchorMax);
    const Vec2 span = hi - lo;
    const Vec2 size = span + sizeDelta;
    const Vec2 ref = lo + mul(span, pivot);

    Transform& t = transform();
    Vec3 local = t.localPosition();
    if (!placed_) {
        if (pendingAnchored_) {
            local.x = ref.x + pendingAnchored_->x;
            local.y = ref.y + pendingAnchored_->y;
            t.setLocalPosition(local);
            pendingAnchored_.reset();
        }
        // With no value waiting, the first layout leaves the transform where it is and just
        // records the anchor point as the reference for later shifts.
        placed_ = true;
    } else if (ref.x != anchorRef_.x || ref.y != anchorRef_.y) {
        // Only the anchor point's shift is added, which preserves moves made directly on the
        // transform: if it goes from x 360 to 400, an element at 350 lands on 390.
        local.x += ref.x - anchorRef_.x;
        local.y += ref.y - anchorRef_.y;
        t.setLocalPosition(local);
    }
    anchorRef_ = ref;
    rect_ = {-mul(size, pivot), mul(size, Vec2{1.f, 1.f} - pivot)};
}

Vec2 UiRect::anchoredPosition() {
    refresh();
    Vec3 local = transform().localPosition();
    return Vec2{local.x, local.y} - anchorRef_;
}

Vec2 UiRect::tweenAnchoredPosition() const { return const_cast<UiRect*>(this)->anchoredPosition(); }

void UiRect::setAnchoredPosition(Vec2 position) {
    // The anchor point is unknown until the first layout, so the value is held; a later call
    // before that replaces it.
    if (!placed_) {
        pendingAnchored_ = position;
        return;
    }
    refresh();
    Vec3 local = transform().localPosition();
    transform().setLocalPosition({anchorRef_.x + position.x, anchorRef_.y + position.y, local.z});
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
    if (placed_) {
        // Read before the anchors change, because it is measured from the old anchor point; the
        // refresh then supplies the new one.
        Vec2 kept = anchoredPosition();
        anchorMin = min;
        anchorMax = max;
        refresh();
        Vec3 local = transform().localPosition();
        transform().setLocalPosition({anchorRef_.x + kept.x, anchorRef_.y + kept.y, local.z});
        return;
    }
    anchorMin = min;
    anchorMax = max;
}

Vec2 UiRect::size() {
    refresh();
    return rect_.size();
}

void UiRect::setSize(Vec2 wanted) {
    refresh();
    // What the anchors alone contribute: with a resolved width of 680 and a delta of -40 the span
    // is 720, so asking for 600 stores a delta of -120.
    Vec2 span = rect_.size() - sizeDelta;
    sizeDelta = wanted - span;
}

WorldRect UiRect::rect() {
    refresh();
    return rect_;
}

WorldRect UiRect::worldRect() {
    refresh();
    return transformRect(transform().worldMatrix(), rect_);
}

Vec2 UiRect::worldCenter() {
    refresh();
    return transform().worldMatrix().apply(rect_.center());
}

Vec2 UiRect::worldPosition() {
    refresh();
    return transform().position().xy();
}

bool UiRect::containsWorldPoint(Vec2 world) {
    refresh();
    Affine2 m = transform().worldMatrix();
    // A matrix flattened by zero scale cannot be inverted, so such a rect contains no point.
    if (std::fabs(m.determinant()) < 1e-12f) return false;
    return rect_.contains(m.inverse().apply(world));
}

Canvas* UiRect::canvas() {
    refresh();
    return canvas_.get();
}

Canvas* UiRect::resolvedCanvas() const { return canvas_.get(); }

float UiRect::groupAlpha() {
    refresh();
    return alpha_;
}

bool UiRect::groupInteractable() {
    refresh();
    return interactable_;
}

bool UiRect::groupBlocksRaycasts() {
    refresh();
    return blocksRaycasts_;
}

void UiRect::describe(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("sizeDelta", &UiRect::sizeDelta)
        .property("anchoredPosition", &UiRect::setAnchoredPosition);
}

}  // namespace engine
