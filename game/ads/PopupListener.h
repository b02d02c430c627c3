#pragma once

namespace game {

// Told what happens to the interstitial it was shown with.
class PopupListener {
public:
    virtual ~PopupListener() = default;
    virtual void OnAdLoaded() {}
    virtual void OnAdOpening() {}
    virtual void OnAdFailedToLoad() {}
    virtual void OnAdClosed() {}
    virtual void OnAdLeavingApplication() {}
};

}  // namespace game
