/*
 * Covers two small pieces: the dialog shown when the levels run out, and a viewer that steps
 * through a list of effect templates. Both need templates to instantiate, so effect() builds tiny
 * ones in memory and no effect assets are loaded. Results are read from the object tree, either as
 * root objects counted by name or as the children of a chosen root. Removals show only after a
 * frame has run, so the tests advance time before looking for them.
 */
#include <gtest/gtest.h>

#include "game/results/DialogEndLevel.h"
#include "game/results/EpicVictoryEffects.h"
#include "tests/game/results/ResultsFixture.h"

using namespace game;

namespace {

class EndLevelAndEffectsTest : public resultstest::ResultsScene {
protected:
    // A template made in memory, named after what it is.
    engine::TemplateRef effect(const std::string& name) {
        std::vector<std::string> errors;
        // The name goes into the JSON text unescaped, so it must not contain quotes or
        // backslashes.
        auto def = library.parse(name, name + ".json", R"({"name": ")" + name + R"("})", errors);
        // EXPECT is used because googletest's ASSERT macros only work in functions that return
        // void.
        EXPECT_TRUE(def && errors.empty());
        return {name, def};
    }
    // Counts root objects whose name begins with the prefix, so text after the template's name
    // does not matter. Children are not searched, and handles that no longer resolve are skipped.
    int objectsNamed(const std::string& prefix) {
        int n = 0;
        for (engine::ObjectHandle h : runtime.roots())
            if (engine::GameObject* o = runtime.get(h); o && o->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

TEST_F(EndLevelAndEffectsTest, ClosingTheEndOfLevelsGoesBackWithConfettiAndCloses) {
    menu->ConffetiEffect = effect("Confetti");
    engine::GameObject* d = open("Ovenbird/DialogEndLevel");
    ASSERT_TRUE(d);
    levels->levelname = "c_2";
    frames(2);
    engine::GameObject* close = d->find("Panel/Close");
    ASSERT_TRUE(close);
    close->getComponent<engine::UiButton>()->click();
    EXPECT_EQ(levels->levelname, "-1");
    EXPECT_EQ(objectsNamed("Confetti"), 1);
    // The handle is kept because d dangles once the dialog is destroyed, whereas a handle can
    // still be looked up and then gives null.
    engine::ObjectHandle h = d->handle();
    seconds(0.4f);  // it fades out and goes
    EXPECT_FALSE(runtime.get(h));

    // Its OK button does the same.
    d = open("Ovenbird/DialogEndLevel");
    levels->levelname = "c_1";
    frames(2);
    d->find("Panel/ButtonOk")->getComponent<engine::UiButton>()->click();
    EXPECT_EQ(levels->levelname, "-1");
    // The confetti of the first close is still alive, so the second one makes two.
    EXPECT_EQ(objectsNamed("Confetti"), 2);
}

// Each step: the operation, then the index and the one effect shown under the root.
TEST_F(EndLevelAndEffectsTest, TheVictoryEffectViewerStepsThroughItsList) {
    engine::GameObject& root = runtime.createObject("Root");
    // The root is moved and turned so that the zero position and rotation expected of each effect
    // cannot simply match the root's own.
    root.transform().setPosition({4.f, -3.f, 0.f});
    root.transform().setRotationZ(30.f);
    engine::GameObject& viewer = runtime.createObject("Viewer");
    // Kept inactive until root and list are set, because the viewer shows its first effect as soon
    // as it becomes active.
    viewer.setActive(false);
    auto& v = viewer.addComponent<EpicVictoryEffects>();
    v.root = root.handle();
    v.list = {effect("A"), effect("B"), effect("C")};
    viewer.setActive(true);  // first active: shows the first one

    // Runs one frame and names the single effect under the root by its first letter, which is why
    // the templates have one-letter names. Any other number of children comes back as text such as
    // "<0 shown>", which a step can expect and a failure can print.
    auto shownName = [&]() -> std::string {
        frames(1);  // removals take effect at the frame's end
        if (root.childCount() != 1) return "<" + std::to_string(root.childCount()) + " shown>";
        engine::GameObject* e = root.child(0);
        EXPECT_NEAR(e->transform().position().x, 0.f, 1e-4f);
        EXPECT_NEAR(e->transform().position().y, 0.f, 1e-4f);
        EXPECT_NEAR(e->transform().rotationZ(), 0.f, 1e-3f);
        return e->name().substr(0, 1);
    };
    EXPECT_EQ(shownName(), "A");
    struct Step {
        void (EpicVictoryEffects::*op)();
        int index;
        const char* shown;
    };
    const Step steps[] = {
        {&EpicVictoryEffects::back, 0, "A"},  // nothing before the first
        {&EpicVictoryEffects::next, 1, "B"},
        {&EpicVictoryEffects::next, 2, "C"},
        {&EpicVictoryEffects::next, 2, "C"},  // nothing after the last
        {&EpicVictoryEffects::re, 2, "C"},
        {&EpicVictoryEffects::back, 1, "B"},
        {&EpicVictoryEffects::Clear, 1, "<0 shown>"},
        {&EpicVictoryEffects::re, 1, "B"},
    };
    for (const Step& s : steps) {
        // Taken before the operation, as the old effect may be gone afterwards. After Clear there
        // is no child, so the empty handle is used.
        engine::ObjectHandle before = root.childCount() ? root.child(0)->handle() : engine::ObjectHandle{};
        (v.*s.op)();
        EXPECT_EQ(v.index, s.index);
        EXPECT_EQ(shownName(), s.shown);
        // Must follow shownName(), whose frame carries out the removal. The index and name stay
        // the same after re, so only the dead old handle shows that the effect was made anew.
        if (s.op == &EpicVictoryEffects::re) {
            EXPECT_FALSE(runtime.get(before));  // a fresh copy
        }
    }
}

}  // namespace
