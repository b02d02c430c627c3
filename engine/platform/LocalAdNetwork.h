#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/platform/AdFormat.h"
#include "engine/platform/AdNotices.h"

namespace engine {

// The advertising network of this build: no servers, no tracking. Adverts "load" after a
// short wait of real time, show as overlays drawn by the UI layer, and report through
// their notices on the main thread, in the frame update. Tests steer it: loads can fail,
// a video can be closed early, and units named as test units are marked as such.
class LocalAdNetwork : public FrameSystem {
public:
    // One advert object of the network (a banner view, an interstitial, a rewarded video).
    using AdId = int;
    enum class AdState { Idle, Loading, Loaded, FailedToLoad, Showing, Closed, Destroyed };

    struct Settings {
        float loadSeconds = 0.5f;        // from a load request to its outcome
        bool failLoads = false;          // every load fails ("no fill")
        float videoSeconds = 5.f;        // a rewarded video's countdown
        bool closeVideoWhenWatched = false;  // headless: close by itself after the reward
    };

    LocalAdNetwork();
    ~LocalAdNetwork() override;

    // The network all adverts of the process use; null until one is registered.
    static LocalAdNetwork* current();

    void initialize(const std::string& applicationId);
    bool initialized() const { return !applicationId_.empty(); }
    void setTestUnits(std::vector<std::string> unitIds) { testUnits_ = std::move(unitIds); }
    bool isTestUnit(const std::string& unitId) const;
    Settings& settings() { return settings_; }

    AdId create(AdFormat format, const std::string& unitId, AdNotices notices = {});
    void setNotices(AdId id, AdNotices notices);
    // Starts a load; its outcome comes as loaded or failedToLoad after loadSeconds.
    void load(AdId id);
    // Shows a loaded interstitial or video (opening notice); a banner shows or hides.
    bool show(AdId id);
    void hide(AdId id);
    void destroy(AdId id);
    // The player closes the overlay: before a video's end that earns no reward.
    void close(AdId id);

    AdState state(AdId id) const;
    bool isLoaded(AdId id) const { return state(id) == AdState::Loaded; }
    bool isVisible(AdId id) const;
    // Seconds left of a showing video's countdown (0 when watched or not showing).
    float videoSecondsLeft(AdId id) const;
    // What is on screen now, for the overlay drawer and the report.
    std::optional<AdId> showingOverlay() const;
    std::optional<AdId> visibleBanner() const;
    std::string unitOf(AdId id) const;
    AdFormat formatOf(AdId id) const;

    // Every load request made, for tests: (unit id, format).
    struct LoadRecord {
        std::string unitId;
        AdFormat format;
    };
    const std::vector<LoadRecord>& loads() const { return loads_; }

    void onPhase(FramePhase phase, Runtime& runtime) override;
    // The same as one frame of unscaled seconds (tests without a runtime).
    void advance(float seconds);

private:
    struct Ad;
    Ad* find(AdId id);
    const Ad* find(AdId id) const;

    std::string applicationId_;
    std::vector<std::string> testUnits_;
    Settings settings_;
    std::vector<std::unique_ptr<Ad>> ads_;
    std::vector<LoadRecord> loads_;
    AdId nextId_ = 1;
};

}  // namespace engine
