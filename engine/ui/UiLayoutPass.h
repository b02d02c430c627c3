#pragma once

namespace engine {

class Runtime;

// One layout pass over the UI of a runtime: the canvases take the camera's view, the
// layout groups place their children (the deepest first, so fitted sizes are known
// before a parent places them), then every live rect resolves once and every graphic
// takes its canvas's sorting. Cheap when nothing changed: a rect whose anchor point
// stays put leaves its transform alone.
class UiLayoutPass {
public:
    static void run(Runtime& runtime);
};

}  // namespace engine
