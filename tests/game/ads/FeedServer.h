/*
 * Answers the advert code with canned bodies over real HTTP on the loopback address, so fetching,
 * size limits and redirects go through a true client. Requests are handled on the server's own
 * threads while the test thread swaps bodies and reads counters, so the two bodies share one mutex
 * and the counters are atomic. A test sets a body, builds addresses with url() and compares hit
 * counts.
 */
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace adstest {

// True when some logged line holds the text.
inline bool logMentions(std::string_view text) {
    for (const std::string& line : engine::Log::lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The maker's web server on 127.0.0.1: the app feed (whatever body the test sets), a feed
// too large to accept, icon pictures, and an icon address that redirects to a local file.
class FeedServer {
public:
    FeedServer() {
        server_.Get("/base/game1.txt", [this](const httplib::Request&, httplib::Response& res) {
            ++feedHits_;
            std::lock_guard lock(mutex_);
            res.set_content(feed_, "text/plain");
        });
        server_.Get("/base/huge.txt", [](const httplib::Request&, httplib::Response& res) {
            // Grows past 300 * 1024 = 307200 bytes, then adds a last app without its comma, so the
            // body is still valid JSON and stands out by its size.
            std::string body = R"({"appsads":[)";
            const std::string app = R"({"id":1,"name1":"A","packageName":"com.a.b","icon":"http://x/i.png","priority":1},)";
            while (body.size() < 300 * 1024) body += app;
            body += app.substr(0, app.size() - 1) + "]}";
            res.set_content(body, "text/plain");
        });
        server_.Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) {
            ++iconHits_;
            std::lock_guard lock(mutex_);
            res.set_content(icon_, "image/png");
        });
        server_.Get("/icon-to-file", [this](const httplib::Request&, httplib::Response& res) {
            ++iconHits_;
            res.set_redirect("file:///etc/passwd");
        });
        // The system picks a free port, so test runs side by side do not clash.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor waits for the running state, so the first request finds a listener and
        // stop() has a loop to end.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FeedServer() {
        // Makes the listening call return; without it the join would not end.
        server_.stop();
        thread_.join();
    }
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void setFeed(std::string body) {
        std::lock_guard lock(mutex_);
        feed_ = std::move(body);
    }
    void setIcon(std::string bytes) {
        std::lock_guard lock(mutex_);
        icon_ = std::move(bytes);
    }
    int feedHits() const { return feedHits_; }
    int iconHits() const { return iconHits_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string feed_;
    std::string icon_;
    std::atomic<int> feedHits_{0};
    std::atomic<int> iconHits_{0};
};

}  // namespace adstest
