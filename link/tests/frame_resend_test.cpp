// A frame the module refuses goes out again after a pause until the refusals have lasted
// 3 s; a send without answer goes out again at once, and three of them give the frame up.
// Every send owes an answer: a frame is done when it is taken and no send of it is owed one.
#include "link/frame_resend.h"
#include "platform/loop/virtual_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvant::link {
namespace {

using platform::Millis;

// The module as a script: one character per send, 'N' a NAK, 'A' an ACK, '-' an answer that
// is lost; past its end the last character holds. Each answer comes `delay` ms after its
// send, whichever send is the latest by then, as the link hands it on.
struct Bench {
    platform::VirtualLoop loop;
    std::string script;
    Millis delay = 10;
    std::vector<Millis> sends;
    std::optional<Millis> takenAt, givenUpAt;
    std::optional<GivenUp> why;
    FrameResend resend;

    Bench(ResendRules rules, std::string s, Millis d)
        : script(std::move(s)), delay(d),
          resend(
              loop, rules, [this] { send(); },
              [this](GivenUp w) {
                  givenUpAt = loop.now();
                  why = w;
              },
              [this] { takenAt = loop.now(); }) {}

    void send() {
        const std::size_t n = sends.size();
        sends.push_back(loop.now());
        resend.sent();
        const char answer = script[std::min(n, script.size() - 1)];
        if (answer == '-') return;
        loop.callLater(delay, [this, answer] {
            if (answer == 'A') resend.answered();
            else resend.refused();
        });
    }
    void run() {
        resend.begin();
        send();
        loop.advance(60'000);
    }
};

struct Case {
    const char* what;
    Millis answerWait;
    const char* script;
    Millis delay;
    std::vector<Millis> sends;
    std::optional<Millis> takenAt;
    std::optional<Millis> givenUpAt;
    GivenUp why;
};

TEST(FrameResend, RefusedFramesPauseUnansweredOnesDoNotAndEitherBoundEndsThem) {
    using U = std::optional<Millis>;
    const Case cases[] = {
        {"taken at once", 1000, "A", 10, {0}, 10, U{}, GivenUp::Unanswered},
        {"one NAK: the same frame 300 ms after it", 1000, "NA", 10, {0, 310}, 320, U{}, GivenUp::Unanswered},
        {"many NAKs, then taken", 1000, "NNNNNNNNA", 10, {0, 310, 620, 930, 1240, 1550, 1860, 2170, 2480}, 2490, U{},
         GivenUp::Unanswered},
        // Refused for ever: the last send after a pause falls before the bound, the frame is
        // given up 3 s after the first NAK.
        {"refused for ever", 1000, "N", 10, {0, 310, 620, 930, 1240, 1550, 1860, 2170, 2480, 2790}, U{}, 3010,
         GivenUp::Refused},
        {"refused for ever, slow NAKs", 2000, "N", 150, {0, 450, 900, 1350, 1800, 2250, 2700}, U{}, 3150,
         GivenUp::Refused},
        {"no answer three times", 1000, "-", 10, {0, 1000, 2000}, U{}, 3000, GivenUp::Unanswered},
        {"no answer three times, the block list's wait", 2000, "-", 10, {0, 2000, 4000}, U{}, 6000,
         GivenUp::Unanswered},
        // Two answers lost: the ACK is taken for the first send's, and the frame is done when
        // the answers owed to the other two are taken as lost, 6 s after the last send.
        {"two answers lost, then taken", 1000, "--A", 10, {0, 1000, 2000}, 8000, U{}, GivenUp::Unanswered},
        // After a lost answer each NAK is the answer to the send before the latest: the latest
        // is on its way, and the third wait without its answer ends it, as refused when a NAK
        // came after the last send.
        {"a lost answer, then NAKs", 1000, "-N-N-", 10, {0, 1000, 2000}, U{}, 3000, GivenUp::Unanswered},
        {"silence first, then NAKs", 1000, "-N", 10, {0, 1000, 2000}, U{}, 3000, GivenUp::Refused},
        // After a NAK, silence is cut short by the refusal bound; the last send went
        // unanswered, so that is why.
        {"a NAK, then silence", 1000, "N---", 10, {0, 310, 1310, 2310}, U{}, 3010, GivenUp::Unanswered},
        {"a NAK, then silence, the block list's wait", 2000, "N-", 10, {0, 310, 2310}, U{}, 3010,
         GivenUp::Unanswered},
        // The last send goes out just before the bound; the bound does not wait for its answer.
        {"a send in flight at the bound", 1000, "N", 36, {0, 336, 672, 1008, 1344, 1680, 2016, 2352, 2688, 3024}, U{},
         3036, GivenUp::Refused},
        {"NAKs around one lost answer: the refusal bound ends it", 1000, "NNNNN-N", 10,
         {0, 310, 620, 930, 1240, 1550, 2550}, U{}, 3010, GivenUp::Unanswered},
        // Answers later than the wait: the frame goes out again, and it is done only when
        // every send has its answer.
        {"answers 1.5 s late", 1000, "A", 1500, {0, 1000}, 2500, U{}, GivenUp::Unanswered},
        {"answers 2.5 s late", 1000, "A", 2500, {0, 1000, 2000}, 4500, U{}, GivenUp::Unanswered},
        {"answers 5 s late, the block list's wait", 2000, "A", 5000, {0, 2000, 4000}, 9000, U{},
         GivenUp::Unanswered},
        {"a late NAK, then the repeat taken", 1000, "NA", 1500, {0, 1000, 2000}, 3500, U{}, GivenUp::Unanswered},
        {"a late ACK, then the repeat refused", 1000, "AN", 1500, {0, 1000}, 2500, U{}, GivenUp::Unanswered},
        {"a late ACK, the repeat's answer lost", 1000, "A-", 1500, {0, 1000}, 7000, U{}, GivenUp::Unanswered},
        {"late NAKs only: each the answer to an earlier send", 1000, "N", 1500, {0, 1000, 2000}, U{}, 3000,
         GivenUp::Refused},
    };
    for (const Case& c : cases) {
        ResendRules rules;
        rules.answerWait = c.answerWait;
        Bench b(rules, c.script, c.delay);
        b.run();
        EXPECT_EQ(b.sends, c.sends) << c.what;
        EXPECT_EQ(b.takenAt, c.takenAt) << c.what;
        EXPECT_EQ(b.givenUpAt, c.givenUpAt) << c.what;
        if (c.givenUpAt) {
            EXPECT_EQ(b.why, c.why) << c.what;
        }
        EXPECT_FALSE(b.resend.active()) << c.what;
        EXPECT_EQ(b.loop.pendingCount(), 0u) << c.what;
    }
}

TEST(FrameResend, AHandshakeWhileItPausesIsNotAnAnswerAndANewFrameCountsAfresh) {
    Bench b({}, "N", 10);
    b.resend.begin();
    b.send();
    b.loop.advance(100); // refused at 10, pausing
    EXPECT_TRUE(b.resend.active());
    EXPECT_FALSE(b.resend.waiting());
    b.resend.refused(); // a stray NAK in the pause moves nothing
    b.resend.answered(); // nor does an ACK: no send awaits an answer
    EXPECT_FALSE(b.takenAt);
    b.loop.advance(209);
    EXPECT_EQ(b.sends, (std::vector<Millis>{0}));
    b.loop.advance(1);
    EXPECT_EQ(b.sends, (std::vector<Millis>{0, 310}));

    // A new frame after 2.5 s of refusals of the one before gets its own 3 s.
    b.loop.advance(2190); // t = 2500, the old frame pausing again
    b.resend.stop();
    b.script = std::string(b.sends.size(), '-') + "N";
    b.resend.begin();
    b.send();
    b.loop.advance(10'000);
    EXPECT_EQ(b.givenUpAt, 2500 + 10 + 3000);
}

TEST(FrameResend, AWaitThatEndsWhileTheLineIsBusyIsNotCountedAndIsLookedAtAgain) {
    Bench b({}, "-", 10);
    bool busy = false;
    b.resend.holdWhile([&] { return busy; }, 50);
    b.resend.begin();
    b.send();
    b.loop.advance(900);
    busy = true; // another exchange on the line from 900 to 1420
    b.loop.advance(520);
    EXPECT_EQ(b.sends, (std::vector<Millis>{0}));
    EXPECT_TRUE(b.resend.active());
    busy = false;
    b.loop.advance(30); // looked at again at 1050, ..., 1450
    EXPECT_EQ(b.sends, (std::vector<Millis>{0, 1450}));
    b.loop.advance(10'000); // the held wait counted once: two more unanswered sends end it
    EXPECT_EQ(b.sends, (std::vector<Millis>{0, 1450, 2450}));
    EXPECT_EQ(b.givenUpAt, 3450);
    EXPECT_EQ(b.why, GivenUp::Unanswered);
}

TEST(FrameResend, StoppedOrDestroyedNothingFollows) {
    int again = 0, givenUp = 0;
    platform::VirtualLoop loop;
    {
        FrameResend r(loop, {}, [&] { ++again; }, [&](GivenUp) { ++givenUp; }, [&] { ++again; });
        r.begin();
        r.sent();
        r.refused();
        r.stop();
        EXPECT_FALSE(r.active());
        loop.advance(10'000);
        r.begin();
        r.sent();
    }
    loop.advance(10'000);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(givenUp, 0);
}

} // namespace
} // namespace korvant::link
