/*
 * Brings up the level editor over the main scene and translates window keys into its text
 * commands. The session calls tryStart() before each frame; once the menu and its level manager
 * exist, the editor is built from a template under the UI canvas. Each key press looks the editor
 * up afresh in the running scene, so keys do nothing while there is none.
 */
#include "app/EditorLauncher.h"

#include <SDL.h>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/editor/LevelEditor.h"
#include "game/menus/MainMenu.h"

namespace app {

bool EditorLauncher::tryStart() {
    if (done_) return true;
    game::MainMenu* menu = game::MainMenu::instane();
    if (!menu || !menu->levelManager.get()) return false;  // the main scene is not up yet
    // Set before the steps that can fail, so a failure is logged once and not retried on every
    // later frame.
    done_ = true;
    engine::Runtime& runtime = engine::Runtime::current();
    if (engine::GameObject* panel = runtime.find("/UICanvas/MenuPanel")) panel->setActive(false);
    engine::TemplateLibrary* library = engine::TemplateLibrary::current();
    std::string why;
    auto def = library ? library->load(kTemplate, &why) : nullptr;
    engine::GameObject* canvas = runtime.find("UICanvas");
    if (!def || !canvas) {
        engine::Log::line("cannot open the level editor: " + (why.empty() ? std::string("no UICanvas") : why));
        return true;
    }
    engine::GameObject* editor = engine::Instantiator::instantiate(runtime, *def, canvas);
    if (auto* e = editor ? editor->getComponent<game::LevelEditor>() : nullptr) e->open(level_);
    return true;
}

void EditorLauncher::keyEvent(const SDL_Event& event) const {
    // Holding a key down gives one command; the repeats SDL sends are dropped.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    auto* editor = engine::Runtime::current().findObjectOfType<game::LevelEditor>();
    if (!editor) return;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    const char* command = nullptr;
    switch (event.key.keysym.sym) {
        case SDLK_p: command = "play"; break;
        case SDLK_s: command = "save"; break;
        case SDLK_a: command = "add"; break;
        case SDLK_b: command = "addbg"; break;
        case SDLK_TAB: command = shift ? "prev" : "next"; break;
        case SDLK_q: command = "left"; break;
        case SDLK_e: command = "right"; break;
        // SDL reports the unshifted symbol, so plus on a US layout arrives as SDLK_EQUALS; the
        // keypad has codes of its own.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: command = "grow"; break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: command = "shrink"; break;
        case SDLK_DELETE:
        case SDLK_BACKSPACE: command = "delete"; break;
        case SDLK_INSERT: command = "point"; break;
        default: break;
    }
    if (command) editor->command(command);
}

}  // namespace app
