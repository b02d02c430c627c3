/*
 * Drives InputSystem inside a real Runtime and checks what a component sees of it in each frame.
 * Input enters as a parsed script, as queued SDL events or through pressBack, and rt.frame turns
 * it into touch phases, back presses and pause notices. The Watcher component writes one string
 * per frame and one flag per pause notice into vectors held by the fixture, and the tests compare
 * these with the expected sequence. Between frames the tests also query the system directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Notes what a component sees of the input during its frame update.
struct Watcher : Component {
    // The fixture sets these pointers after the component is created and before the first frame.
    // The first two are used unchecked in update, while pauses may stay null.
    InputSystem* input = nullptr;
    std::vector<std::string>* seen = nullptr;
    std::vector<bool>* pauses = nullptr;
    void update() override {
        std::string s = input->touchCount() ? touchPhaseName(input->touch(0).phase) : "-";
        // Appended to the phase, so a back press without a finger down reads "-+back".
        if (input->backKeyDown()) s += "+back";
        seen->push_back(s);
    }
    void onAppPause(bool paused) override {
        if (pauses) pauses->push_back(paused);
    }
};

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        Log::setEcho(false);
        Log::clear();
        input = &rt.addSystem<InputSystem>({FramePhase::Input});
        auto& w = rt.createObject("Watcher").addComponent<Watcher>();
        w.input = input;
        w.seen = &seen;
        w.pauses = &pauses;
    }
    ~InputSystemTest() override { Log::setEcho(true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.f / 60.f);
    }

    Runtime rt;
    // Created inside rt by addSystem; the fixture keeps just a pointer to it.
    InputSystem* input = nullptr;
    std::vector<std::string> seen;
    std::vector<bool> pauses;
};

TEST_F(InputSystemTest, ScriptedTouchesPlayWithTheirPhasesInWorldUnits) {
    auto script = ScriptedInput::parse(
        "# drag and release\n"
        "2 down 1 2\n"
        "4 move 1.5 2\n"
        "6 up 1.5 2\n"
        "7 back\n");
    ASSERT_EQ(script.steps().size(), 4u);
    std::vector<Vec2> screens;
    // Stands in for a camera with 100 pixels per unit and y turned downwards: world (1, 2) becomes
    // (100, 500 - 200) = (100, 300).
    input->setScript(script, [&](Vec2 w) {
        Vec2 s{w.x * 100.f, 500.f - w.y * 100.f};
        screens.push_back(s);
        return s;
    });
    frames(8);
    // Script frames count from 1, so "2 down" fills the second entry. Frames 3 and 5 have no step
    // and the resting finger reads stationary; by frame 7 the touch is gone and just the back
    // press shows.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "began", "stationary", "moved", "stationary", "ended", "-+back", "-"}));
    EXPECT_EQ(screens.front(), Vec2(100.f, 300.f));
    EXPECT_TRUE(input->scriptFinished());
}

TEST_F(InputSystemTest, ScriptLinesThatCannotBeReadAreNamedAndSkipped) {
    auto script = ScriptedInput::parse(
        "3 down 0 0\n"
        "0 down 1 1\n"
        "x up 1 1\n"
        "4 jump 1 1\n"
        "5 up 1\n"
        "6 up 1 nan\n"
        "7 back 1 2\n"
        "\n"
        "1 move 2 2\n",
        "touches.txt");
    ASSERT_EQ(script.steps().size(), 2u);
    EXPECT_EQ(script.steps()[0].frame, 1);  // played in frame order
    EXPECT_EQ(script.steps()[1].line, 1);
    for (int line : {2, 3, 4, 5, 6, 7})
        EXPECT_NE(Log::lines().end(), std::find_if(Log::lines().begin(), Log::lines().end(), [&](const std::string& l) {
                      return l.rfind("touches.txt line " + std::to_string(line) + ":", 0) == 0;
                  }))
            << line;
    EXPECT_EQ(Log::lines().size(), 6u);
}

TEST_F(InputSystemTest, ScriptFilesAreReadWithACap) {
    testsupport::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir.path() / "s.txt") << "1 down 0 0\n2 up 0 0\n";
    auto ok = ScriptedInput::load((dir.path() / "s.txt").string());
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->lastFrame(), 2);
    EXPECT_FALSE(ScriptedInput::load((dir.path() / "none.txt").string()));
    EXPECT_TRUE(Log::contains("cannot read the input script " + (dir.path() / "none.txt").string()));
}

TEST_F(InputSystemTest, BackKeyHoldsOneFrameAndCanBeTaken) {
    // Escape on a keyboard acts as the back key.
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    input->queueEvent(esc);
    SDL_Event repeat = esc;
    repeat.key.repeat = 1;
    input->queueEvent(repeat);  // a held key repeats: not another press
    frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"-+back", "-"}));
    // The first listener takes the press: whoever looks after it in that frame (a dialog
    // the press just opened) sees nothing.
    input->pressBack();
    // The press queued above becomes visible with this frame.
    rt.frame(1.f / 60.f);
    EXPECT_TRUE(input->backKeyDown());
    input->consumeBackKey();
    EXPECT_FALSE(input->backKeyDown());
    // A press that was taken must not come back in the next frame.
    rt.frame(1.f / 60.f);
    EXPECT_FALSE(input->backKeyDown());
}

TEST_F(InputSystemTest, MouseIsTheFirstTouch) {
    // SDL_Event is a union, so just the member that belongs to the type is filled in; writing both
    // would overwrite one with the other.
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input->queueEvent(e);
    };
    mouse(SDL_MOUSEMOTION, 5, 5);
    rt.frame(1.f / 60.f);
    // Movement with no button held updates the pointer position but makes no touch, which is why
    // the first entry in seen is "-".
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_EQ(input->pointerPosition(), Vec2(5.f, 5.f));
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    rt.frame(1.f / 60.f);
    EXPECT_TRUE(input->pointerWentDown());
    EXPECT_EQ(input->touch(0).position, Vec2(10.f, 20.f));
    mouse(SDL_MOUSEMOTION, 30, 20);
    rt.frame(1.f / 60.f);
    EXPECT_EQ(input->touch(0).deltaPosition, Vec2(20.f, 0.f));
    EXPECT_TRUE(input->pointerHeld());
    mouse(SDL_MOUSEBUTTONUP, 30, 20);
    rt.frame(1.f / 60.f);
    EXPECT_TRUE(input->pointerWentUp());
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "began", "moved", "ended"}));
    EXPECT_EQ(input->touch(1).phase, TouchPhase::Canceled);  // there is no second finger
}

TEST_F(InputSystemTest, FocusAndMinimiseBecomePauseAndResume) {
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        input->queueEvent(e);
    };
    // The start-up notice has to arrive before the list is cleared, or it would be counted with
    // the ones below.
    frames(2);
    pauses.clear();  // the start-up "not paused" notice
    // Puts a finger down first, so that losing the focus has a touch to cancel.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    input->queueEvent(down);
    rt.frame(1.f / 60.f);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);  // still paused: no second notice
    rt.frame(1.f / 60.f);
    EXPECT_TRUE(input->appPaused());
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(seen.back(), "canceled");  // a finger held when the app went away
    rt.frame(1.f / 60.f);
    EXPECT_EQ(seen.back(), "-");
    window(SDL_WINDOWEVENT_RESTORED);
    rt.frame(1.f / 60.f);
    // Lost focus and minimising are separate grounds for a pause, and both must end before the app
    // resumes.
    EXPECT_TRUE(input->appPaused());  // restored but not focused yet
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    rt.frame(1.f / 60.f);
    EXPECT_FALSE(input->appPaused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Lost and regained between two frames: paused, then resumed, in order.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    rt.frame(1.f / 60.f);
    // Both notices come out of a single frame. Looking at just the final state would miss the
    // interruption.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input->queueEvent(quit);
    // The request is visible as soon as the event is queued, with no frame in between.
    EXPECT_TRUE(input->quitRequested());
}

}  // namespace
