#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class AudioManager;
class Runtime;
class Storage;
}  // namespace engine

namespace app {

// Gathers what a headless run did (event-bus triggers as they happen; the rest at the end)
// and writes it as the one JSON object of --report.
class RunReport {
public:
    RunReport();
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    nlohmann::ordered_json build(const engine::Runtime& runtime, const engine::Storage& storage,
                                 const engine::AudioManager* audio, int framesRun) const;

private:
    struct Trigger {
        std::string event;
        std::optional<std::string> param;
        std::optional<std::string> param2;
    };
    std::vector<Trigger> events_;
};

}  // namespace app
