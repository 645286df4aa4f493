#pragma once
// One module frame that a transfer needs taken (the block list, the switching times): how
// often and when it goes out again. A frame the module refuses (NAK) goes out again after a
// pause, as often as it is refused, until 3 s have passed since its first refusal (a send
// then in flight is given up with it); a module busy for a moment so does not end the
// transfer. A send that gets no answer within the transfer's own wait goes out again at once,
// and the third unanswered send gives the frame up. Whichever bound comes first ends it.
#include "platform/loop/event_loop.h"

#include <functional>

namespace korvant::link {

struct ResendRules {
    platform::Millis answerWait = 1000; // how long one send waits for the module's handshake
    platform::Millis refusedPause = 300; // from a NAK to the next send of the same frame
    platform::Millis refusedFor = 3000;  // refusals for this long, from the first, give it up
    int unansweredSends = 3;            // this many sends without any answer give it up
};

enum class GivenUp { Unanswered, Refused };

// What follows a send's outcome, decided from the frame's count so far. Pure.
struct ResendCount {
    int unanswered = 0;
    bool refused = false;              // a NAK has come for this frame
    platform::Millis firstRefusal = 0; // when the first NAK came
    bool lastRefused = false;          // the latest outcome was a NAK, not silence
};
struct ResendStep {
    enum class Kind { SendNow, SendAt, Wait, GiveUp } kind = Kind::SendNow;
    platform::Millis at = 0; // SendAt: when
    GivenUp why = GivenUp::Unanswered; // GiveUp: why
};
ResendStep afterNoAnswer(ResendCount& count, const ResendRules& rules);
// After a NAK: the same frame after the pause, or, when that would not come before the
// refusal bound, nothing more (Wait: the bound gives it up).
ResendStep afterRefusal(ResendCount& count, const ResendRules& rules, platform::Millis now);
// When the refusals give the frame up, and why: a frame whose last send went unanswered is
// given up as unanswered.
platform::Millis refusalBound(const ResendCount& count, const ResendRules& rules);
GivenUp atRefusalBound(const ResendCount& count);

// The frame's resends on the loop. The owner writes the frame and then calls sent(); for a
// new frame it calls begin() before. sendAgain is called when the same frame must go out
// again (the owner writes it and calls sent() as before); giveUp when it is given up. Both
// are called from the loop after the running handler, never from inside these calls.
class FrameResend {
public:
    FrameResend(platform::EventLoop& loop, ResendRules rules, std::function<void()> sendAgain,
                std::function<void(GivenUp)> giveUp);
    ~FrameResend();
    FrameResend(const FrameResend&) = delete;
    FrameResend& operator=(const FrameResend&) = delete;

    void begin();    // a new frame: its counts start afresh
    void sent();     // the frame went out: its answer is awaited for answerWait
    void answered(); // the module took it: nothing more follows for it
    void refused();  // the module sent NAK to it
    void stop();     // the job ended: nothing more follows
    // While busy() says so when an answer wait ends (the line carries another exchange that
    // the answer must wait for), the wait is not counted: it is looked at again after
    // lookAgain.
    void holdWhile(std::function<bool()> busy, platform::Millis lookAgain);

    // A send awaits its handshake (not while it pauses after a NAK).
    bool waiting() const { return state_ == State::Waiting; }
    // The frame is neither taken nor given up.
    bool active() const { return state_ != State::Idle; }

private:
    enum class State { Idle, Waiting, Pausing };
    void waitEndsIn(platform::Millis ms); // the answer wait, first or looked at again
    void waitEnded();
    void follow(const ResendStep& step);
    void end(GivenUp why);
    void cancelCalls();

    platform::EventLoop& loop_;
    ResendRules rules_;
    std::function<void()> sendAgain_;
    std::function<void(GivenUp)> giveUp_;
    std::function<bool()> busy_;
    platform::Millis lookAgain_ = 0;
    State state_ = State::Idle;
    ResendCount count_;
    platform::CallId call_ = 0;  // the answer wait or the pause after a NAK
    platform::CallId bound_ = 0; // the refusal bound, from the first NAK on
};

} // namespace korvant::link
