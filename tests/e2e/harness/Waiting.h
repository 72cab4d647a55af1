#pragma once
// Bounded waiting for a condition that another process brings about.

#include <chrono>
#include <functional>

namespace e2e {

// Checks condition at once and then every interval until it holds or timeout
// has passed; true when it held. The last check falls at the deadline, so a
// condition met just in time still counts.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(20));

}  // namespace e2e
