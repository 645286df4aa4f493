#pragma once
// The far end of a serial line on a pseudo-terminal: the program opens the slave side as its
// serial device, the simulator sits on the master side. The speed of a byte is the speed the
// program has set on the slave side (when it can be read there), so a mismatch with the
// module's speed garbles bytes in both directions, as on a real line.
//
// A pseudo-terminal hands written bytes over at once, so the program may change its speed
// before the simulator has read what it wrote at the old speed. Bytes read after the speed
// changed since the last read are taken at the module's own speed. A change shows in two
// ways: the slave side's speed, watched every few milliseconds, and every opening and closing
// of the slave side by the program, which is how a program changes speed between two
// watches (to 2400 baud, "U19###", back to 19200) without the watch seeing it. Bytes written
// before the change may come only with a later read, so the module's speed holds for every
// read in a short while after a change was seen.
#include <functional>
#include <string>

#include "platform/loop/event_loop.h"
#include "platform/serial/line_end.h"

namespace korvant::sim {

class PtyLine : public platform::LineEnd {
public:
    // fallbackBaud: the speed assumed when the slave side's speed can't be read.
    PtyLine(platform::EventLoop& loop, std::function<int()> fallbackBaud);
    ~PtyLine() override;
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    // Opens the pseudo-terminal; false with error() telling why.
    bool open();
    const std::string& slavePath() const { return slavePath_; }
    const std::string& error() const { return error_; }

    void send(std::string_view bytes, int baud) override;
    // A pseudo-terminal carries no line break; nothing happens.
    void lineError(int code) override;

private:
    void readable();
    void flush();
    int slaveBaud() const;
    void watchSpeed();
    bool reopenedSinceLastLook();
    void noteChange();

    platform::EventLoop& loop_;
    std::function<int()> fallbackBaud_;
    int master_ = -1;
    int slave_ = -1; // kept open so the master never sees a hang-up between two users
    int openings_ = -1; // inotify on the slave side: its openings and closings
    std::string slavePath_;
    std::string error_;
    platform::CallId watch_ = 0;
    platform::CallId retry_ = 0;
    std::string unsent_;
    platform::CallId speedWatch_ = 0;
    int seenBaud_ = 0;
    bool speedChanged_ = false;
    platform::Millis changedAt_ = -1'000'000; // when a change was last seen
};

// The termios speed constant as a number of baud (0 when unknown).
int baudOfSpeed(unsigned speed);

} // namespace korvant::sim
