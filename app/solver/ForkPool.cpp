/*
 * Runs jobs in forked children and gathers their text through pipes. run() starts children up to
 * the width, polls their pipes and appends what arrives, and reaps a child once its pipe ends,
 * which frees a place for the next job. Answers are stored by job index, so they come back in the
 * order of the jobs whichever child finishes first.
 */
#include "app/solver/ForkPool.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace app::solver {
namespace {

struct Child {
    size_t job = 0;
    int fd = -1;
    std::string text;
};

// A pipe may take only part of a long answer per call, so the rest is offered again from done.
void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Starts one job; the child writes its answer into the pipe and leaves.
bool spawn(const std::function<std::string()>& job, pid_t& pid, int& readFd) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(nullptr);  // nothing buffered twice
    pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        std::string answer = job();
        writeAll(fds[1], answer);
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    readFd = fds[0];
    return true;
}

}  // namespace

std::vector<std::string> ForkPool::run(const std::vector<std::function<std::string()>>& jobs) const {
    std::vector<std::string> answers(jobs.size());
    std::map<pid_t, Child> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < width_) {
            pid_t pid = -1;
            int fd = -1;
            // A job that can't be started is not tried again; its answer stays the empty string
            // set up above.
            if (spawn(jobs[next], pid, fd)) running[pid] = Child{next, fd, {}};
            ++next;
        }
        // With no child running, poll would wait for ever on an empty list.
        if (running.empty()) continue;
        // Read whatever the children have written so far; a child whose pipe closed is done.
        std::vector<pollfd> fds;
        std::vector<pid_t> owners;
        for (auto& [pid, child] : running) {
            fds.push_back({child.fd, POLLIN, 0});
            owners.push_back(pid);
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (size_t i = 0; i < fds.size(); ++i) {
            // A closed pipe may report only POLLHUP; the read below then returns 0, which marks
            // the child as done.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& child = running[owners[i]];
            char buffer[8192];
            ssize_t n = ::read(child.fd, buffer, sizeof buffer);
            if (n > 0) {
                child.text.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            ::close(child.fd);
            int status = 0;
            ::waitpid(owners[i], &status, 0);
            // Text from a child that crashed may be cut short, so it is dropped.
            bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            answers[child.job] = clean ? std::move(child.text) : std::string();
            running.erase(owners[i]);
        }
    }
    return answers;
}

std::string ForkPool::runOne(const std::function<std::string()>& job) {
    return ForkPool(1).run({job}).front();
}

}  // namespace app::solver
