/*
 * Implements a bounded job queue served by a fixed set of threads, plus a byte budget kept both in
 * total and per address. Post and work share one mutex. work returns only when stopping_ is set
 * and the queue is empty, so Stop lets the queued jobs finish before joining.
 */
#include "site/http_pools.h"

#include <future>

namespace site {

WorkPool::WorkPool(unsigned threads, size_t queued) : queued_(queued) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
    Stop();
}

bool WorkPool::Post(std::function<void()> job, const std::function<void()>& accepted) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || jobs_.size() >= queued_) return false;
        // accepted is called under the lock before the push, so no worker can take the job until
        // accepted has returned.
        if (accepted) accepted();
        jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
    return true;
}

bool WorkPool::Run(const std::function<void()>& job) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // The job is captured by reference, which holds only because Run waits below until the job has
    // run.
    if (!Post([&] {
            job();
            done.set_value();
        }))
        return false;
    finished.wait();
    return true;
}

void WorkPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

void WorkPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

bool BodyBudget::Take(const std::string& address, size_t bytes) {
    std::lock_guard lock(mutex_);
    size_t& mine = byAddress_[address];
    // With perAddress 40 and 30 already held by an address, taking 20 more is refused because 50
    // exceeds 40.
    if (held_ + bytes > total_ || mine + bytes > perAddress_) {
        // operator[] created an entry for a new address, and a refused take removes it so refused
        // addresses leave nothing behind.
        if (mine == 0) byAddress_.erase(address);
        return false;
    }
    held_ += bytes;
    mine += bytes;
    return true;
}

void BodyBudget::Give(const std::string& address, size_t bytes) {
    if (bytes == 0) return;
    std::lock_guard lock(mutex_);
    held_ -= bytes;
    const auto it = byAddress_.find(address);
    if (it == byAddress_.end()) return;
    it->second -= bytes;
    if (it->second == 0) byAddress_.erase(it);
}

}  // namespace site
