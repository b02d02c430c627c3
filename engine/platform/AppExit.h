#pragma once

namespace engine {

// The app's own request to close (a "quit" answer in a dialog). The frame loop of the
// executable reads it after each frame and stops; the request is process-wide and stays
// set until cleared (tests).
class AppExit {
public:
    static void request();
    static bool requested();
    static void clear();
};

}  // namespace engine
