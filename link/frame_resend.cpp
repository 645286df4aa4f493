/*
 * Carries one module frame through its ACK, NAK and silent outcomes. The pure step functions
 * decide from the frame's counts whether to send again now, send later, wait or give up, and
 * FrameResend carries out those steps on the event loop. sent() arms the answer wait, while
 * answered() and refused() take the oldest send that is owed an answer. The loop calls held in
 * call_ and bound_ fire the resend, the refusal bound or the final taken callback. cancelCalls
 * clears both calls whenever the frame ends, starts afresh or the object is destroyed.
 */
#include "link/frame_resend.h"

#include <utility>

namespace korvant::link {

ResendStep afterNoAnswer(ResendCount& count, const ResendRules& rules) {
    // Silence clears lastRefused, so a refusal bound that fires after it reports Unanswered. With
    // unansweredSends 3, the first and second silences give SendNow and the third gives GiveUp.
    count.lastRefused = false;
    if (++count.unanswered >= rules.unansweredSends) return {ResendStep::Kind::GiveUp, 0, GivenUp::Unanswered};
    return {ResendStep::Kind::SendNow, 0, GivenUp::Unanswered};
}

ResendStep afterRefusal(ResendCount& count, const ResendRules& rules, platform::Millis now) {
    count.lastRefused = true;
    if (!count.refused) {
        count.refused = true;
        count.firstRefusal = now;
    }
    // A resend happens only if the pause ends before the bound. Example: the first NAK at t=0 sets
    // the bound at 3000; a NAK at 2800 would resend at 3100, which is past the bound, so the step
    // is Wait and the bound ends the frame.
    if (now + rules.refusedPause < refusalBound(count, rules))
        return {ResendStep::Kind::SendAt, now + rules.refusedPause, GivenUp::Refused};
    return {ResendStep::Kind::Wait, 0, GivenUp::Refused};
}

platform::Millis refusalBound(const ResendCount& count, const ResendRules& rules) {
    return count.firstRefusal + rules.refusedFor;
}

GivenUp atRefusalBound(const ResendCount& count) {
    return count.lastRefused ? GivenUp::Refused : GivenUp::Unanswered;
}

FrameResend::FrameResend(platform::EventLoop& loop, ResendRules rules, std::function<void()> sendAgain,
                         std::function<void(GivenUp)> giveUp, std::function<void()> taken)
    : loop_(loop), rules_(rules), sendAgain_(std::move(sendAgain)), giveUp_(std::move(giveUp)),
      taken_(std::move(taken)) {}

FrameResend::~FrameResend() { cancelCalls(); }

void FrameResend::begin() {
    // Counts and owed answers are cleared so that answers to the previous frame's sends are not
    // counted for this one.
    cancelCalls();
    state_ = State::Idle;
    count_ = {};
    owed_.clear();
}

void FrameResend::sent(bool onLine) {
    // A wait or pause still pending for an earlier send is dropped. bound_ stays armed, so the
    // refusal limit holds across resends.
    if (call_ != 0) loop_.cancel(call_);
    // Only a send that the port took owes an answer.
    if (onLine) owed_.owe(nullptr, loop_.now());
    refusedSinceSend_ = false;
    state_ = State::Waiting;
    waitEndsIn(rules_.answerWait);
}

void FrameResend::waitEndsIn(platform::Millis ms) {
    call_ = loop_.callLater(ms, [this] {
        call_ = 0;
        waitEnded();
    });
}

void FrameResend::holdWhile(std::function<bool()> busy, platform::Millis lookAgain) {
    busy_ = std::move(busy);
    lookAgain_ = lookAgain;
}

void FrameResend::waitEnded() {
    // While the line carries another exchange, this silence is not counted and the wait is armed
    // again for lookAgain_.
    if (busy_ && busy_()) {
        waitEndsIn(lookAgain_);
        return;
    }
    ResendStep step = afterNoAnswer(count_, rules_);
    // The module answered meanwhile, if only to an earlier send: it is there, and refuses.
    if (step.kind == ResendStep::Kind::GiveUp && refusedSinceSend_) step.why = GivenUp::Refused;
    follow(step);
}

void FrameResend::answered() {
    if (!owed_.take(loop_.now())) return; // no send of this frame awaits an answer
    state_ = State::Taking;
    takeOwed();
}

void FrameResend::refused() {
    if (!owed_.take(loop_.now())) return;
    if (state_ == State::Taking) {
        // The module holds the frame from an earlier send: a refused copy changes nothing.
        takeOwed();
        return;
    }
    // A later send is on its way: its own answer decides.
    if (owed_.count(loop_.now()) > 0) {
        refusedSinceSend_ = true;
        return;
    }
    // The NAK answered the latest send, so its pending answer wait is cancelled.
    if (call_ != 0) loop_.cancel(call_);
    call_ = 0;
    const bool first = !count_.refused;
    const ResendStep step = afterRefusal(count_, rules_, loop_.now());
    // The bound is armed only on the first NAK, so refusedFor is measured from the first refusal
    // whatever refusals follow.
    if (first)
        bound_ = loop_.callLater(refusalBound(count_, rules_) - loop_.now(), [this] {
            bound_ = 0;
            end(atRefusalBound(count_));
        });
    follow(step);
}

void FrameResend::takeOwed() {
    cancelCalls(); // nothing more goes out for the frame
    const platform::Millis now = loop_.now();
    // Other sends are still owed an answer, so this is looked at again when the last of them would
    // be taken as lost.
    if (owed_.count(now) > 0) {
        call_ = loop_.callLater(owed_.lastLost() - now, [this] {
            call_ = 0;
            takeOwed();
        });
        return;
    }
    // taken_ runs from a zero-delay loop call, so the owner's next frame never goes out from
    // inside answered() or refused().
    call_ = loop_.callLater(0, [this] {
        call_ = 0;
        state_ = State::Idle;
        taken_();
    });
}

void FrameResend::stop() {
    cancelCalls();
    state_ = State::Idle;
    owed_.clear();
}

// The state stays Pausing until sent() is called again. Wait arms no call and leaves it to the
// bound to end the frame.
void FrameResend::follow(const ResendStep& step) {
    state_ = State::Pausing;
    switch (step.kind) {
    case ResendStep::Kind::SendNow:
        sendAgain_();
        return;
    case ResendStep::Kind::SendAt:
        call_ = loop_.callLater(step.at - loop_.now(), [this] {
            call_ = 0;
            sendAgain_();
        });
        return;
    case ResendStep::Kind::Wait:
        return;
    case ResendStep::Kind::GiveUp:
        end(step.why);
        return;
    }
}

void FrameResend::end(GivenUp why) {
    // A send still in flight is given up with the frame: its late answer is no one's.
    stop();
    giveUp_(why);
}

void FrameResend::cancelCalls() {
    // Both ids are cancelled and zeroed, so a later cancel never names a call that has already
    // run.
    for (platform::CallId* id : {&call_, &bound_}) {
        if (*id != 0) loop_.cancel(*id);
        *id = 0;
    }
}

} // namespace korvant::link
