#pragma once
#include <curl/curl.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpOptions.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// One background thread that runs every GET at once on a libcurl multi handle, so a slow
// server delays only its own request. Requests go in and finished responses come out
// through queues under one mutex; the worker never runs game code. Destroying the worker
// abandons what is still running (connections are closed, nothing is reported) and joins
// the thread; libcurl's poll is woken, so this takes no longer than closing sockets.
class HttpWorker {
public:
    struct Finished {
        uint64_t id;
        HttpResponse response;
    };

    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Any thread. Ids are the caller's; each is used once.
    void submit(uint64_t id, std::string url, HttpOptions options);
    // Any thread. Aborts a request that is still running; a response already finished is
    // still returned by takeFinished, and the caller drops it.
    void cancel(uint64_t id);

    // Any thread: the responses finished since the last call, in order of completion.
    std::vector<Finished> takeFinished();
    std::size_t finishedCount() const;

private:
    struct Job {
        uint64_t id;
        std::string url;
        HttpOptions options;
    };

    void run();
    void deliver(uint64_t id, HttpResponse response);

    mutable std::mutex mutex_;
    std::deque<Job> incoming_;
    std::vector<uint64_t> cancels_;
    std::vector<Finished> finished_;
    bool stop_ = false;
    CURLM* multi_ = nullptr;  // null when the worker could not start: requests fail at once
    std::thread thread_;
};

}  // namespace engine
