/*
 * Keeps one process-wide stop flag behind requestStop, stopRequested and clearStopRequest. Relaxed
 * loads and stores are used, so the flag orders no other memory.
 */
#include "platform/loop/stop_request.h"

#include <atomic>

namespace korvant::platform {
namespace {

std::atomic<bool> gStopRequested{false};
// Only a lock-free atomic may be touched from a signal handler, so the build fails if this one is
// not.
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

} // namespace

void requestStop() noexcept { gStopRequested.store(true, std::memory_order_relaxed); }
bool stopRequested() noexcept { return gStopRequested.load(std::memory_order_relaxed); }
void clearStopRequest() noexcept { gStopRequested.store(false, std::memory_order_relaxed); }

} // namespace korvant::platform
