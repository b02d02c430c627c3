/*
 * Callers and one background thread meet here through queues guarded by mutex_. submit and cancel
 * queue their wish and wake the thread; run takes both queues in one step, starts the new
 * transfers, drives them together on multi_ and hands results to deliver, from where takeFinished
 * collects them. multi_ keeps its value once the constructor has returned, so it is read without
 * the lock.
 */
#include "engine/net/HttpWorker.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"

namespace engine {
namespace {

// Longest sleep in libcurl's poll when nothing happens; a wake-up cuts it short, so this
// only bounds the reaction to a lost wake-up.
constexpr int kPollMs = 200;

HttpResponse unavailable(const std::string& url) {
    HttpResponse r;
    r.failure = HttpFailure::Network;
    r.message = "HTTP worker unavailable";
    r.url = url;
    return r;
}

}  // namespace

HttpWorker::HttpWorker() {
    HttpTransfer::initLibrary();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        Log::line("HTTP: libcurl multi handle unavailable; requests will fail");
        return;
    }
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        Log::line(std::string("HTTP: could not start the worker thread: ") + e.what());
        // With multi_ null again, submit answers at once with a failure and cancel returns early,
        // so nothing is queued for a thread that does not exist.
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
    }
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // The wake-up follows stop_, so the thread finds the flag set when its poll returns. Cleanup
    // waits for the join because run still removes its handles from multi_ on the way out.
    if (multi_ != nullptr) curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

void HttpWorker::submit(uint64_t id, std::string url, HttpOptions options) {
    if (multi_ == nullptr) {
        deliver(id, unavailable(url));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back({id, std::move(url), options});
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::cancel(uint64_t id) {
    if (multi_ == nullptr) return;
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(id);
    }
    curl_multi_wakeup(multi_);
}

std::vector<HttpWorker::Finished> HttpWorker::takeFinished() {
    std::lock_guard lock(mutex_);
    std::vector<Finished> out;
    out.swap(finished_);
    return out;
}

std::size_t HttpWorker::finishedCount() const {
    std::lock_guard lock(mutex_);
    return finished_.size();
}

void HttpWorker::deliver(uint64_t id, HttpResponse response) {
    std::lock_guard lock(mutex_);
    finished_.push_back({id, std::move(response)});
}

void HttpWorker::run() {
    // Owned by this thread alone; the easy handles live inside their transfers.
    std::unordered_map<uint64_t, std::unique_ptr<HttpTransfer>> active;
    std::unordered_map<CURL*, uint64_t> idOf;
    // Unknown ids are ignored, which covers a cancel that arrives after its request finished. The
    // handle leaves multi_ before active.erase destroys the transfer that owns it.
    auto drop = [&](uint64_t id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        curl_multi_remove_handle(multi_, it->second->easy());
        idOf.erase(it->second->easy());
        active.erase(it);
    };

    for (;;) {
        std::deque<Job> jobs;
        std::vector<uint64_t> cancels;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            jobs.swap(incoming_);
            cancels.swap(cancels_);
        }
        for (Job& job : jobs) {
            // A request submitted and cancelled within the same round never starts and gets no
            // response.
            if (std::find(cancels.begin(), cancels.end(), job.id) != cancels.end()) continue;
            auto transfer = std::make_unique<HttpTransfer>(job.url, job.options);
            if (transfer->earlyFailure()) {
                deliver(job.id, *transfer->earlyFailure());
                continue;
            }
            if (curl_multi_add_handle(multi_, transfer->easy()) != CURLM_OK) {
                deliver(job.id, unavailable(job.url));
                continue;
            }
            idOf[transfer->easy()] = job.id;
            active[job.id] = std::move(transfer);
        }
        for (uint64_t id : cancels) drop(id);

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = idOf.find(msg->easy_handle);
            if (it == idOf.end()) continue;
            const uint64_t id = it->second;
            // finish runs before drop, which destroys the transfer and ends the life of msg; id is
            // a copy for the same reason.
            HttpResponse response = active.at(id)->finish(msg->data.result);
            drop(id);
            deliver(id, std::move(response));
        }
        // A wake-up sent before this call is remembered by libcurl and ends the poll at once, so
        // work queued since the swap does not wait.
        curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }

    // Stopping: what still runs is abandoned unreported.
    while (!active.empty()) drop(active.begin()->first);
}

}  // namespace engine
