/*
 * Keeps pending calls ordered by due time and scheduling id, so the first entry is always the one
 * to run next. A second map from id to due time lets cancel rebuild that key. advance and runUntil
 * both step through runEarliest, and pollFds serves the descriptor watches.
 */
#include "platform/loop/virtual_loop.h"

#include <poll.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace korvant::platform {
namespace {

// Half the range, so adding to a base that is not negative cannot overflow before the bound is
// reached.
constexpr Millis kFarFuture = std::numeric_limits<Millis>::max() / 2;

Millis saturatingAdd(Millis base, Millis delay) {
    // For example, base 5 plus the largest delay gives kFarFuture instead of wrapping around.
    return delay >= kFarFuture - base ? kFarFuture : base + delay;
}

} // namespace

CallId VirtualLoop::callLater(Millis delay, std::function<void()> fn) {
    const CallId id = nextId_++;
    const Millis due = saturatingAdd(now_, std::max<Millis>(delay, 0));
    calls_.emplace(Key{due, id}, std::move(fn));
    dueOf_.emplace(id, due);
    return id;
}

void VirtualLoop::cancel(CallId id) {
    const auto it = dueOf_.find(id);
    if (it == dueOf_.end()) return;
    calls_.erase(Key{it->second, id});
    dueOf_.erase(it);
}

CallId VirtualLoop::watchReadable(int fd, std::function<void()> fn) {
    const CallId id = nextId_++;
    watches_.emplace(id, Watch{fd, std::move(fn)});
    return id;
}

void VirtualLoop::unwatch(CallId id) { watches_.erase(id); }

bool VirtualLoop::countCallAtNow() {
    // The count restarts whenever time has moved since the last call counted.
    if (now_ != instant_) {
        instant_ = now_;
        callsAtInstant_ = 0;
    }
    return ++callsAtInstant_ <= kMaxCallsAtOneInstant;
}

bool VirtualLoop::runEarliest() {
    const auto first = calls_.begin();
    // A nested run (a modal wait inside a call) may already have moved time past this due time.
    now_ = std::max(now_, first->first.first);
    if (!countCallAtNow()) return false;
    // Both entries are removed before fn runs, so fn may schedule or cancel freely, and cancelling
    // itself is a no-op.
    std::function<void()> fn = std::move(first->second);
    dueOf_.erase(first->first.second);
    calls_.erase(first);
    fn();
    return true;
}

bool VirtualLoop::advance(Millis ms) {
    const Millis target = saturatingAdd(now_, std::max<Millis>(ms, 0));
    // begin() is read again each pass, so calls scheduled during the run that fall due by the
    // target also run.
    while (!calls_.empty() && calls_.begin()->first.first <= target) {
        if (!runEarliest()) return false;
    }
    // A nested run may already have moved time past the target; time never goes back.
    now_ = std::max(now_, target);
    return true;
}

bool VirtualLoop::runUntil(const std::function<bool()>& done) {
    // The limit is counted from where this runUntil started.
    const Millis limit = saturatingAdd(now_, runUntilLimit_);
    while (!done()) {
        if (calls_.empty() || calls_.begin()->first.first > limit) return false;
        if (!runEarliest()) return false;
    }
    return true;
}

int VirtualLoop::pollFds(int timeoutMs) {
    std::vector<pollfd> fds;
    std::vector<CallId> ids;
    for (const auto& [id, watch] : watches_) {
        fds.push_back(pollfd{watch.fd, POLLIN, 0});
        ids.push_back(id);
    }
    int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready <= 0) return 0;
    int ran = 0;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        // An earlier callback may have removed this watch.
        const auto it = watches_.find(ids[i]);
        if (it == watches_.end()) continue;
        // The function is copied before it runs, so a callback that unwatches itself does not
        // destroy the function while it is running.
        std::function<void()> fn = it->second.fn;
        fn();
        ++ran;
    }
    return ran;
}

} // namespace korvant::platform
