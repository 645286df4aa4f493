// The link on the real serial port: korvant-sim serves the module on a pseudo-terminal, the
// link opens it through the device given on the command line and runs the start-up to
// polling. The pseudo-terminal runs in real time; the link's timers run on the virtual loop,
// moved on a few milliseconds at a time while the loop waits for the device.
#include "link/tests/link_fixture.h"
#include "platform/serial/termios_port.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

namespace korvant::link::testing {
namespace {

struct SimProcess {
    pid_t pid = -1;
    int out = -1;
    std::string device;

    SimProcess() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(KORVANT_SIM_BINARY, KORVANT_SIM_BINARY, "--device-id", "4711", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out = fds[0];
        // The first line names the pseudo-terminal; bounded wait.
        for (int waited = 0; waited < 10'000 && (device.empty() || device.back() != '\n');) {
            pollfd p{out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) {
                waited += 100;
                continue;
            }
            char c;
            if (::read(out, &c, 1) != 1) break;
            device.push_back(c);
        }
        if (!device.empty() && device.back() == '\n') device.pop_back();
        else device.clear();
    }
    ~SimProcess() {
        // Its clean end is the simulator's own test; here it only has to go.
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out >= 0) ::close(out);
    }
};

TEST(LinkOnAPseudoTerminal, StartUpAgainstKorvantSimReachesPolling) {
    SimProcess sim;
    ASSERT_FALSE(sim.device.empty());

    program::testing::ProgramFixture fx;
    platform::TermiosPort port(fx.loop);
    program::Context ctx{fx.loop, fx.clock, fx.services, fx.data, port, fx.windows, fx.ctx.sub};
    Link link(ctx);
    ctx.sub.link = &link;
    fx.plant.optionen.IDNUMMER = "4711";
    link.setDeviceOverride(sim.device);

    struct Poller : PollingSteps {
        Link& link;
        explicit Poller(Link& l) : link(l) {}
        void Timer1_Timer() override {
            link.Abfrageterminal = 1;
            link.senden(moduleFrame(statusRequest(1)));
        }
        void weitertimer1_Timer() override {}
    } poller(link);
    link.plugPolling(&poller);

    link.EistelLaden();
    ASSERT_TRUE(port.isOpen()) << port.lastError();
    EXPECT_EQ(port.devicePath(), sim.device);
    auto& timer2 = fx.Form1().get<platform::Timer>("Timer2");
    timer2.setInterval(100);
    timer2.setEnabled(true);

    const auto& icon = fx.Form1().get<platform::PictureBox>("Picture2", 0);
    for (int step = 0; step < 2000 && !(link.Modulbereit && icon.picture() == 110); ++step) {
        fx.loop.pollFds(5);
        fx.loop.advance(5);
    }
    EXPECT_TRUE(link.Modulbereit);
    EXPECT_EQ(link.Modulkennung, "VAVEDE-SIM 01.00");
    EXPECT_FALSE(link.Schnittstellenfehler);
    EXPECT_EQ(icon.picture(), 110); // the status answer came back through the real port
    link.portSchliessen();
}

} // namespace
} // namespace korvant::link::testing
