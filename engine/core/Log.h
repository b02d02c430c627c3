#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The diagnostic log: plain lines without levels. Every line goes to stderr (unless
// silenced) and is kept in memory so the headless report can list what a run logged.
class Log {
public:
    static void line(std::string_view text);

    // Lines logged since the last clear, oldest first.
    static const std::vector<std::string>& lines();
    static void clear();

    // Tests and the headless report keep stderr quiet when they read lines() instead.
    static void setEcho(bool echo);

    // True when a line equal to text was logged since the last clear.
    static bool contains(std::string_view text);

    // Extra listeners (a test, the report writer); returns an id for removeSink.
    static int addSink(std::function<void(const std::string&)> sink);
    static void removeSink(int id);
};

}  // namespace engine
