/*
 * Draws the game's screens to PNG files and compares them with stored reference pictures. Most
 * pictures come from a child process: a table gives the flags and touch script for a screen,
 * drawScreen adds the shared flags and runs the game, and expectLooksLike judges the file it
 * leaves. The mission-complete dialog takes another path, with the engine set up inside the test
 * process and the dialog created directly. Data folders are named after the screen, which lets a
 * save be written before the game starts.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateDef.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameComponentTypes.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/results/DialogMissionComplete.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/TempDir.h"

// Each screen of the game, drawn offscreen from a fresh data folder in English and in
// Vietnamese, on a 9:16 and a 9:20 portrait frame, against the pictures checked in under
// tests/e2e/screens. RICOCHET_UPDATE_SCREENS=1 writes the pictures anew instead (look at
// every one before checking it in).
namespace {

const std::string kScreens = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/screens/";
const std::string kScripts = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/";
// On 8-bit channels this is a mean of about 2.5 steps out of 255.
constexpr double kTolerance = 0.01;  // mean difference per channel, 0..1

// One output size, with the conversions needed to place touches measured from the top or bottom
// edge. The canvas is always 720 units wide, so a taller frame only adds height.
struct Frame {
    const char* label;  // "9x16"
    int width, height;
    // Canvas units (720 across) to world units (10 across, whatever the height).
    double world(double canvas) const { return canvas * 10.0 / 720.0; }
    // 360x640 gives 1280 units and 360x800 gives 1600.
    double canvasHeight() const { return 720.0 * height / width; }
    std::string size() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Frame kFrames[] = {{"9x16", 360, 640}, {"9x20", 360, 800}};

// Owns the loaded surface. It is null when loading failed, which SDL_FreeSurface accepts. Keep it
// a local and do not copy it: a copy would share the pointer and free it a second time.
struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::string& path) : surface(IMG_Load(path.c_str())) {}
    ~Picture() { SDL_FreeSurface(surface); }
};

// Compares a drawn picture with its reference (or makes it the reference).
void expectLooksLike(const std::string& drawn, const std::string& name) {
    const std::string reference = kScreens + name + ".png";
    // A failed ASSERT leaves only this helper, so the caller's loop goes on to the next picture.
    ASSERT_TRUE(std::filesystem::exists(drawn)) << name << " was not drawn";
    // Only the variable's presence counts, so even the value 0 switches to writing. Nothing is
    // compared in that mode.
    if (std::getenv("RICOCHET_UPDATE_SCREENS")) {
        std::filesystem::copy_file(drawn, reference, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    Picture a(drawn), b(reference);
    ASSERT_TRUE(a.surface) << IMG_GetError();
    ASSERT_TRUE(b.surface) << "no reference " << reference << " (RICOCHET_UPDATE_SCREENS=1 makes it)";
    ASSERT_EQ(a.surface->w, b.surface->w) << name;
    ASSERT_EQ(a.surface->h, b.surface->h) << name;
    EXPECT_LT(testsupport::meanDifference(a.surface, b.surface), kTolerance) << name << ": compare " << drawn << " with " << reference;
}

std::string writeScript(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = (dir.path() / (name + ".txt")).string();
    // The unnamed stream closes at the end of the statement, so the script is complete before a
    // game process opens it.
    std::ofstream(path) << text;
    return path;
}

std::string click(int frame, double x, double y) {
    std::ostringstream s;
    s << frame << " down " << x << " " << y << "\n" << frame + 2 << " up " << x << " " << y << "\n";
    return s.str();
}

// Runs the game for one screen; `prepare` may write the data folder first.
std::string drawScreen(const testsupport::TempDir& dir, const std::string& name, const char* language, const Frame& f,
                       std::vector<std::string> args) {
    // storeRescuedHostages builds the same "data_" path; the two must stay alike or the prepared
    // save is not found.
    const std::string data = (dir.path() / ("data_" + name)).string();
    const std::string shot = (dir.path() / (name + ".png")).string();
    // Going through env sets LANGUAGE for the child alone and leaves the test process as it was.
    std::vector<std::string> all = {"LANGUAGE=" + std::string(language), testsupport::gameBinary(), "--headless",
                                    "--seed", "1", "--data-dir", data, "--size", f.size(), "--screenshot", shot};
    all.insert(all.end(), args.begin(), args.end());
    auto run = testsupport::runProcess("/usr/bin/env", all);
    // Not an ASSERT, as the function returns a value. After a failed run the path still goes back,
    // and expectLooksLike reports the picture if it was not drawn.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return shot;
}

// The flags come from a function, not a fixed list, because touch positions can depend on the
// frame's height and scripts are written into the temp folder of that one run.
struct Screen {
    const char* name;
    std::function<std::vector<std::string>(const testsupport::TempDir&, const Frame&)> args;
};

std::vector<Screen> screens() {
    return {
        {"loading", [](auto&, const Frame&) { return std::vector<std::string>{"--frames", "2"}; }},
        {"menu", [](auto&, const Frame&) { return std::vector<std::string>{"--frames", "30"}; }},
        // The casual page after the first level was won from the menu.
        {"casual", [](auto& dir, const Frame& f) {
             std::ifstream in(kScripts + "menu_first_level.txt");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             // The level's back button sits at the top of the frame, 70 units in.
             std::ostringstream back;
             // At 9:16 this is (640 - 70) / 72 = 7.91667, and at 9:20 it is (800 - 70) / 72 =
             // 10.1389. The checked-in script holds the 9:16 position, rounded to 7.92.
             back << "-4.03 " << f.world(f.canvasHeight() / 2 - 70);
             // The search restarts from the beginning after each replacement. It ends because the
             // new text never contains "-4.03 7.92"; rounding the new position to two decimals
             // would make it loop forever at 9:16.
             for (size_t at; (at = text.find("-4.03 7.92")) != std::string::npos;) text.replace(at, 10, back.str());
             return std::vector<std::string>{"--frames", "980", "--script", writeScript(dir, "casual", text)};
         }},
        {"mission", [](auto& dir, const Frame&) {
             return std::vector<std::string>{"--frames", "60", "--script", writeScript(dir, "mission", click(30, 2.25, -1.14))};
         }},
        // The hostage entry opens once 16 hostages were rescued (stored before the start).
        {"hostage", [](auto& dir, const Frame&) {
             return std::vector<std::string>{"--frames", "60", "--script", writeScript(dir, "hostage", click(30, -2.25, -2.74))};
         }},
        {"level", [](auto& dir, const Frame&) {
             // The press moves but is never released, so the picture at frame 200 is taken with
             // the finger still down.
             return std::vector<std::string>{"--level", "city_1", "--frames", "200", "--script",
                                             writeScript(dir, "aim", "170 down 2.2 -4.3\n180 move 2.6 -3.0\n")};
         }},
        {"finish", [](auto&, const Frame&) {
             return std::vector<std::string>{"--level", "city_1", "--frames", "830", "--script",
                                             kScripts + "city_1_headshot.txt"};
         }},
        // Three shots into the sky: out of shots with the enemy standing.
        {"retry", [](auto& dir, const Frame&) {
             return std::vector<std::string>{"--level", "city_1", "--frames", "900", "--script",
                                             writeScript(dir, "retry", click(170, -3.5, 6) + click(240, -3, 6) + click(310, -2.5, 6))};
         }},
        {"weapon", [](auto& dir, const Frame& f) {
             // Measured from the bottom edge, so it follows the frame's height: (-640 + 196) / 72
             // = -6.17 at 9:16 and (-800 + 196) / 72 = -8.39 at 9:20.
             const double y = f.world(-f.canvasHeight() / 2 + 196);  // the weapon button, above the banner
             return std::vector<std::string>{"--level", "city_1", "--frames", "220", "--script",
                                             writeScript(dir, "weapon", click(170, 3.81, y))};
         }},
        {"statistics", [](auto& dir, const Frame& f) {
             // Works out to -4.64 at 9:16 and -6.86 at 9:20.
             const double y = f.world(-f.canvasHeight() / 2 + 306);  // the bottom bar, above the banner
             return std::vector<std::string>{"--frames", "90", "--script", writeScript(dir, "stat", click(30, 1.11, y))};
         }},
    };
}

// Writes the save the hostage screen needs, in this process and before the game starts. The screen
// name must be the one later given to drawScreen.
void storeRescuedHostages(const testsupport::TempDir& dir, const std::string& screen) {
    std::filesystem::create_directories(dir.path() / ("data_" + screen));
    engine::Storage storage;
    ASSERT_TRUE(storage.open(dir.path() / ("data_" + screen) / "temp3.es3"));
    engine::Storage* before = engine::Storage::current();
    // The stored keys work on the current storage, so this one takes its place for a single write.
    // The former one is put back before the local storage is destroyed, or the pointer would
    // dangle.
    engine::Storage::setCurrent(&storage);
    game::StoredKeys::totalHostage().set(16);
    engine::Storage::setCurrent(before);
}

}  // namespace

// Two languages, two frames and ten screens make 40 pictures, named like "menu_en_9x16".
TEST(Screens, EveryScreenInBothLanguagesOnBothFrames) {
    for (const char* language : {"en", "vi"}) {
        for (const Frame& f : kFrames) {
            for (const Screen& s : screens()) {
                const std::string name = std::string(s.name) + "_" + language + "_" + f.label;
                SCOPED_TRACE(name);
                testsupport::TempDir dir;
                if (std::string(s.name) == "hostage") storeRescuedHostages(dir, s.name);
                // The arguments are evaluated before drawScreen runs, so the script file is
                // already in the folder when the game starts.
                expectLooksLike(drawScreen(dir, s.name, language, f, s.args(dir, f)), name);
            }
        }
    }
}

// One level of every map in play, the sky level and a hostage level, at 9:16: how the
// shipped maps look, each in its own style.
TEST(Screens, OneLevelOfEveryMapInPlay) {
    struct Shown {
        const char* level;
        const char* mode;
    };
    const Shown levels[] = {{"city_5", "casual"},  {"spy_9", "casual"},    {"con_10", "casual"},
                            {"zombie_12", "casual"}, {"cowboy_3", "mission"}, {"mines_5", "mission"},
                            {"hostage_5", "hostage"}, {"sky", "sky"}};
    for (const Shown& s : levels) {
        const std::string name = std::string("map_") + s.level;
        SCOPED_TRACE(name);
        testsupport::TempDir dir;
        // No script is passed: the picture shows the level as it stands after 240 untouched
        // frames.
        expectLooksLike(drawScreen(dir, name, "en", kFrames[0],
                                   {"--level", s.level, "--mode", s.mode, "--frames", "240"}),
                        name);
    }
}

// The mission-complete dialog put over the main scene's first level in this process, as
// the level manager shows it, without playing a whole mission first.
TEST(Screens, TheMissionCompleteDialog) {
    engine::Log::setEcho(false);
    engine::Resources::useDefaultRoots();
    // The library keeps working with this registry, so the registry is declared first and
    // destroyed last. Both sets of component types are registered before a template is loaded.
    engine::ComponentRegistry registry;
    engine::EngineComponentTypes::registerAll(registry);
    game::GameComponentTypes::registerAll(registry);
    engine::TemplateLibrary library(registry);
    engine::TemplateLibrary::setCurrent(&library);
    for (const char* language : {"en", "vi"}) {
        for (const Frame& f : kFrames) {
            const std::string name = std::string("missioncomplete_") + language + "_" + f.label;
            SCOPED_TRACE(name);
            // The last argument allows overwriting, without which the second pass would stay in
            // English.
            setenv("LANGUAGE", language, 1);
            testsupport::TempDir dir;
            engine::Storage storage;
            ASSERT_TRUE(storage.open(dir.path() / "temp3.es3"));
            engine::Storage::setCurrent(&storage);
            engine::Random::seed(1);
            {
                // The inner block destroys the runtime and its objects while the storage is still
                // open and current.
                engine::Runtime runtime;
                engine::SceneLoader scenes(library);
                runtime.setSceneProvider(&scenes);
                runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
                engine::UiSystem::install(runtime);
                auto& render = runtime.addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render},
                                                                      engine::OffscreenDevice::create(f.width, f.height));
                // The frames run below only let the scene settle; a picture is needed once, at the
                // end.
                render.setDrawEveryFrame(false);
                engine::TweenManager::of(runtime);
                ASSERT_TRUE(runtime.openScene("MainMenu"));
                runtime.frame(1.f / 60);
                game::MainMenu* menu = game::MainMenu::instane();
                ASSERT_TRUE(menu);
                if (engine::GameObject* panel = runtime.find("/UICanvas/MenuPanel")) panel->setActive(false);
                // The map has to be chosen before Play is called on the level manager.
                menu->mapManager->thisMap = menu->mapManager->listCalsual.front();
                menu->levelManager->levelname = "city_2";  // no title page
                menu->levelManager->Play();
                auto dialog = library.load("Ovenbird/DialogMissionComplete");
                ASSERT_TRUE(dialog);
                engine::GameObject* shown = engine::Instantiator::instantiate(runtime, *dialog, runtime.find("UICanvas"));
                ASSERT_TRUE(shown);
                shown->getComponent<game::DialogMissionComplete>()->setup(4);
                // 240 steps of 1/60 s give the dialog 4 simulated seconds to come in.
                for (int i = 0; i < 240; ++i) runtime.frame(1.f / 60);
                const std::string shot = (dir.path() / "shot.png").string();
                // The request only marks the picture as wanted; the frame after it does the
                // drawing.
                render.requestScreenshot(shot);
                runtime.frame(1.f / 60);
                expectLooksLike(shot, name);
            }
            // The storage is destroyed at the end of this pass, so the global pointer must be
            // cleared first.
            engine::Storage::setCurrent(nullptr);
        }
    }
    // Tests that run later in this process, and the games they start, would otherwise inherit the
    // last language.
    unsetenv("LANGUAGE");
    engine::TemplateLibrary::setCurrent(nullptr);
}
