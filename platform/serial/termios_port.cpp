#include "platform/serial/termios_port.h"

#include "platform/serial/line_settings.h"
#include "platform/text/shown_text.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace korvant::platform {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr std::size_t kMaxItemsPerWake = 16384;

speed_t speedConstant(int baud) {
    switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

// Raw bytes both ways, 8N1, no flow control of any kind. Breaks and framing errors are marked
// in the input (PARMRK) instead of arriving as plain zero bytes.
void makeRawLine(termios& t, speed_t speed) {
    ::cfmakeraw(&t);
    t.c_iflag &= ~(IGNBRK | BRKINT | IGNPAR | ISTRIP | IXON | IXOFF | IXANY | INLCR | IGNCR | ICRNL);
    t.c_iflag |= INPCK | PARMRK;
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
}

// How long sending `bytes` may take before the device counts as stuck: twice the line
// time plus a second for the device's own delays.
SteadyClock::duration sendingBound(std::size_t bytes, int baud) {
    return std::chrono::nanoseconds(2 * static_cast<std::int64_t>(bytes) * byteTimeNanos(baud)) +
           std::chrono::seconds(1);
}

int millisLeft(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60'000));
}

std::string errnoText() { return std::strerror(errno); }

} // namespace

std::string defaultDevicePath(int commPort) {
    return "/dev/ttyS" + std::to_string(commPort - 1);
}

TermiosPort::TermiosPort(EventLoop& loop) : loop_(loop) {}

TermiosPort::~TermiosPort() {
    for (CallId id : lossNotices_) loop_.cancel(id);
    close();
}

std::string TermiosPort::devicePath() const {
    return devicePath_.empty() ? defaultDevicePath(commPort()) : devicePath_;
}

bool TermiosPort::open() {
    if (isOpen()) return true;
    const std::string path = devicePath();
    // The path comes from the settings file: a report names it as any text from a file.
    const std::string name = "COM" + std::to_string(commPort()) + " (" + shown(path) + ")";
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(name + " can't be opened: " + errnoText());
    // Input that came while the port was closed is no answer to anything; output is another
    // matter: on a pseudo-terminal a flush of it would throw away what was written before the
    // last close and the far end has not read yet ("U19###" of a speed switch). At once, so
    // that an answer coming while the port is set up is kept.
    ::tcflush(fd, TCIFLUSH);
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        ::close(fd);
        return fail(name + " is no serial device");
    }
    makeRawLine(t, speedConstant(baud()));
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        const std::string why = errnoText();
        ::close(fd);
        return fail(name + " can't be set to " + settings() + ": " + why);
    }
    fd_ = fd;
    decoder_.reset();
    dropInput();
    watch_ = loop_.watchReadable(fd_, [this] { onReadable(); });
    setError("");
    return true;
}

void TermiosPort::close() {
    if (!isOpen()) return;
    drainOutput();
    closeDescriptor();
}

void TermiosPort::closeDescriptor() {
    loop_.unwatch(watch_);
    ::close(fd_);
    fd_ = -1;
    written_ = false;
    ++closings_;
    undelivered_.clear();
    dropInput();
    decoder_.reset();
}

bool TermiosPort::applySpeed(int baud) {
    drainOutput();
    termios t{};
    if (::tcgetattr(fd_, &t) != 0 || ::cfsetispeed(&t, speedConstant(baud)) != 0 ||
        ::cfsetospeed(&t, speedConstant(baud)) != 0 || ::tcsetattr(fd_, TCSANOW, &t) != 0) {
        return fail("the speed can't be set to " + std::to_string(baud) + ": " + errnoText());
    }
    return true;
}

void TermiosPort::drainOutput() {
    if (!written_) return;
    written_ = false;
    // Never tcdrain: it waits without bound for a far end that reads nothing. The driver's
    // queue is watched instead, within a bound that fits what is in it.
    SteadyClock::time_point deadline{};
    bool first = true;
    for (;;) {
        int queued = 0;
        if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) return; // can't tell: nothing more to do
        if (queued <= 0) break;
        if (first) {
            deadline = SteadyClock::now() + sendingBound(static_cast<std::size_t>(queued), baud());
            first = false;
        }
        if (SteadyClock::now() >= deadline) {
            ::tcflush(fd_, TCOFLUSH); // the device doesn't take it: drop it rather than hang
            return;
        }
        const auto pause = std::chrono::nanoseconds(queued * byteTimeNanos(baud()));
        std::this_thread::sleep_for(std::min<SteadyClock::duration>(
            std::max<SteadyClock::duration>(pause, std::chrono::milliseconds(1)), deadline - SteadyClock::now()));
    }
    // The queue is empty; the last byte may still be in the transmitter: two byte times.
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * byteTimeNanos(baud())));
}

bool TermiosPort::output(std::string_view bytes) {
    if (!isOpen()) return fail("output refused: the port is not open");
    const auto deadline = SteadyClock::now() + sendingBound(bytes.size(), baud());
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            written_ = true;
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            deviceLost("write failed: " + errnoText());
            return false;
        }
        // The driver's buffer is full: wait for room, but not for ever.
        const int wait = millisLeft(deadline);
        if (wait == 0) {
            return fail("output timed out: " + std::to_string(bytes.size()) + " bytes not sent");
        }
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, wait) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            deviceLost("the device hung up");
            return false;
        }
    }
    return true;
}

void TermiosPort::onReadable() {
    std::vector<ReceivedItem> items;
    std::string lost;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            decoder_.decode(std::string_view(buf, static_cast<std::size_t>(n)), items);
            // Hand over in portions; the loop calls again for the rest.
            if (items.size() >= kMaxItemsPerWake) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Woken with nothing to read: a hang-up would wake us again and again.
            pollfd p{fd_, POLLIN, 0};
            if (items.empty() && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                lost = "the device hung up";
            }
            break;
        }
        lost = n == 0 ? "the device ended" : "read failed: " + errnoText();
        break;
    }

    // What arrived before a loss is still delivered. A handler that waits in a nested loop
    // may bring this callback back before the earlier items are delivered; the queue keeps
    // them in the order they came.
    undelivered_.insert(undelivered_.end(), items.begin(), items.end());
    const unsigned closingsBefore = closings_;
    while (!undelivered_.empty()) {
        const ReceivedItem item = undelivered_.front();
        undelivered_.pop_front();
        if (item.lineError != 0) raiseEvent(item.lineError);
        else receive(item.byte);
    }
    // The handler may have closed the port (and opened it again): then the loss belonged to
    // a descriptor that is gone.
    if (!lost.empty() && closings_ == closingsBefore) deviceLost(lost);
}

void TermiosPort::deviceLost(const std::string& why) {
    const std::string path = devicePath();
    closeDescriptor();
    setError("COM" + std::to_string(commPort()) + " (" + path + ") lost: " + why);
    // Reported as an event of its own, also when the loss showed while sending: the program
    // answers a line error by closing and opening the port, which must not happen inside
    // its own output call.
    lossNotices_.push_back(loop_.callLater(0, [this] {
        lossNotices_.pop_front();
        raiseEvent(kCommEventBreak);
    }));
}

} // namespace korvant::platform
