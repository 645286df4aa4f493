#pragma once
// The real serial port: a POSIX terminal device in raw mode, 8 data bits, no parity, one stop
// bit, no flow control. COM n is /dev/ttyS(n-1) unless a device path is set (a USB adapter,
// or the pseudo-terminal of the built-in simulator).
//
// Line errors: a break is reported as kCommEventBreak and a byte with a framing error as
// kCommEventFrame (the driver marks both in the received stream). Overruns are not reported:
// the driver keeps no mark for them in the stream. A device that vanishes (unplugged adapter,
// hang-up, read or write error) closes the port and is reported as kCommEventBreak: the line
// is dead, and the answer to any line error - close and open again - then finds the device
// missing and leaves the port closed with lastError() saying why.
#include "platform/loop/event_loop.h"
#include "platform/serial/marked_input.h"
#include "platform/serial/serial_port.h"

#include <deque>
#include <string>

namespace korvant::platform {

// "/dev/ttyS0" for COM 1.
std::string defaultDevicePath(int commPort);

class TermiosPort : public SerialPort {
public:
    explicit TermiosPort(EventLoop& loop);
    ~TermiosPort() override;

    // Empty: the default device of the port number.
    void setDevicePath(std::string path) { devicePath_ = std::move(path); }
    std::string devicePath() const;

    bool open() override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    bool output(std::string_view bytes) override;

protected:
    bool applySpeed(int baud) override;

private:
    void onReadable();
    // Waits until the output sent since the last wait has left the port, within a bound that
    // fits its length.
    void drainOutput();
    // Closes at once (no draining: the device is gone) and posts the line error.
    void deviceLost(const std::string& why);
    void closeDescriptor();

    EventLoop& loop_;
    std::string devicePath_;
    int fd_ = -1;
    CallId watch_ = 0;
    // Counts closings, so that a read callback can tell that the port it read from is gone.
    unsigned closings_ = 0;
    bool written_ = false; // output since the last drain
    MarkedInputDecoder decoder_;
    std::deque<ReceivedItem> undelivered_;
    std::deque<CallId> lossNotices_;
};

} // namespace korvant::platform
