// The serial port on the Qt loop: bytes written at the far end of a pseudo-terminal reach
// the program as one receive event per byte, in order, also while a handler waits in a
// nested run (a modal dialog).
#include "gui/qt_loop.h"
#include "gui/tests/qt_app.h"
#include "platform/serial/termios_port.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace korvant::gui {
namespace {

struct SerialOnQt : ::testing::Test {
    bool appReady = (testing::qtApp(), true);
    QtLoop loop;
    platform::TermiosPort port{loop};
    int master = -1;
    bool timedOut = false;

    SerialOnQt() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) port.setDevicePath(::ptsname(master));
        loop.callLater(5000, [this] { timedOut = true; });
    }
    ~SerialOnQt() override {
        port.close();
        if (master >= 0) ::close(master);
    }
};

TEST_F(SerialOnQt, EveryByteIsOneReceiveEventInOrder) {
    ASSERT_GE(master, 0);
    ASSERT_TRUE(port.setSettings("19200,n,8,1"));
    ASSERT_TRUE(port.open()) << port.lastError();
    std::string got;
    int events = 0;
    bool nested = false;
    port.onComm = [&](int code) {
        if (code != platform::kCommEvReceive) return;
        ++events;
        got += port.input();
        if (got == "\x02" && !nested) {
            // The handler waits a moment in a nested run; later bytes keep their order.
            nested = true;
            bool waited = false;
            loop.callLater(20, [&] { waited = true; });
            loop.runUntil([&] { return waited || timedOut; });
        }
    };
    const std::string frame = "\x02" "1~01:0~03:0\x03";
    ASSERT_EQ(::write(master, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    loop.runUntil([&] { return got.size() >= frame.size() || timedOut; });
    EXPECT_FALSE(timedOut) << "the frame did not come in within 5 s";
    EXPECT_EQ(got, frame);
    EXPECT_EQ(events, static_cast<int>(frame.size()));
}

} // namespace
} // namespace korvant::gui
