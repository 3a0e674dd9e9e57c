// Password hashing for the whole site: each hash takes tens of megabytes for tens of milliseconds, so a
// few threads of their own do them all, with a bounded line of hashes waiting.
#pragma once

#include <functional>

namespace contest {

// Runs hash on a hashing thread and waits for it; false at once, hash not run, when the line is full
// (the caller answers that the site is busy).
bool RunHashing(const std::function<void()>& hash);

}  // namespace contest
