/*
 * Polls on the calling thread against the steady clock, which a change of system time does not
 * move.
 */
#include "Waiting.h"

#include <algorithm>
#include <thread>

namespace e2e {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // With 5 ms left and an interval of 20 it sleeps 5.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(interval, deadline - now));
    }
    return true;
}

}  // namespace e2e
