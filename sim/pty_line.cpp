#include "sim/pty_line.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "sim/frame_codec.h"

namespace korvant::sim {
namespace {

constexpr platform::Millis kRetryWrite = 5;
constexpr platform::Millis kSpeedWatch = 5;
// How long after a change was seen bytes may still have been written before it.
constexpr platform::Millis kChangeGrace = 200;

} // namespace

int baudOfSpeed(unsigned speed)
{
    switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

PtyLine::PtyLine(platform::EventLoop& loop, std::function<int()> fallbackBaud)
    : loop_(loop), fallbackBaud_(std::move(fallbackBaud))
{
}

PtyLine::~PtyLine()
{
    loop_.unwatch(watch_);
    loop_.cancel(retry_);
    loop_.cancel(speedWatch_);
    if (openings_ >= 0) ::close(openings_);
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

bool PtyLine::open()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error_ = std::string("pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        error_ = std::string("pseudo-terminal name: ") + std::strerror(errno);
        return false;
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        error_ = slavePath_ + ": " + std::strerror(errno);
        return false;
    }
    // Raw bytes at 19200 until the program sets its own line settings.
    termios t{};
    if (::tcgetattr(slave_, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B19200);
        ::cfsetospeed(&t, B19200);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    seenBaud_ = slaveBaud();
    // Without it only the speed watch sees changes.
    openings_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (openings_ >= 0 && ::inotify_add_watch(openings_, name, IN_OPEN | IN_CLOSE) < 0) {
        ::close(openings_);
        openings_ = -1;
    }
    watch_ = loop_.watchReadable(master_, [this] { readable(); });
    speedWatch_ = loop_.callLater(kSpeedWatch, [this] { watchSpeed(); });
    return true;
}

int PtyLine::slaveBaud() const
{
    termios t{};
    if (slave_ >= 0 && ::tcgetattr(slave_, &t) == 0)
        if (const int baud = baudOfSpeed(::cfgetospeed(&t))) return baud;
    return fallbackBaud_ ? fallbackBaud_() : 0;
}

void PtyLine::watchSpeed()
{
    const int baud = slaveBaud();
    if (baud != seenBaud_) noteChange();
    seenBaud_ = baud;
    speedWatch_ = loop_.callLater(kSpeedWatch, [this] { watchSpeed(); });
}

void PtyLine::noteChange()
{
    speedChanged_ = true;
    changedAt_ = loop_.now();
}

bool PtyLine::reopenedSinceLastLook()
{
    if (openings_ < 0) return false;
    bool any = false;
    alignas(inotify_event) char events[4096];
    while (::read(openings_, events, sizeof events) > 0) any = true;
    return any;
}

void PtyLine::readable()
{
    unsigned char buffer[512];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return;
    // In this order: a reopening that set the speed read here has already been noted.
    const int slave = slaveBaud();
    if (reopenedSinceLastLook() || slave != seenBaud_) noteChange();
    seenBaud_ = slave;
    const bool changed = speedChanged_ || loop_.now() - changedAt_ <= kChangeGrace;
    speedChanged_ = false;
    for (ssize_t i = 0; i < got; ++i) {
        // Just after a change these bytes may have been written at either speed: they count
        // at the module's speed, which the bytes themselves may switch on the way.
        const int baud = changed && fallbackBaud_ ? fallbackBaud_() : slave;
        if (onByte) onByte(buffer[i], baud);
    }
}

void PtyLine::send(std::string_view bytes, int baud)
{
    std::string out(bytes);
    if (baud != slaveBaud())
        for (char& c : out) c = static_cast<char>(garble(static_cast<std::uint8_t>(c)));
    unsent_ += out;
    flush();
}

void PtyLine::flush()
{
    while (!unsent_.empty()) {
        const ssize_t put = ::write(master_, unsent_.data(), unsent_.size());
        if (put > 0) {
            unsent_.erase(0, static_cast<std::size_t>(put));
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            unsent_.clear(); // the line is gone; what was not sent is lost, as on a cut cable
            return;
        }
        if (retry_ == 0) {
            retry_ = loop_.callLater(kRetryWrite, [this] {
                retry_ = 0;
                flush();
            });
        }
        return;
    }
}

void PtyLine::lineError(int) {}

} // namespace korvant::sim
