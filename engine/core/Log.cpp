/*
 * Stores each line, echoes it to stderr if wanted and passes it to the registered sinks, all from
 * one shared state. That state is created on first use, so a line logged during the static
 * initialisation of another file finds it ready. In line(), the mutex covers storing and echoing;
 * the sinks run after it is released.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // the HTTP worker may log; everything else is the main thread
    std::vector<std::string> lines;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sinks;
    int nextSink = 1;
    bool echo = true;
    // A run that logs without end must not grow memory without end.
    static constexpr size_t kMaxLines = 10000;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::line(std::string_view text) {
    auto& s = state();
    std::string copy(text);
    std::vector<std::function<void(const std::string&)>> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Dropped before the append, so the count never passes 10000 and the oldest line goes
        // first.
        if (s.lines.size() >= LogState::kMaxLines) s.lines.erase(s.lines.begin());
        s.lines.push_back(copy);
        if (s.echo) {
            std::fprintf(stderr, "%s\n", copy.c_str());
        }
        for (auto& [id, fn] : s.sinks) sinks.push_back(fn);
    }
    // Called on copies without the lock, because std::mutex is not recursive: a sink may itself
    // call clear or removeSink without deadlocking.
    for (auto& fn : sinks) fn(copy);
}

const std::vector<std::string>& Log::lines() { return state().lines; }

void Log::clear() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
}

void Log::setEcho(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

bool Log::contains(std::string_view text) {
    std::lock_guard lock(state().mutex);
    const auto& l = state().lines;
    return std::find(l.begin(), l.end(), text) != l.end();
}

int Log::addSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(state().mutex);
    int id = state().nextSink++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(state().mutex);
    auto& v = state().sinks;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

}  // namespace engine
