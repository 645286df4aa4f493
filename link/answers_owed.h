#pragma once
// The handshakes the module owes. Every frame the module answers with ACK or NAK owes one,
// and the module answers in the order the frames came. ACK and NAK carry nothing that says
// which frame they answer, so an answer is the oldest owed send's. A send whose answer has
// not come kHandshakeLostAfter after it is taken as lost: nothing is owed to it any more, so
// that a lost answer does not make every later answer the answer to the send before.
//
// The link keeps one for the line (whose frame an answer is: a transfer's own or one sent
// before it took the line); link::FrameResend keeps one for the sends of its frame.
#include "platform/loop/event_loop.h"

#include <deque>
#include <optional>

namespace korvant::link {

// As long as a transfer waits for any answer to a frame in all (three sends of 2 s).
inline constexpr platform::Millis kHandshakeLostAfter = 6000;

class AnswersOwed {
public:
    using Owner = const void*; // whose send it is; null for a send of nobody in particular

    void owe(Owner owner, platform::Millis sentAt);
    // An answer came now: the owner of the send it answers, or nullopt when none is owed.
    std::optional<Owner> take(platform::Millis now);
    int count(platform::Millis now) const;
    // When the last send still owed is taken as lost (only while count() > 0).
    platform::Millis lastLost() const;
    void clear() { sends_.clear(); }

private:
    struct Send {
        Owner owner;
        platform::Millis sentAt;
    };
    void dropLost(platform::Millis now);
    static bool lost(const Send& s, platform::Millis now) { return now >= s.sentAt + kHandshakeLostAfter; }

    std::deque<Send> sends_;
};

} // namespace korvant::link
