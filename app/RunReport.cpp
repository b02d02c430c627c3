#include "app/RunReport.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/Storage.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LocalLeaderboard.h"
#include "game/core/EventManager.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/results/DialogEndLevel.h"
#include "game/results/DialogMissionComplete.h"
#include "game/results/DialogSkyComplete.h"
#include "game/results/ResetPanelManager.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/ShownMessages.h"

namespace app {
namespace {

nlohmann::ordered_json valueJson(const engine::StoredValue& v) {
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

nlohmann::ordered_json optionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

RunReport::RunReport() {
    game::EventManager::setTriggerObserver(
        [this](std::string_view event, const game::EventParam& p, const game::EventParam& p2) {
            events_.push_back({std::string(event), p, p2});
        });
}

RunReport::~RunReport() { game::EventManager::setTriggerObserver(nullptr); }

nlohmann::ordered_json RunReport::build(const engine::Runtime& runtime, const engine::Storage& storage,
                                        const engine::AudioManager* audio, int framesRun) const {
    nlohmann::ordered_json report;
    game::MainMenu* menu = game::MainMenu::instane();
    game::LevelManager* levels = menu ? menu->levelManager.get() : nullptr;
    if (levels) {
        report["levelname"] = levels->levelname;
        report["isWin"] = levels->isWin;
        report["playerDie"] = levels->playerDie;
        report["NumberOfMoves"] = levels->NumberOfMoves;
        report["kills"] = {{"HEADSHOT", levels->Killed_By_HeadShot},
                           {"COLLIDER", levels->Killed_By_ColiderKill},
                           {"BOMB", levels->Killed_By_Bomb},
                           {"BULLET", levels->Killed_By_BULLET}};
        report["stars"] = levels->isWin ? nlohmann::ordered_json(levels->lastStars()) : nlohmann::ordered_json(nullptr);
        bool retry = false;
        for (auto* panel : runtime.findObjectsOfType<game::ResetPanelManager>()) retry = retry || panel->isShowing();
        report["retryShowing"] = retry;
    } else {
        report["levelname"] = nullptr;
    }
    // Dialogs and panels open at the end, each object once (a result dialog may also be a
    // confirm dialog).
    std::vector<const engine::GameObject*> open;
    auto add = [&open](const engine::GameObject& o) {
        if (std::find(open.begin(), open.end(), &o) == open.end()) open.push_back(&o);
    };
    for (auto* d : runtime.findObjectsOfType<game::DialogConfirmControl>()) add(d->gameObject());
    if (levels)
        if (engine::GameObject* finish = runtime.get(levels->dialogFinish); finish && finish->activeInHierarchy())
            add(*finish);
    for (auto* d : runtime.findObjectsOfType<game::DialogMissionComplete>()) add(d->gameObject());
    for (auto* d : runtime.findObjectsOfType<game::DialogSkyComplete>()) add(d->gameObject());
    for (auto* d : runtime.findObjectsOfType<game::DialogEndLevel>()) add(d->gameObject());
    for (auto* panel : runtime.findObjectsOfType<game::ResetPanelManager>())
        if (panel->isShowing()) add(panel->gameObject());
    nlohmann::ordered_json dialogs = nlohmann::ordered_json::array();
    for (const engine::GameObject* o : open) dialogs.push_back(o->name());
    report["dialogs"] = std::move(dialogs);
    report["toasts"] = game::ShownMessages::toasts();
    report["alerts"] = game::ShownMessages::alerts();
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (const auto& r : engine::LocalLeaderboard::instance().reports())
        if (r.accepted) scores.push_back({{"board", r.board}, {"score", r.score}});
    report["scores"] = std::move(scores);
    report["frames"] = framesRun;
    report["scene"] = runtime.sceneName();

    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const Trigger& t : events_)
        events.push_back({{"event", t.event}, {"param", optionalText(t.param)}, {"param2", optionalText(t.param2)}});
    report["events"] = std::move(events);

    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    if (audio)
        for (const auto& s : audio->played())
            sounds.push_back({{"name", s.name},
                              {"pitch", s.pitch},
                              {"delay", s.delay},
                              {"at", s.startedAt},
                              {"outcome", engine::soundOutcomeName(s.outcome)}});
    report["sounds"] = std::move(sounds);
    report["urls"] = engine::UrlOpener::opened();
    report["log"] = engine::Log::lines();

    nlohmann::ordered_json store = nlohmann::ordered_json::object();
    for (const auto& w : storage.writtenKeys()) {
        std::string where = w.store == "preferences" ? "preferences" : w.file;
        store[where][w.key] = valueJson(w.value);
    }
    report["store"] = std::move(store);
    return report;
}

}  // namespace app
