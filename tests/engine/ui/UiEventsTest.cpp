/*
 * Drives a UiScene with scripted pointer input and back key presses, and checks who hears each one
 * and in which frame. Probe components and click listeners append to one shared journal, where
 * most entries end in "@" and the frame number, so one comparison checks order and timing
 * together. A typical test builds its objects, runs a frame, clears the journal, sends input, runs
 * more frames and compares. Frame numbers in the expected journals depend on how many frames ran
 * before, so an extra frame shifts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/ui/BackKeyListener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiComponentTypes.h"
#include "engine/ui/UiPointerListener.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Reads the frame count at the moment of the call, so an "up" heard in frame 4 becomes "up@4".
std::string at(const Runtime& rt, const std::string& what) { return what + "@" + std::to_string(rt.time().frameCount); }

// Notes the pointer notices its object gets.
struct PointerProbe : Component, UiPointerListener {
    // Used without a null check, so it must be set before the first pointer notice arrives.
    Journal* journal = nullptr;
    void onPointerDown(const UiPointerEvent&) override { journal->push_back(at(runtime(), "down")); }
    void onPointerUp(const UiPointerEvent&) override { journal->push_back(at(runtime(), "up")); }
    void onPointerClick(const UiPointerEvent&) override { journal->push_back(at(runtime(), "click")); }
};

// Notes each frame update, and the back key if it sees one.
struct UpdateProbe : Component {
    // Must be set before the object's first update, which writes through it unchecked.
    Journal* journal = nullptr;
    std::string name = "update";
    void update() override {
        journal->push_back(at(runtime(), name));
        // Adds a second entry only if the press is still there in the update phase, which shows
        // whether a listener took it earlier in the frame.
        if (InputSystem::of(runtime())->backKeyDown()) journal->push_back(at(runtime(), name + " saw back"));
    }
};

class UiEventsTest : public ::testing::Test {
protected:
    // Finds the object again by name after scene.image has made it, so a test should give each
    // button its own name. The listener copies the name and writes to the fixture's journal, for
    // instance "Play clicked@4".
    UiButton& button(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size = {200.f, 100.f}) {
        scene.image(name, parent, pos, size);
        auto& b = scene.rt.find(name)->addComponent<UiButton>();
        b.addClickListener([this, name] { journal.push_back(at(scene.rt, name + " clicked")); });
        return b;
    }
    Vec2 centerOf(const std::string& name) { return scene.rt.find(name)->getComponent<UiRect>()->worldCenter(); }

    uitest::UiScene scene;
    Journal journal;
};

TEST_F(UiEventsTest, ClickGetsDownUpAndClickInOrderBeforeThatFramesUpdates) {
    auto& b = button("Play", nullptr, {0.f, -200.f});
    b.gameObject().addComponent<PointerProbe>().journal = &journal;
    scene.rt.createObject("Watcher").addComponent<UpdateProbe>().journal = &journal;
    // Uses up frame 1, so the script below can start at frame 2; the clear then drops the
    // watcher's "update@1".
    scene.frames(1);
    journal.clear();

    Vec2 p = centerOf("Play");
    // Script lines carry absolute frame numbers. The finger goes down in frame 2 and up in frame
    // 4, so frame 3 is a plain hold that must add nothing but the update.
    scene.script("2 down " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n4 up " + std::to_string(p.x) +
                 " " + std::to_string(p.y) + "\n");
    // Runs frames 2 to 5, one past the release, to show that no late notice follows.
    scene.frames(4);
    // The button comes before the probe on the object, so its click listener runs first.
    EXPECT_EQ(journal, (Journal{"down@2", "update@2", "update@3", "up@4", "Play clicked@4", "click@4", "update@4",
                                "update@5"}));
}

TEST_F(UiEventsTest, ButtonsThatAreNotInteractableIgnoreClicks) {
    struct Case {
        const char* what;
        bool buttonInteractable;
        bool groupInteractable;
        bool clicks;
    };
    // Either switch alone is enough to stop clicks, so the button's own flag and the group's flag
    // are turned off one at a time.
    const Case cases[] = {
        {"interactable", true, true, true},
        {"button switched off", false, true, false},
        {"group above switched off", true, false, false},
    };
    GameObject& panel = scene.element("Panel", nullptr, {0.f, 0.f}, {600.f, 600.f});
    auto& group = panel.addComponent<CanvasGroup>();
    auto& b = button("Ok", &panel, {0.f, 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        b.interactable = c.buttonInteractable;
        group.interactable = c.groupInteractable;
        // clickAt takes its frame numbers from the current frame count, so it can be repeated for
        // each case in the same scene.
        scene.clickAt(centerOf("Ok"));
        EXPECT_EQ(!journal.empty(), c.clicks);
        EXPECT_EQ(b.isInteractable(), c.clicks);
        // Code clicks obey the same switch.
        journal.clear();
        b.click();
        EXPECT_EQ(!journal.empty(), c.clicks);
    }
}

TEST_F(UiEventsTest, ThePressGoesToTheTopmostTargetAndBubblesUpToItsButton) {
    // Below covers x from -100 to 100 and Above from -50 to 150, so they overlap between -50 and
    // 100. The caption, a child of Below, covers -90 to -50 and has no button of its own.
    button("Below", nullptr, {0.f, 0.f});
    button("Above", nullptr, {50.f, 0.f});  // a later sibling: drawn over Below where they meet
    auto& caption = scene.element("Caption", scene.rt.find("Below"), {-70.f, 0.f}, {40.f, 40.f}).addComponent<UiText>();
    caption.setText("Go");
    scene.frames(1);

    struct Case {
        const char* what;
        Vec2 canvasPoint;
        const char* expected;  // "" for no click
    };
    // The points follow from those spans: -95 lies left of the caption and of Above, 0 is inside
    // both buttons, 140 is past Below's right edge, and -70 hits the caption but not Above.
    const Case cases[] = {
        {"only Below there", {-95.f, 0.f}, "Below clicked"},
        {"both there: the later sibling", {0.f, 0.f}, "Above clicked"},
        {"only Above there", {140.f, 0.f}, "Above clicked"},
        {"the caption passes the press to its button", {-70.f, 0.f}, "Below clicked"},
        {"nothing there", {0.f, 400.f}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        scene.clickAt(scene.canvas->canvasToWorld(c.canvasPoint));
        // An empty string has the terminator as its first character, so this is false for the "no
        // click" case.
        if (*c.expected) {
            ASSERT_EQ(journal.size(), 1u);
            // Cuts the entry at "@", because each case clicks in a later frame and only the
            // button's name matters here.
            EXPECT_EQ(journal[0].substr(0, journal[0].find('@')), c.expected);
        } else {
            EXPECT_TRUE(journal.empty());
        }
    }

    // A full-screen backdrop on top eats presses: nothing underneath clicks, until it lets
    // them through (no raycast target, or a canvas group that does not block).
    auto& backdrop = scene.image("Backdrop", nullptr, {0.f, 0.f}, {720.f, 1280.f}, Color{0.f, 0.f, 0.f, 0.5f});
    // Its default settings must block for the next click to be swallowed; the test changes only
    // blocksRaycasts afterwards.
    auto& group = backdrop.gameObject().addComponent<CanvasGroup>();
    journal.clear();
    scene.clickAt(scene.canvas->canvasToWorld({140.f, 0.f}));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene.ui->pressedObject(), ObjectHandle{});
    // The two ways of letting presses through are tried separately: first the group stops
    // blocking, then it blocks again while the image is no longer a target. Each click reaches
    // Above once, which makes the two entries checked at the end.
    group.blocksRaycasts = false;
    scene.clickAt(scene.canvas->canvasToWorld({140.f, 0.f}));
    backdrop.raycastTarget = false;
    group.blocksRaycasts = true;
    scene.clickAt(scene.canvas->canvasToWorld({140.f, 0.f}));
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(UiEventsTest, ReleasingElsewhereSendsUpButNoClick) {
    auto& b = button("Ok", nullptr, {0.f, 0.f});
    b.gameObject().addComponent<PointerProbe>().journal = &journal;
    scene.frames(1);
    Vec2 on = centerOf("Ok"), off = scene.canvas->canvasToWorld({0.f, 500.f});
    // One frame has run, so f is 2: down in frame 2, move off the button in frame 3, up in frame
    // 4.
    long long f = scene.rt.time().frameCount + 1;
    scene.script(std::to_string(f) + " down " + std::to_string(on.x) + " " + std::to_string(on.y) + "\n" +
                 std::to_string(f + 1) + " move " + std::to_string(off.x) + " " + std::to_string(off.y) + "\n" +
                 std::to_string(f + 2) + " up " + std::to_string(off.x) + " " + std::to_string(off.y) + "\n");
    // Stops after frame 3, between the move and the release, to check that the button stays
    // pressed although the finger is elsewhere.
    scene.frames(2);
    EXPECT_TRUE(b.isPressed());
    EXPECT_TRUE(scene.ui->pointerOverUi() == false);  // the finger has left the button
    scene.frames(2);
    // Exactly two entries rule out both the probe's "click" and the button listener's "Ok
    // clicked".
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].substr(0, 4), "down");
    EXPECT_EQ(journal[1].substr(0, 2), "up");
    EXPECT_FALSE(b.isPressed());
}

// A test-only component the template below wires its button to.
struct Counter : Component {
    int hits = 0;
    Journal* journal = nullptr;
    // Tolerates a null journal, since a template can fill in hits but the journal is only attached
    // in code afterwards.
    void Bump(int n) {
        hits += n;
        if (journal) journal->push_back("wired " + std::to_string(n));
    }
    // Registers the field and the operation under names, which is how the template's onClick entry
    // can reach Bump and pass it the argument 2.
    static void describe(TypeBuilder<Counter>& t) { t.field("hits", &Counter::hits).op("Bump", &Counter::Bump); }
};

TEST_F(UiEventsTest, ClickListenersWiredInATemplateRunBeforeCodeListeners) {
    ComponentRegistry registry;
    UiComponentTypes::registerAll(registry);
    // Registered before parsing, as the template uses Counter both as a component type and as a
    // click target.
    registry.add<Counter>("Counter");
    TemplateLibrary library(registry);
    std::vector<std::string> errors;
    auto def = library.parse("Ovenbird/TestDialog", "Ovenbird/TestDialog.json", R"({
      "name": "TestDialog",
      "components": [{"type": "UiRect", "sizeDelta": [500, 400]}, {"type": "CanvasGroup", "alpha": 0.8},
                     {"type": "UiImage", "color": [0.2, 0.2, 0.3, 1]}],
      "children": [
        {"name": "Btn1", "components": [
           {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, 20], "sizeDelta": [200, 80]},
           {"type": "UiImage"},
           {"type": "UiButton", "onClick": [{"call": "@Counter:Counter.Bump", "arg": 2}]}],
         "children": [{"name": "Text", "components": [
           {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "UiText", "text": "Yes", "fontSize": 40, "alignment": "MiddleCenter", "color": [0, 0, 0, 1]}]}]},
        {"name": "Counter", "components": [{"type": "Counter"}]}
      ]})",
                             errors);
    // Shows the first parse error on failure, and stops here because def is dereferenced next.
    ASSERT_TRUE(def) << (errors.empty() ? "" : errors.front());

    GameObject* dialog = Instantiator::instantiate(scene.rt, *def, scene.canvasObject);
    ASSERT_TRUE(dialog);
    auto* counter = dialog->find("Counter")->getComponent<Counter>();
    counter->journal = &journal;
    auto* b = dialog->find("Btn1")->getComponent<UiButton>();
    // Added after the template's own listener was wired, so the expected order is "wired 2", then
    // "code".
    b->addClickListener([this] { journal.push_back("code"); });
    EXPECT_FLOAT_EQ(dialog->getComponent<CanvasGroup>()->alpha, 0.8f);
    EXPECT_EQ(dialog->find("Btn1/Text")->getComponent<UiText>()->text(), "Yes");

    // Button 1 sits 20 units above the dialog's bottom edge, centred.
    auto* r = dialog->find("Btn1")->getComponent<UiRect>();
    // The dialog is 400 high and centred, so its bottom edge is at -200. The button's pivot is on
    // its own bottom edge, which puts that edge at -200 + 20 = -180.
    EXPECT_NEAR(r->worldRect().min.y, scene.canvas->canvasToWorld({0.f, -200.f + 20.f}).y, 1e-4f);
    scene.clickAt(r->worldCenter());
    EXPECT_EQ(journal, (Journal{"wired 2", "code"}));
    EXPECT_EQ(counter->hits, 2);
}

// Opens a "dialog" with its own back key listener, as a quit question would.
struct OpensDialog : BackKeyListener {
    Journal* journal = nullptr;
    // Returns true to take the press. The dialog it creates is by then the newest listener, so the
    // test can tell whether the same press is wrongly offered to it as well.
    bool onBackKey() override {
        journal->push_back(at(runtime(), "menu took back"));
        GameObject& dialog = runtime().createObject("Dialog");
        auto& l = dialog.addComponent<BackKeyListener>();
        // The lambda copies these two pointers instead of capturing this, so the dialog's listener
        // does not depend on the menu component staying alive.
        Journal* j = journal;
        Runtime* rt = &runtime();
        l.onBack.addListener([j, rt] { j->push_back(at(*rt, "dialog took back")); });
        auto& reader = dialog.addComponent<UpdateProbe>();
        reader.journal = journal;
        reader.name = "dialog update";
        return true;
    }
};

TEST_F(UiEventsTest, BackKeyReachesTheNewestListenerAndNotTheDialogItOpens) {
    GameObject& menu = scene.rt.createObject("Menu");
    menu.addComponent<OpensDialog>().journal = &journal;
    auto& menuReader = menu.addComponent<UpdateProbe>();
    menuReader.journal = &journal;
    menuReader.name = "menu update";
    scene.frames(1);
    journal.clear();

    scene.input->pressBack();
    scene.frames(2);
    // Taken in the UI events phase: the updates of that frame no longer see it, and the
    // dialog it opened never does.
    EXPECT_EQ(journal, (Journal{"menu took back@2", "menu update@2", "menu update@3", "dialog update@3"}));

    // The dialog is now the newest listener and takes this press in frame 4. The menu's listener
    // stays silent, and neither update sees the key.
    journal.clear();
    scene.input->pressBack();
    scene.frames(1);
    EXPECT_EQ(journal, (Journal{"dialog took back@4", "menu update@4", "dialog update@4"}));

    // Without the dialog, the press reaches the menu again.
    scene.rt.destroyNow(*scene.rt.find("Dialog"));
    // Frame 5 is next. Only the first entry is compared, because the menu's update follows it in
    // the same frame.
    journal.clear();
    scene.input->pressBack();
    scene.frames(1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "menu took back@5");
}

TEST_F(UiEventsTest, AHigherPriorityListenerHearsTheBackKeyBeforeNewerOnes) {
    struct Named : BackKeyListener {
        Journal* journal = nullptr;
        std::string name;
        // Takes every press it hears, so each press yields one name and the journal shows who was
        // asked first.
        bool onBackKey() override {
            journal->push_back(name);
            return true;
        }
    };
    auto& tool = scene.rt.createObject("Tool").addComponent<Named>();
    tool.journal = &journal;
    tool.name = "tool";
    // Set above the other's default priority, so the older tool wins the first press although game
    // is newer.
    tool.priority = 1;
    auto& game = scene.rt.createObject("Game").addComponent<Named>();  // newer
    game.journal = &journal;
    game.name = "game";
    scene.frames(1);
    scene.input->pressBack();
    scene.frames(1);
    tool.priority = 0;  // equal again: the newest hears it
    scene.input->pressBack();
    scene.frames(1);
    EXPECT_EQ(journal, (Journal{"tool", "game"}));
}

TEST_F(UiEventsTest, ABackKeyNoListenerTakesIsLeftForUpdates) {
    struct Declines : BackKeyListener {
        // Hears the press but returns false, which leaves it set for the rest of the frame.
        bool onBackKey() override { return false; }
    };
    scene.rt.createObject("Menu").addComponent<Declines>();
    auto& reader = scene.rt.createObject("Reader").addComponent<UpdateProbe>();
    reader.journal = &journal;
    scene.frames(1);
    journal.clear();
    scene.input->pressBack();
    scene.frames(1);
    // Both entries are from frame 2: the update runs as usual and still finds the back key down.
    EXPECT_EQ(journal, (Journal{"update@2", "update saw back@2"}));
}

}  // namespace
