// korvant-sim: a VAVEDE module with its KORVANT terminals on a pseudo-terminal. The first line
// of output is the device path to open; it runs until SIGINT or SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "sim/booking_load.h"
#include "sim/demo.h"
#include "sim/fault_schedule.h"
#include "sim/installation.h"
#include "sim/pty_line.h"
#include "sim/realtime_loop.h"
#include "sim/sim_options.h"

namespace {

// The signal handler writes a byte to the write end and the event loop watches the read end, so a
// signal becomes an ordinary loop event.
int stopPipe[2] = {-1, -1};

extern "C" void onStopSignal(int)
{
    const char c = 's';
    // write is async-signal-safe; on a full non-blocking pipe it fails harmlessly, since one byte
    // already waiting is enough to stop.
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], &c, 1);
}

long long localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, hence the adjustments; the local wall-clock
    // seconds seed the module's true time.
    return korvant::sim::toSeconds({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

bool installStopSignals()
{
    // O_NONBLOCK lets the draining read loop end once the pipe is empty instead of blocking the
    // event loop.
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    ::sigemptyset(&action.sa_mask);
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace korvant::sim;
    const auto parsed = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "korvant-sim: %s\n%s", error->c_str(), kSimUsage);
        // Usage errors exit with 2, runtime failures with 1.
        return 2;
    }
    const SimOptions& options = std::get<SimOptions>(parsed);
    if (options.help) {
        std::fputs(kSimUsage, stdout);
        return 0;
    }
    if (!installStopSignals()) {
        std::perror("korvant-sim: signals");
        return 1;
    }

    RealtimeLoop loop;
    InstallationConfig config;
    config.kinds = options.terminals;
    config.pin = options.pin;
    config.deviceId = options.deviceId;
    config.trueTime = localTimeNow();
    Installation installation(loop, config);
    // A callback rather than a value, so the line reads the installation's current baud each time
    // it asks.
    PtyLine line(loop, [&installation] { return installation.baud(); });
    if (!line.open()) {
        std::fprintf(stderr, "korvant-sim: %s\n", line.error().c_str());
        return 1;
    }
    installation.attach(line);
    installation.faults().extraDelay = options.delayAlways;
    installation.faults().atoLostAfter = options.atoLostAfter;
    installation.faults().corruptEchoOf = options.corruptEchoOf;
    if (options.slowDelay > 0)
        installation.faults().answerPause = [&installation, ms = options.slowDelay](std::string_view) {
            // The pause applies only at kSlowBaud; at any other speed the answer gets no added
            // pause.
            return installation.baud() == Installation::kSlowBaud ? ms : 0;
        };

    // The device path goes out first and flushed, so a reader of stdout can open the line before
    // any booking lines appear.
    std::printf("%s\n", line.slavePath().c_str());
    std::fflush(stdout);
    // One line per booking, as it happens, so that a run can be checked while it goes on.
    installation.onBooking = [](const BookingEvent& e) {
        std::printf("%s\n", bookingEventLine(e).c_str());
        std::fflush(stdout);
    };

    std::unique_ptr<Demo> demo;
    if (options.demo) {
        // Seeded with the current time, so each demo run differs.
        demo = std::make_unique<Demo>(loop, installation, static_cast<unsigned>(std::time(nullptr)));
        demo->start();
    }
    FaultSchedule faults(loop, installation, options.faults);
    faults.start();
    std::unique_ptr<BookingLoad> load;
    if (options.loadPerSecond > 0) {
        load = std::make_unique<BookingLoad>(loop, installation,
            LoadPlan{options.loadTerminals, options.loadPerSecond, options.loadCount, '7'});
        load->start();
    }

    bool stop = false;
    loop.watchReadable(stopPipe[0], [&stop] {
        char c;
        while (::read(stopPipe[0], &c, 1) > 0) stop = true;
    });
    loop.runUntil([&stop] { return stop; });
    if (load) load->stop();
    faults.stop();
    // Clearing the callback stops booking lines from printing during teardown.
    installation.onBooking = nullptr;
    // line is declared after installation and so is destroyed first; detaching here ends the
    // installation's use of it before that.
    installation.detach();
    return 0;
}
