/*
 * Plays the game through one simulated finger, driven by beforeFrame. A gesture under way is fed
 * first, then a pause is counted down, and then decide() picks the next action. decide() sorts the
 * reachable buttons by their path and hands over to one handler for recovery, dialog, level or
 * menu. The handlers draw from one random generator, so the order of draws matters for repeating a
 * run with the same seed. Each action is tallied and noted for the stall report.
 */
#include "app/soak/SoakPlayer.h"

#include <algorithm>

#include "app/LevelLauncher.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"

namespace app {
namespace {

constexpr std::string_view kHud = "/UICanvas/HUD/";
constexpr std::string_view kMenuPanel = "/UICanvas/MenuPanel/";

bool under(const ScreenButtons::Button& b, std::string_view root) { return b.path.rfind(root, 0) == 0; }

// Buttons that leave a dialog or a page: a recovering player presses these first.
bool leaves(const ScreenButtons::Button& b) {
    // The words are matched anywhere in the path, case-sensitively, so the name of a parent object
    // counts too.
    for (std::string_view word : {"Close", "Back", "Exit", "Menu", "Home", "Ok", "Next", "Continue", "Btn2"})
        if (b.path.find(word) != std::string::npos) return true;
    return false;
}

// Fills a page of the menu that the scene leaves unset with the shipped dialog, so the
// menu's own operation opens it.
void fill(engine::TemplateRef& ref, const char* name) {
    // A page the scene does set is kept.
    if (ref.valid()) return;
    if (engine::TemplateLibrary* library = engine::TemplateLibrary::current()) {
        ref.def = library->load(name);
        ref.name = name;
    }
}

}  // namespace

SoakPlayer::SoakPlayer(uint64_t seed) : random_(seed ^ 0x9e3779b97f4a7c15ull) {}

void SoakPlayer::beforeFrame(engine::Runtime& runtime, engine::InputSystem& input) {
    // The pause does not run down while the finger is busy, so it separates the end of one gesture
    // from the next decision.
    if (finger_.busy()) {
        finger_.feed(input);
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    decide(runtime, input);
    finger_.feed(input);
}

// The pause is drawn before the action is chosen, so that a handler can replace it with one that
// suits its own transition.
void SoakPlayer::decide(engine::Runtime& runtime, engine::InputSystem& input) {
    // A human pause between actions: a fifth of a second to about a second.
    waitFrames_ = between(12, 60);
    std::vector<ScreenButtons::Button> buttons = ScreenButtons::reachable(runtime);
    game::MainMenu* menu = game::MainMenu::instane();
    engine::GameObject* panel = menu ? runtime.get(menu->menuPanel) : nullptr;
    const bool menuShown = panel && panel->activeInHierarchy();
    // The active flag is static, so it counts just while a menu instance exists.
    const bool level = menu && game::LevelManager::isActive;
    // Anything pressable outside the HUD and the menu panel is a dialog or a panel on top.
    std::vector<ScreenButtons::Button> dialog, hud, menuButtons;
    for (const auto& b : buttons) {
        if (under(b, kHud)) hud.push_back(b);
        else if (under(b, kMenuPanel)) menuButtons.push_back(b);
        else dialog.push_back(b);
    }
    // Recovery comes before the dialog case, because recover() prefers the buttons that leave a
    // dialog over a random one.
    if (recovering_) {
        recover(input, dialog, !dialog.empty(), level, menuShown);
    } else if (!dialog.empty()) {
        onDialog(dialog);
    } else if (level) {
        inLevel(runtime, input, hud);
    } else if (menuShown) {
        onMenu(input, menuButtons);
    } else {
        waitFrames_ = 10;  // between screens: a level being placed, a page closing
    }
}

// One draw splits the actions: below 0.80 a shot, up to 0.92 the weapon button, up to 0.97 a HUD
// button, and the back key above that. With no HUD button reachable, a draw of 0.95 falls through
// to the back key.
void SoakPlayer::inLevel(engine::Runtime&, engine::InputSystem& input, const std::vector<ScreenButtons::Button>& hud) {
    const float r = chance();
    if (r < 0.80f) {
        shoot();
        return;
    }
    if (r < 0.92f) {  // change weapon: the button opens the choice dialog, tapped next
        auto weapon = std::find_if(hud.begin(), hud.end(),
                                   [](const auto& b) { return b.path.find("GunSelect") != std::string::npos; });
        if (weapon != hud.end()) {
            // tap() counts this press as well, so the weapon tally is a part of the taps.
            ++weaponButton_;
            tap(*weapon);
            waitFrames_ = between(20, 40);  // the dialog slides in
            return;
        }
        shoot();
        return;
    }
    if (r < 0.97f && !hud.empty()) {  // back to the menu, or a restart
        tap(hud[static_cast<size_t>(between(0, static_cast<int>(hud.size()) - 1))]);
        return;
    }
    pressBack(input);
}

// A choice that is not available passes its share on: a draw of 0.2 without menu buttons starts a
// target, or opens a page if there are no targets either.
void SoakPlayer::onMenu(engine::InputSystem& input, const std::vector<ScreenButtons::Button>& buttons) {
    const float r = chance();
    if (r < 0.40f && !buttons.empty()) {
        tap(buttons[static_cast<size_t>(between(0, static_cast<int>(buttons.size()) - 1))]);
    } else if (r < 0.75f && !targets_.empty()) {
        startTarget();
    } else if (r < 0.96f) {
        openPage();
    } else {
        pressBack(input);  // the quit question; its answer is tapped next
    }
}

// Needs a non-empty list, since the index range would otherwise be 0 to -1; both callers check
// this.
void SoakPlayer::onDialog(const std::vector<ScreenButtons::Button>& buttons) {
    tap(buttons[static_cast<size_t>(between(0, static_cast<int>(buttons.size()) - 1))]);
}

void SoakPlayer::recover(engine::InputSystem& input, const std::vector<ScreenButtons::Button>& dialog, bool hasDialog,
                         bool level, bool menuShown) {
    if (hasDialog) {
        std::vector<ScreenButtons::Button> out;
        std::copy_if(dialog.begin(), dialog.end(), std::back_inserter(out), leaves);
        // If no button looks like a way out, any button of the dialog is tried rather than none.
        onDialog(out.empty() ? dialog : out);
    } else if (menuShown && !level && !targets_.empty()) {
        // Starting a level from the idle menu also ends the recovery, as a new play counts as
        // progress.
        startTarget();
    } else {
        pressBack(input);
    }
}

void SoakPlayer::tap(const ScreenButtons::Button& button) {
    ++taps_;
    note("tap " + button.path);
    finger_.tap(button.screen);
}

// Without a camera nothing is shot or counted. In a view 20 units wide starting at x = -10, the
// aim falls between -9 and 9, and the drag starts within one unit of it on each axis.
void SoakPlayer::shoot() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Aim anywhere in the view but its outer edge; the drag starts a little off the aim.
    const engine::WorldRect view = camera->viewRect();
    const engine::Vec2 size = view.size();
    engine::Vec2 aim{view.min.x + size.x * std::uniform_real_distribution<float>(0.05f, 0.95f)(random_),
                     view.min.y + size.y * std::uniform_real_distribution<float>(0.08f, 0.90f)(random_)};
    engine::Vec2 from = aim + engine::Vec2{std::uniform_real_distribution<float>(-1.f, 1.f)(random_),
                                           std::uniform_real_distribution<float>(-1.f, 1.f)(random_)};
    ++shots_;
    note("shot");
    finger_.drag(camera->worldToScreen(from), camera->worldToScreen(aim), between(3, 10));
}

void SoakPlayer::startTarget() {
    // The index wraps around: with three targets the fourth start takes the first again. The list
    // must not be empty, as the modulo would divide by zero; callers check that.
    const Target& t = targets_[nextTarget_++ % targets_.size()];
    // Counted whatever comes of tryStart().
    ++targetsStarted_;
    note("start " + t.level + " " + t.mode);
    LevelLauncher(t.level, t.mode).tryStart();
    waitFrames_ = 30;
}

void SoakPlayer::openPage() {
    game::MainMenu* menu = game::MainMenu::instane();
    if (!menu) return;
    // The pages must be filled before the switch below, whose menu calls open them.
    if (!pagesFilled_) {
        fill(menu->DialogFactory, "Ovenbird/DialogFactory");
        fill(menu->DialogShop, "Ovenbird/DialogShop");
        fill(menu->DialogSetting, "Ovenbird/DialogSetting");
        fill(menu->DialogState, "Ovenbird/DialogStatic");
        pagesFilled_ = true;
    }
    switch (between(0, 3)) {
        case 0: ++factory_; note("factory"); menu->Factory(); break;
        case 1: ++shop_; note("shop"); menu->Shop(); break;
        case 2: ++settings_; note("settings"); menu->ShowDialogSetting(); break;
        default: ++statistics_; note("statistics"); menu->ShowDialogState(); break;
    }
    waitFrames_ = 40;  // pages slide in
}

// The key goes straight to the input system, without the finger.
void SoakPlayer::pressBack(engine::InputSystem& input) {
    ++backKeys_;
    note("back key");
    input.pressBack();
}

void SoakPlayer::note(std::string action) {
    constexpr size_t kKept = 12;
    // Ten shots in a row take one entry, so the twelve kept can reach back over many more actions.
    if (!recent_.empty() && recent_.back() == action) return;  // a run of the same is one
    recent_.push_back(std::move(action));
    if (recent_.size() > kKept) recent_.pop_front();
}

std::string SoakPlayer::recentActions() const {
    std::string out;
    for (const std::string& a : recent_) out += (out.empty() ? "" : ", ") + a;
    return out;
}

nlohmann::ordered_json SoakPlayer::tallies() const {
    return {{"taps", taps_},
            {"shots", shots_},
            {"weaponButton", weaponButton_},
            {"backKey", backKeys_},
            {"levelsStartedFromMenu", targetsStarted_},
            {"pages", {{"factory", factory_}, {"shop", shop_}, {"settings", settings_}, {"statistics", statistics_}}}};
}

}  // namespace app
