// The program's end in the link: what waited on the loop when the shut-down began (the retry
// of a lost identification answer, the check of the return to 19200 baud, a box not shown
// yet) does not happen once the link is told the program ends. Nothing is sent, logged,
// shown or started, and the port is not opened again.
#include "link/tests/link_fixture.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace korvant::link::testing {
namespace {

struct PendingAtTheEnd;

struct PendingCase {
    const char* name;
    std::function<void(PendingAtTheEnd&)> pending; // brings the link to wait for it
};

void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }

struct PendingAtTheEnd : ::testing::Test, LinkFixture, ::testing::WithParamInterface<PendingCase> {
    std::unique_ptr<sim::Installation> module;

    PendingAtTheEnd() {
        openPort();
        doubles.messages.allowInformational(); // every box is recorded
    }
};

TEST_P(PendingAtTheEnd, DoesNotHappenOnceTheProgramEnds) {
    GetParam().pending(*this);
    clearSent();
    shell.log.clear();
    const std::size_t opened = line.openings().size();

    // As the shut-down does: every timer off, then the link told.
    for (const auto& c : Form1().controls())
        if (c->kind() == resources::Kind::Timer) c->setEnabled(false);
    link.programmEndet();
    loop.advance(Link::kIdAnswerWaitMs + 5'000);

    EXPECT_EQ(sent(), "");
    EXPECT_EQ(shell.log, std::vector<std::string>{});
    EXPECT_TRUE(doubles.messages.shown().empty()) << doubles.messages.report();
    EXPECT_EQ(line.openings().size(), opened);
    for (const auto& c : Form1().controls()) {
        if (c->kind() == resources::Kind::Timer) {
            EXPECT_FALSE(c->enabled()) << c->name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    , PendingAtTheEnd,
    ::testing::Values(
        // The module acknowledged every start-up command, but its identification answer is
        // held back: the link waits to start the module over.
        PendingCase{"IdentificationAnswerRetry",
                    [](PendingAtTheEnd& t) {
                        sim::InstallationConfig c;
                        c.deviceId = "4711";
                        t.plant.optionen.IDNUMMER = "4711";
                        t.module = std::make_unique<sim::Installation>(t.loop, c);
                        t.module->faults().answerPause = [](std::string_view answer) {
                            return answer.find("~01:8") != std::string_view::npos ? 60'000 : 0;
                        };
                        t.module->attach(t.line.farEnd());
                        t.link.startUpNeu();
                        ASSERT_TRUE(t.advanceUntil(
                            [&] { return t.link.Befehl == Link::kStepDone && !t.on("Timer2"); }, 20'000));
                    }},
        // The first status request after module and port went back to 19200 baud is out: the
        // link waits for its answer.
        PendingCase{"ReturnTo19200Check",
                    [](PendingAtTheEnd& t) {
                        t.link.Modulbereit = true;
                        t.link.rueckkehrPruefen();
                        t.link.statusAnfrageGesendet();
                    }},
        // A job's failure, told after the handler that found it has returned.
        PendingCase{"BoxNotShownYet",
                    [](PendingAtTheEnd& t) {
                        t.link.meldenDanach("Download von Tuer1 fehlerhaft!", platform::Buttons::OK,
                                            platform::Icon::Exclamation);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvant::link::testing
