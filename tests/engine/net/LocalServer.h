#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace nettest {

// A real HTTP server on 127.0.0.1 (a free port) with the routes the client tests use.
// cpp-httplib adds no Date header by itself, so only /date carries one.
//
// The slow route holds its answer until release() or 5 s, whichever comes first; the
// destructor releases it, so tearing the server down never waits on a held handler.
class LocalServer {
public:
    static constexpr const char* kDate = "Sun, 06 Nov 1994 08:49:37 GMT";
    static constexpr std::size_t kBigBytes = 64 * 1024;

    LocalServer() {
        server_.Get("/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("DATE", kDate);  // odd case on purpose: names are case-free
            res.set_content("ok", "text/plain");
        });
        server_.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_header("Date", kDate);
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowArrived_;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!released_ && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBytes, 'x'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No Content-Length: only counting the bytes as they arrive can stop this one.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= kBigBytes) {
                    sink.done();
                    return true;
                }
                const std::string piece(4096, 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(allBytes(), "image/png");
        });
        server_.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // What arrived of the client's own fields: every X-Probe value in order and the
            // agent. (cpp-httplib drops fields with empty values, so those cannot be seen here.)
            ++echoArrived_;
            std::string probes;
            for (size_t i = 0; i < req.get_header_value_count("X-Probe"); ++i) {
                probes += (i ? "|" : "") + req.get_header_value("X-Probe", i);
            }
            res.set_header("X-Seen-Agent", req.get_header_value("User-Agent"));
            res.set_content(probes, "text/plain");
        });
        server_.Get("/to-plain", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/plain");
        });
        server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/secret");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });

        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // 0.11 has no wait-until-ready.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalServer() {
        release();
        server_.stop();
        thread_.join();
    }

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void release() { released_ = true; }
    int slowArrived() const { return slowArrived_; }
    int echoArrived() const { return echoArrived_; }

    // Every byte value four times over, NUL included.
    static std::string allBytes() {
        std::string s;
        for (int round = 0; round < 4; ++round) {
            for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
        }
        return s;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> released_{false};
    std::atomic<int> slowArrived_{0};
    std::atomic<int> echoArrived_{0};
};

}  // namespace nettest
