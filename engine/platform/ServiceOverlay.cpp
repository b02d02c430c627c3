/*
 * Draws the advert banner, the full-screen advert and the leaderboard sheet as UI objects that
 * mirror the state of the ad network and the leaderboard. On each phase call three sync steps
 * compare what should be shown with the object behind a stored handle, then create or destroy to
 * match. Close buttons only change the service's state; the next sync removes the objects. Nothing
 * here decides when an advert or a board appears.
 */
#include "engine/platform/ServiceOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// The default anchors put both corners at the parent's centre, so position is an offset from
// there. Callers pass other anchors to pin an element to an edge or corner, or to stretch it.
UiRect& rectOf(GameObject& o, Vec2 size, Vec2 position, Vec2 anchorMin = {0.5f, 0.5f},
               Vec2 anchorMax = {0.5f, 0.5f}) {
    UiRect& r = o.addComponent<UiRect>();
    r.setAnchors(anchorMin, anchorMax);
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return r;
}

GameObject& overlayRoot(Runtime& rt, const char* name) {
    GameObject& root = rt.createObject(name);
    // The services outlive a scene change, so their overlays must as well.
    root.keepAcrossScenes();
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = ServiceOverlay::kSortingOrder;
    return root;
}

GameObject& panel(Runtime& rt, GameObject& parent, const char* name, Vec2 size, Vec2 pos, Color color,
                  const char* sprite = nullptr, Vec2 amin = {0.5f, 0.5f}, Vec2 amax = {0.5f, 0.5f}) {
    GameObject& o = rt.createObject(name, &parent);
    rectOf(o, size, pos, amin, amax);
    UiImage& image = o.addComponent<UiImage>();
    image.color = color;
    if (sprite) image.setSprite(sprite);
    return o;
}

UiText& label(Runtime& rt, GameObject& parent, const char* name, const std::string& text, int size, Vec2 box,
              Vec2 pos, Color color = Color::white()) {
    GameObject& o = rt.createObject(name, &parent);
    rectOf(o, box, pos);
    UiText& t = o.addComponent<UiText>();
    t.fontSize = size;
    t.color = color;
    t.setText(text);
    return t;
}

}  // namespace

GameObject* ServiceOverlay::advertOverlay(Runtime& runtime) const { return runtime.get(advert_); }
GameObject* ServiceOverlay::leaderboardOverlay(Runtime& runtime) const { return runtime.get(board_); }

void ServiceOverlay::onPhase(FramePhase, Runtime& runtime) {
    syncBanner(runtime);
    syncAdvert(runtime);
    syncLeaderboard(runtime);
}

void ServiceOverlay::syncBanner(Runtime& rt) {
    LocalAdNetwork* network = LocalAdNetwork::current();
    // The null test comes first, so the network is used below only when it exists.
    bool shown = network && network->visibleBanner();
    GameObject* banner = rt.get(banner_);
    if (shown && !banner) {
        GameObject& root = overlayRoot(rt, "_Advert Banner");
        bool test = network->isTestUnit(network->unitOf(*network->visibleBanner()));
        // Anchored along the parent's bottom edge from left to right: the width delta of 0 adds
        // nothing to the full width, and an offset of 50 is half the height of 100.
        GameObject& strip = panel(rt, root, "Strip", {0, 100}, {0, 50}, {0.1f, 0.1f, 0.14f, 0.92f}, nullptr,
                                  {0, 0}, {1, 0});
        label(rt, strip, "Text", test ? "Test Ad: banner" : "Advertisement", 28, {700, 90}, {0, 0},
              {0.85f, 0.85f, 0.9f, 1});
        banner_ = root.handle();
    } else if (!shown && banner) {
        rt.destroy(*banner);
        banner_ = {};
    }
}

void ServiceOverlay::syncAdvert(Runtime& rt) {
    LocalAdNetwork* network = LocalAdNetwork::current();
    std::optional<LocalAdNetwork::AdId> showing = network ? network->showingOverlay() : std::nullopt;
    GameObject* overlay = rt.get(advert_);
    // The overlay goes when its advert is over, but also when a different one is now showing, as
    // title, test mark and close button belong to one id. Clearing the local pointer lets the code
    // below build the replacement in the same call.
    if (overlay && (!showing || *showing != advertId_)) {
        rt.destroy(*overlay);
        advert_ = {};
        overlay = nullptr;
    }
    if (!showing) return;
    const LocalAdNetwork::AdId id = *showing;
    if (!overlay) {
        GameObject& root = overlayRoot(rt, "_Advert Overlay");
        GameObject& dim = panel(rt, root, "Screen", {0, 0}, {0, 0}, {0.05f, 0.06f, 0.1f, 0.97f}, nullptr, {0, 0},
                                {1, 1});
        bool video = network->formatOf(id) == AdFormat::RewardedVideo;
        bool test = network->isTestUnit(network->unitOf(id));
        label(rt, dim, "Title", std::string(test ? "Test Ad: " : "") + (video ? "Rewarded video" : "Advertisement"),
              48, {640, 80}, {0, 200});
        // Created empty; the end of this function fills it in the same call and refreshes it on
        // later ones.
        label(rt, dim, "Countdown", "", 40, {640, 70}, {0, 60}, {1.f, 0.85f, 0.3f, 1});
        GameObject& close = panel(rt, dim, "Close", {96, 96}, {-70, -70}, Color::white(), "sprites/icon_close",
                                  {1, 1}, {1, 1});
        // The id is captured by value because the click comes long after this function has
        // returned. The network is looked up again at that time, since it may be gone by then.
        close.addComponent<UiButton>().addClickListener([id] {
            if (LocalAdNetwork* n = LocalAdNetwork::current()) n->close(id);
        });
        advert_ = root.handle();
        advertId_ = id;
        overlay = &root;
    }
    if (GameObject* countdown = overlay->find("Screen/Countdown")) {
        float left = network->videoSecondsLeft(id);
        // Rounding up keeps the count from reaching 0 early: 4.2 seconds left reads "Reward in 5
        // s" and 0.3 reads "1 s". At 0 the text changes to the earned message; other formats leave
        // it blank.
        std::string text = network->formatOf(id) != AdFormat::RewardedVideo ? ""
                           : left > 0.f ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                        : "Reward earned";
        countdown->getComponent<UiText>()->setText(text);
    }
}

void ServiceOverlay::syncLeaderboard(Runtime& rt) {
    LocalLeaderboard& boards = LocalLeaderboard::instance();
    GameObject* overlay = rt.get(board_);
    if (!boards.shownBoard()) {
        if (overlay) rt.destroy(*overlay);
        board_ = {};
        return;
    }
    // The sheet is filled once, when it opens; scores reported while it is open appear after it is
    // closed and opened again.
    if (overlay) return;
    GameObject& root = overlayRoot(rt, "_Leaderboard Overlay");
    GameObject& dim = panel(rt, root, "Screen", {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, nullptr, {0, 0}, {1, 1});
    GameObject& sheet = panel(rt, dim, "Panel", {620, 760}, {0, 0}, Color::white(), "sprites/panel_dialog");
    const std::string& only = *boards.shownBoard();
    label(rt, sheet, "Title", only.empty() ? "Leaderboards" : "Leaderboard", 46, {560, 70}, {0, 320},
          {0.13f, 0.17f, 0.25f, 1});
    std::string lines;
    // Walking the reports lists boards in the order of their first accepted score, while the
    // number comes from best(). Accepted reports of 50 and then 30 for "level1" give one line,
    // "level1: 50". Refused reports are skipped, and so are other boards when a single one was
    // asked for.
    for (const auto& report : boards.reports()) {
        if (!report.accepted || (!only.empty() && report.board != only)) continue;
        // A board that already has its line is not listed again for its later reports.
        if (lines.find(report.board + ":") != std::string::npos) continue;
        lines += report.board + ": " + std::to_string(boards.best(report.board).value_or(0)) + "\n";
    }
    // Tells a player who is signed in but has no scores to list from one who is signed out.
    if (lines.empty()) lines = boards.isSignedIn() ? "No scores yet" : "Not signed in";
    label(rt, sheet, "Scores", lines, 34, {540, 520}, {0, -20}, {0.13f, 0.17f, 0.25f, 1});
    GameObject& close = panel(rt, sheet, "Close", {84, 84}, {-40, -40}, Color::white(), "sprites/icon_close",
                              {1, 1}, {1, 1});
    // Clears only the request; the next sync sees no shown board and destroys the sheet, so the
    // button is not deleted inside its own click.
    close.addComponent<UiButton>().addClickListener([] { LocalLeaderboard::instance().closeOverlay(); });
    board_ = root.handle();
}

}  // namespace engine
