/*
 * Runs the game for a number of plays with a random player and reports what went wrong. run()
 * hooks up the counters and calls frame() until the plays are done or the frame budget is spent.
 * Each frame lets the player act, steps the runtime and then has notePlays() watch the level's
 * active flag for starts and ends of plays. Those reset framesSinceProgress_, which otherwise
 * grows until the player is told to recover and at last a stall is counted. The counters end up in
 * one JSON report, which summary() turns into text.
 */
#include "app/soak/SoakRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/soak/CrashNote.h"
#include "app/soak/ResidentMemory.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AppExit.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/Storage.h"
#include "game/core/EnumState.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/core/Funstions.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSource.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/ui/ShownMessages.h"

namespace app {
namespace {

constexpr size_t kMaxExceptionExamples = 10;
constexpr int kClearRecordersEveryFrames = 600;
constexpr int kStockFloor = 3;
// Generous: a play lasts seconds to a minute; the budget only ends a run that cannot progress.
constexpr int kFrameBudgetPerPlay = 60 * 300;

// The cast drops any fraction of a frame.
int framesFor(float seconds) { return static_cast<int>(seconds / SoakRun::kFrame); }

}  // namespace

// A negative number of plays becomes 0, for which run() steps no frame. The same seed feeds the
// player and the report, so a run can be asked for again.
SoakRun::SoakRun(engine::Runtime& runtime, engine::InputSystem& input, int plays, uint64_t seed)
    : runtime_(runtime), input_(input), plays_(std::max(plays, 0)), seed_(seed), player_(seed) {}

// Builds the rotation: the level files as casual or sky, then the first level of each mission map
// and of the hostage map. The maps come from the main menu, so before it exists just the files
// would be listed.
std::vector<SoakPlayer::Target> SoakRun::targets() {
    std::vector<SoakPlayer::Target> out;
    std::filesystem::path folder = game::LevelSource::levelsFolder().empty()
                                       ? std::filesystem::path(engine::Resources::contentRoot()) / "Levels"
                                       : std::filesystem::path(game::LevelSource::levelsFolder());
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the rotation, and so a seeded run, the same
    // for the same files.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) out.push_back({name, name == "sky" ? "sky" : "casual"});
    game::MainMenu* menu = game::MainMenu::instane();
    if (game::MapManager* maps = menu ? menu->mapManager.get() : nullptr) {
        for (const game::Map& map : maps->listMision)
            if (!map.levels.empty()) out.push_back({map.levels.front(), "mission"});
        if (!maps->Hostage.levels.empty()) out.push_back({maps->Hostage.levels.front(), "hostage"});
    }
    return out;
}

// The log sink and the trigger observer capture this object, so both are removed once the loop
// ends.
nlohmann::ordered_json SoakRun::run() {
    CrashNote::install();
    const int logSink = engine::Log::addSink([this](const std::string&) { ++logLines_; });
    game::EventManager::setTriggerObserver(
        [this](std::string_view event, const game::EventParam&, const game::EventParam&) {
            // The name is copied into a string just when the event is first seen; later triggers
            // find the existing entry.
            auto it = events_.find(event);
            if (it == events_.end()) it = events_.emplace(std::string(event), 0).first;
            ++it->second;
        });
    // A tenth of the plays (at least one) fill the caches: templates, pictures, text.
    warmPlays_ = std::max(1, plays_ / 10);
    // The extra play leaves slack: 10 plays get 11 * 18000 = 198000 frames.
    const int budget = (plays_ + 1) * kFrameBudgetPerPlay;
    const auto began = std::chrono::steady_clock::now();
    while (done_ < plays_ && frames_ < budget) frame();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Read before the report is built, so that the report's own memory stays out of the figure.
    const long rssEnd = ResidentMemory::kilobytes();
    game::EventManager::setTriggerObserver(nullptr);
    engine::Log::removeSink(logSink);

    const double simulated = frames_ * static_cast<double>(kFrame);
    nlohmann::ordered_json report;
    report["plays"] = done_;
    report["playsAsked"] = plays_;
    report["playsStarted"] = started_;
    report["seed"] = seed_;
    // These are exceptions that frame() caught; a fatal signal ends the process before any report,
    // leaving the crash note.
    report["crashes"] = exceptionCount_;
    report["exceptions"] = exceptions_;
    report["nonFinite"] = {{"bodies", bodies_.brokenBodies()},
                           {"bodiesChecked", bodies_.bodiesChecked()},
                           {"examples", bodies_.examples()}};
    // From 200000 kB after the warm-up to 210000 kB at the end is 5 percent. The check for a
    // positive figure also covers the -1 of an unreadable one, and growth is then given as 0.
    const double growth =
        rssWarm_ > 0 ? 100.0 * static_cast<double>(rssEnd - rssWarm_) / static_cast<double>(rssWarm_) : 0.0;
    report["memory"] = {{"warmupPlays", warmPlays_},
                        {"rssAfterWarmupKb", rssWarm_},
                        {"rssEndKb", rssEnd},
                        {"growthPercent", growth},
                        {"samplesKb", rssSamples_}};
    // With no plays asked for there are no frames, so the ratios guard against dividing by zero.
    report["time"] = {{"frames", frames_},
                      {"simulatedSeconds", simulated},
                      {"wallSeconds", wall},
                      {"wallMsPerSimulatedSecond", simulated > 0 ? 1000.0 * wall / simulated : 0.0},
                      {"simulatedSecondsPerWallSecond", wall > 0 ? simulated / wall : 0.0}};
    report["stalls"] = stalls_;
    report["stallScreens"] = stallExamples_;
    report["quitAnswers"] = quitAnswers_;
    report["levels"] = levels_;
    report["modes"] = modes_;
    report["events"] = events_;
    report["player"] = player_.tallies();
    report["logLines"] = logLines_;
    report["clean"] = clean();
    return report;
}

// Expects a report with the keys and number types that run() writes: a const lookup does not add a
// missing key. Renaming a key there means changing it here too.
std::string SoakRun::summary(const nlohmann::ordered_json& r) {
    char line[512];
    std::string out;
    std::snprintf(line, sizeof line, "soak: %d of %d plays (%d started), seed %llu\n", r["plays"].get<int>(),
                  r["playsAsked"].get<int>(), r["playsStarted"].get<int>(),
                  static_cast<unsigned long long>(r["seed"].get<uint64_t>()));
    out += line;
    std::snprintf(line, sizeof line, "faults: %d exceptions, %d non-finite bodies (%llu body checks), %d stalls\n",
                  r["crashes"].get<int>(), r["nonFinite"]["bodies"].get<int>(),
                  static_cast<unsigned long long>(r["nonFinite"]["bodiesChecked"].get<uint64_t>()),
                  r["stalls"].get<int>());
    out += line;
    const auto& m = r["memory"];
    std::snprintf(line, sizeof line, "memory: %ld kB after %d warm-up plays, %ld kB at the end (%+.1f%%)\n",
                  m["rssAfterWarmupKb"].get<long>(), m["warmupPlays"].get<int>(), m["rssEndKb"].get<long>(),
                  m["growthPercent"].get<double>());
    out += line;
    const auto& t = r["time"];
    std::snprintf(line, sizeof line,
                  "time: %.0f simulated s in %.1f wall s: %.2f ms per simulated second (%.1f simulated s per wall s)\n",
                  t["simulatedSeconds"].get<double>(), t["wallSeconds"].get<double>(),
                  t["wallMsPerSimulatedSecond"].get<double>(), t["simulatedSecondsPerWallSecond"].get<double>());
    out += line;
    // Appended as strings rather than through the fixed buffer, so long messages are not cut.
    for (const auto& e : r["exceptions"]) out += "exception: " + e.get<std::string>() + "\n";
    for (const auto& e : r["nonFinite"]["examples"]) out += "non-finite: " + e.get<std::string>() + "\n";
    return out;
}

// The last condition fails a run that used up its frame budget before finishing its plays.
bool SoakRun::clean() const {
    return exceptionCount_ == 0 && bodies_.brokenBodies() == 0 && stalls_ == 0 && done_ >= plays_;
}

void SoakRun::frame() {
    // Tried again each frame until the main menu exists and the list is not empty.
    if (!player_.hasTargets() && game::MainMenu::instane()) player_.setTargets(targets());
    // Input goes in before the step, so the runtime sees it in this same frame.
    player_.beforeFrame(runtime_, input_);
    try {
        runtime_.frame(kFrame);
    } catch (const std::exception& e) {
        // Past the limit the text is dropped, but the count below still rises.
        if (exceptions_.size() < kMaxExceptionExamples) exceptions_.push_back(place() + ": " + e.what());
        ++exceptionCount_;
    } catch (...) {
        if (exceptions_.size() < kMaxExceptionExamples) exceptions_.push_back(place() + ": an unknown exception");
        ++exceptionCount_;
    }
    // Frames that threw count too, so the budget ends even a run that throws on each step.
    ++frames_;
    if (engine::AppExit::requested()) {  // yes to the quit question: the soak plays on
        ++quitAnswers_;
        engine::AppExit::clear();
    }
    // Comes before the scan and the stall check, so that place() already names a play that began
    // in this frame.
    notePlays();
    if (frames_ % kScanEveryFrames == 0) bodies_.scan(engine::PhysicsSystem::of(runtime_), place());
    if (frames_ % kClearRecordersEveryFrames == 0) {
        clearRecorders();
        topUpStock();
    }

    ++framesSinceProgress_;
    // Progress made in this frame has already reset the counter, so recovery switches off at once.
    player_.setRecovering(framesSinceProgress_ > framesFor(kRecoverAfterSeconds));
    if (framesSinceProgress_ > framesFor(kStallSeconds)) {
        ++stalls_;
        if (stallExamples_.size() < kMaxExceptionExamples)
            stallExamples_.push_back(place() + ": " + screen() + "; after: " + player_.recentActions());
        // Starting over means that a screen stuck for long adds one stall per period, not one per
        // frame.
        framesSinceProgress_ = 0;
    }
}

// Compares the active flag with inPlay_, its state in the last frame, so a play is counted once at
// its start and once at its end. A restart is a new play just if some frame sees the level
// inactive in between. If the menu or its level manager goes away, the play counts as ended.
void SoakRun::notePlays() {
    game::MainMenu* menu = game::MainMenu::instane();
    game::LevelManager* levels = menu ? menu->levelManager.get() : nullptr;
    const bool active = levels && game::LevelManager::isActive;
    if (active && !inPlay_) {
        inPlay_ = true;
        ++started_;
        framesSinceProgress_ = 0;
        level_ = levels->levelname;
        ++levels_[level_];
        const int type = game::Funstions::getMapType();
        std::string mode = "NONE";
        // The sky level is told by its name, whatever the map type; elsewhere a negative type
        // leaves the mode at NONE.
        if (level_ == "sky") mode = "SKY";
        else if (type >= 0) mode = game::EnumState::name(static_cast<game::EnumState::MapType>(type));
        ++modes_[mode];
        // Set at the start of a play and kept until the next one, so a crash in the menu names the
        // play before it.
        CrashNote::setPlace(started_, level_);
    } else if (!active && inPlay_) {
        inPlay_ = false;
        ++done_;
        framesSinceProgress_ = 0;
        // With 50 plays the warm-up is 5, so samples fall after plays 5, 10 and so on to 50, and
        // the first is the baseline for growth. run() makes warmPlays_ at least 1, which this
        // modulo needs.
        if (done_ % warmPlays_ == 0) {  // the curve, one point per warm-up's worth of plays
            const long rss = ResidentMemory::kilobytes();
            rssSamples_.push_back(rss);
            if (done_ == warmPlays_) rssWarm_ = rss;
        }
    }
}

void SoakRun::topUpStock() {
    // The factory makes grenades and rockets over an hour of real time, which a soak does not
    // wait for: keep a few in stock so the weapon dialog's choices keep being played.
    if (!engine::Storage::current()) return;
    // A stock of 1 is raised to 3, while one of 5 is left alone.
    for (auto stock : {game::StoredKeys::grenades(), game::StoredKeys::rockets()})
        if (stock.get() < kStockFloor) stock.set(kStockFloor);
}

void SoakRun::clearRecorders() {
    // What headless runs record for their report (log lines, sounds, links, messages) is
    // the harness's, not the game's: dropped here so the memory figure is the game's own.
    engine::Log::clear();
    engine::UrlOpener::clearOpened();
    game::ShownMessages::clear();
    if (auto* audio = runtime_.system<engine::AudioManager>()) {
        audio->clearPlayed();
        // The backend is cast because the list of started sounds is cleared through the silent
        // one; with another backend the cast gives null and this is skipped.
        if (auto* silent = dynamic_cast<engine::SilentAudioBackend*>(&audio->backend())) silent->clearStarted();
    }
}

// Describes a stuck screen for the stall report. Besides the reachable buttons it lists the active
// direct children of both canvases, which shows a panel that covers the screen without offering a
// button.
std::string SoakRun::screen() const {
    game::MainMenu* menu = game::MainMenu::instane();
    engine::GameObject* panel = menu ? runtime_.get(menu->menuPanel) : nullptr;
    std::string out = "scene " + runtime_.sceneName() + (panel && panel->activeInHierarchy() ? ", menu shown" : "") +
                      (game::LevelManager::isActive ? ", level active" : "") + ", buttons:";
    for (const auto& b : ScreenButtons::reachable(runtime_)) out += " " + b.path;
    out += "; open:";
    for (const char* root : {"UICanvas", "Canvas"})
        if (engine::GameObject* r = runtime_.find(root))
            for (size_t i = 0; i < r->childCount(); ++i)
                if (engine::GameObject* c = r->child(i); c && c->activeInHierarchy()) out += " " + c->path();
    out += "; timeScale " + std::to_string(runtime_.timeScale());
    return out;
}

// The level stays set after a play ends, so between plays this names the last one. Before the
// first it reads like "play 0, level -, frame 12".
std::string SoakRun::place() const {
    return "play " + std::to_string(started_) + ", level " + (level_.empty() ? "-" : level_) + ", frame " +
           std::to_string(frames_);
}

}  // namespace app
