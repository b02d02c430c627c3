/*
 * Turns script text into a list of steps sorted by frame, which a caller then drains frame by
 * frame. load reads a file whole and hands it to parse, which splits each line into words, checks
 * them and keeps only complete steps. take moves a cursor, next_, forward over the sorted list, so
 * each step is handed out once and the sort must come first.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The views point into the caller's text, and no word is ever empty, so parse can read w[0][0]
// once it knows the list is not empty.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be used up: "12" passes, while "12x", "+12" and an integer too big for its
// type fail.
template <typename T>
bool number(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

ScriptedInput ScriptedInput::parse(std::string_view text, std::string_view source) {
    ScriptedInput script;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Going one past the end stops the loop; a final newline only leaves pos at size, giving
        // one more, empty line.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& why) {
            Log::line(std::string(source) + " line " + std::to_string(lineNo) + ": " + why + ": \"" +
                      std::string(line.substr(0, 80)) + "\"");
        };
        Step step;
        step.line = lineNo;
        if (!number(w[0], step.frame) || step.frame < 1) {
            bad("expected a frame number from 1");
            continue;
        }
        if (w.size() < 2) {
            bad("expected down, move, up or back");
            continue;
        }
        if (w[1] == "back") {
            step.action = Action::Back;
            if (w.size() != 2) {
                bad("back takes no position");
                continue;
            }
        } else {
            if (w[1] == "down") step.action = Action::Down;
            else if (w[1] == "move") step.action = Action::Move;
            else if (w[1] == "up") step.action = Action::Up;
            else {
                bad("expected down, move, up or back");
                continue;
            }
            double x = 0, y = 0;
            // from_chars also accepts "inf" and "nan" for a double, hence the finite test before
            // the range test.
            if (w.size() != 4 || !number(w[2], x) || !number(w[3], y) || !std::isfinite(x) || !std::isfinite(y) ||
                std::fabs(x) > 1e6 || std::fabs(y) > 1e6) {
                bad("expected two world coordinates");
                continue;
            }
            step.world = {float(x), float(y)};
        }
        script.steps_.push_back(step);
    }
    // Stability keeps file order within a frame: frames 5, 2, 5 become 2, then the two 5s as
    // written.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::line("cannot read the input script " + path);
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    // The last, short read sets the fail state but still has bytes, so gcount keeps the loop going
    // for them.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxBytes) {
            Log::line("the input script " + path + " is too large");
            return std::nullopt;
        }
    }
    return parse(text, path);
}

// Steps of frames the caller skipped come out too, since the test is "at or before" frame.
void ScriptedInput::take(long long frame, std::vector<Step>& out) {
    while (next_ < steps_.size() && steps_[next_].frame <= frame) out.push_back(steps_[next_++]);
}

}  // namespace engine
