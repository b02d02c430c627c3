#pragma once
#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdFormat.h"
#include "engine/platform/LocalAdNetwork.h"

namespace game {

// The banner at the bottom of the screen: a single instance that makes its own object
// ("_Ad Manager") on first use and keeps it across scene loads. A banner that loaded is
// only shown again later; one that fails to load is asked for once more.
class AdManager : public engine::Component {
public:
    // Configuration (AdSettings); Const::isDebug picks the test units.
    static inline std::string AppID = "ricochet-local-app";
    static inline std::string BannerID = "ricochet-banner";
    static inline std::string PopupID = "ricochet-interstitial";
    static inline std::string RewandID = "ricochet-rewarded";
    static inline std::string BannerID_Test = "test-banner";
    static inline std::string PopupID_Test = "test-interstitial";
    static inline std::string RewandID_Test = "test-rewarded";

    // The network's request carries nothing of ours: one default request, built once.
    struct AdRequest {};

    std::optional<AdRequest> request;
    std::optional<engine::LocalAdNetwork::AdId> _bannerView;
    bool _bannerRequested = false;
    bool _isLocked = false;
    bool _tryReloadAd = false;
    std::optional<engine::LocalAdNetwork::AdId> rewardBasedVideo;  // held, not used here

    // The instance; made (with its object) when there is none. Null without a runtime.
    static AdManager* Instance();
    // Initialises the network with AppID and tells it the test units.
    static void init();

    void showBanner(engine::BannerPosition pos);
    void RequestBanner(engine::BannerPosition pos);
    void hideBanner();
    void destroyBanner();
    static float DeviceDiagonalSizeInInches();

    // The unit of a format for this build (test units when debugging).
    static const std::string& unitFor(engine::AdFormat format);

    void onCreate() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<AdManager>&) {}

private:
    void reloadAds(engine::BannerPosition pos);
    static engine::Ref<AdManager> instance_;
};

}  // namespace game
