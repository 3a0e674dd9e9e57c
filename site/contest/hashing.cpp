#include "site/contest/hashing.h"

#include "site/http_pools.h"

namespace contest {

namespace {

// Three at a time hold under 200 MiB; a school registering 16 players at once waits well under a second
// in a line of 24, and a crowd beyond it is told at once to come back.
constexpr unsigned kHashingThreads = 3;
constexpr size_t kHashesWaiting = 24;

}  // namespace

bool RunHashing(const std::function<void()>& hash) {
    static site::WorkPool pool(kHashingThreads, kHashesWaiting);
    return pool.Run(hash);
}

}  // namespace contest
