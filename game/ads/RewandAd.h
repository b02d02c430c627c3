#pragma once
#include <optional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/platform/LocalAdNetwork.h"

namespace game {

// The rewarded video: load() asks for one and shows it once it has loaded; the outcome is
// raised on the event bus: "RewandSuccess" ("") when it was watched to the end,
// "RewandFail" with "Fail to load ads" when none could be loaded, and "RewandFail" with ""
// whenever the video is closed (also after a success).
//
// The network's rewarded video is one object for the whole process with one set of
// notices, attached when it is first made: pressing load() again, or a new RewandAd after
// the main scene is loaded again, never makes an outcome raise its event twice.
class RewandAd : public engine::Component {
public:
    std::optional<engine::LocalAdNetwork::AdId> rewardBasedVideo;

    void load();
    // Hides the scene's "btnX2" and shows the video when it has loaded.
    void onShow();

    void onDestroy() override;

    static void describe(engine::TypeBuilder<RewandAd>& t);

    // The process's rewarded-video object on the current network, made with its notices
    // on first use (and again if the network changed or the object went).
    static engine::LocalAdNetwork::AdId sharedVideo(engine::LocalAdNetwork& network);
};

}  // namespace game
