#pragma once
// One module frame that a transfer needs taken (the block list, the switching times): how
// often and when it goes out again, and when it is done with.
//
// Every send of the frame owes one answer, ACK or NAK, taken in the order of the sends
// (AnswersOwed: a send unanswered for kHandshakeLostAfter is taken as lost).
// - An ACK to any send takes the frame: the sends are alike, so the module holds the frame
//   whichever send it took. Nothing more goes out for it, but the answers still owed to its
//   other sends are awaited first (a NAK among them changes nothing the module holds); only
//   then is the frame done, so that none of them is taken for an answer to the next frame.
// - A NAK to the latest send: the frame goes out again after a pause, as often as it is
//   refused, until 3 s have passed since its first refusal (a send then in flight is given up
//   with it); a module busy for a moment so does not end the transfer. A NAK to an earlier
//   send while the latest is still owed changes nothing: the latest is on its way, and its
//   own answer decides.
// - A send that gets no answer within the transfer's own wait goes out again at once (the
//   earlier send stays owed), and the third unanswered send gives the frame up (as refused
//   when a NAK to an earlier send came after it).
// Whichever bound comes first ends it.
#include "link/answers_owed.h"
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
// again (the owner writes it and calls sent() as before); giveUp when it is given up; taken
// when the module took it and no answer is owed to any of its sends any more (the owner
// sends its next frame). All three are called from the loop after the running handler,
// never from inside these calls.
class FrameResend {
public:
    FrameResend(platform::EventLoop& loop, ResendRules rules, std::function<void()> sendAgain,
                std::function<void(GivenUp)> giveUp, std::function<void()> taken);
    ~FrameResend();
    FrameResend(const FrameResend&) = delete;
    FrameResend& operator=(const FrameResend&) = delete;

    void begin(); // a new frame: its counts start afresh
    // The frame was written. onLine false: the port took nothing, so no answer is owed to
    // it; its wait counts all the same.
    void sent(bool onLine = true);
    void answered(); // the module sent ACK: the oldest send owed an answer is answered
    void refused();  // the module sent NAK: likewise
    void stop();     // the job ended, or the answer came in a message: nothing more follows
    // While busy() says so when an answer wait ends (the line carries another exchange that
    // the answer must wait for), the wait is not counted: it is looked at again after
    // lookAgain.
    void holdWhile(std::function<bool()> busy, platform::Millis lookAgain);

    // The latest send awaits its handshake (not while it pauses after a NAK, nor once taken).
    bool waiting() const { return state_ == State::Waiting; }
    // The frame is neither done with nor given up.
    bool active() const { return state_ != State::Idle; }

private:
    // Taking: the module took the frame; the answers owed to its other sends are awaited.
    enum class State { Idle, Waiting, Pausing, Taking };
    void waitEndsIn(platform::Millis ms); // the answer wait, first or looked at again
    void waitEnded();
    void follow(const ResendStep& step);
    void takeOwed(); // done when nothing is owed any more, else wait for the rest
    void end(GivenUp why);
    void cancelCalls();

    platform::EventLoop& loop_;
    ResendRules rules_;
    std::function<void()> sendAgain_;
    std::function<void(GivenUp)> giveUp_;
    std::function<void()> taken_;
    std::function<bool()> busy_;
    platform::Millis lookAgain_ = 0;
    State state_ = State::Idle;
    ResendCount count_;
    AnswersOwed owed_;
    bool refusedSinceSend_ = false; // a NAK to an earlier send came after the latest send
    // The answer wait, the pause after a NAK, or (Taking) the end of the owed answers' wait.
    platform::CallId call_ = 0;
    platform::CallId bound_ = 0; // the refusal bound, from the first NAK on
};

} // namespace korvant::link
