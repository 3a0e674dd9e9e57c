// What the site's engine shares out among requests, each with a bound: threads for work that may wait, and
// the memory that bodies being read may hold.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace site {

// Threads that run jobs in their order, with at most `queued` waiting: a job beyond is refused at once,
// so that its caller answers "busy" instead of waiting behind an unbounded line.
class WorkPool {
  public:
    WorkPool(unsigned threads, size_t queued);
    ~WorkPool();  // the jobs queued still run
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // Queued; false when the queue is full or the pool stopping (the job then never runs). accepted runs
    // once the job is sure to run, before it can start.
    bool Post(std::function<void()> job, const std::function<void()>& accepted = {});
    // Runs job on the pool and waits for it; false (not run) when the queue is full.
    bool Run(const std::function<void()>& job);
    // Runs the queued jobs and ends the threads; Post refuses from now on.
    void Stop();

  private:
    void work();

    const size_t queued_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// The bytes that the bodies being read hold, bounded in all and per address: a body that would pass
// either bound is refused rather than read.
class BodyBudget {
  public:
    BodyBudget(size_t total, size_t perAddress) : total_(total), perAddress_(perAddress) {}
    // Takes bytes more for address; false (nothing taken) beyond a bound.
    bool Take(const std::string& address, size_t bytes);
    void Give(const std::string& address, size_t bytes);

  private:
    const size_t total_, perAddress_;
    std::mutex mutex_;
    size_t held_ = 0;
    std::unordered_map<std::string, size_t> byAddress_;
};

}  // namespace site
