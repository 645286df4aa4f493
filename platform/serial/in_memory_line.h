#pragma once
// A serial line in memory: the program's side is a SerialPort, the far side a LineEnd where
// the module simulator sits. Every byte takes its byte time on the loop's clock (10 bits at
// the speed it was sent at) and queues behind the bytes before it in the same direction, so
// a frame of 2048 bytes at 2400 baud takes its 8.5 s. A byte that reaches the port while the
// port runs at another speed arrives garbled, as a real receiver would sample it.
#include "platform/loop/event_loop.h"
#include "platform/serial/line_end.h"
#include "platform/serial/serial_port.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace korvant::platform {

enum class LineSide { Port, FarEnd };

// One entry of the capture: a byte (or a line error caused by the far end) on its way.
struct LineRecord {
    LineSide from;
    std::uint8_t byte;
    int baud;        // the speed it was sent at
    Millis sentAt;   // when it was handed to the line
    Millis arrivesAt; // the millisecond its last bit is through
    int lineError;   // not 0: a line error instead of a byte
};

// One opening of the port: the speed it opened at, and how many bytes the program had handed
// to the line before it (a place in sentBy(LineSide::Port)).
struct PortOpening {
    int baud;
    std::size_t sentBefore;
};

class InMemoryLine;

class InMemoryPort : public SerialPort {
public:
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool output(std::string_view bytes) override;

protected:
    // Bytes already on the line keep the speed they were sent at: that is the draining.
    bool applySpeed(int) override { return true; }

private:
    friend class InMemoryLine;
    explicit InMemoryPort(InMemoryLine& line) : line_(line) {}
    void arrive(std::uint8_t byte, int sentBaud);
    void lineErrorArrives(int code) { raiseEvent(code); }
    void lose(const std::string& why);

    InMemoryLine& line_;
    bool open_ = false;
};

class InMemoryLine {
public:
    // The line hangs on port number commPort; opening the port under another number fails.
    explicit InMemoryLine(EventLoop& loop, int commPort = 1);
    ~InMemoryLine();
    InMemoryLine(const InMemoryLine&) = delete;
    InMemoryLine& operator=(const InMemoryLine&) = delete;

    InMemoryPort& port() { return port_; }
    LineEnd& farEnd() { return farEnd_; }

    // Makes open() fail with this text; an empty text lets it succeed again.
    void failOpen(std::string reason) { openFailure_ = std::move(reason); }
    // Pulls the cable: an open port closes and reports a break, bytes on the way are lost,
    // and the port can't be opened until the cable is back.
    void unplug();
    void plugIn() { pluggedIn_ = true; }
    bool pluggedIn() const { return pluggedIn_; }

    // Every byte and line error handed to the line, in the order they were sent.
    const std::vector<LineRecord>& capture() const { return capture_; }
    void clearCapture() {
        capture_.clear();
        openings_.clear();
    }
    // Every opening of the port since the capture was last cleared.
    const std::vector<PortOpening>& openings() const { return openings_; }
    // The bytes one side has sent, in order (line errors left out).
    std::string sentBy(LineSide side) const;

private:
    friend class InMemoryPort;

    class FarEndSide : public LineEnd {
    public:
        explicit FarEndSide(InMemoryLine& line) : line_(line) {}
        void send(std::string_view bytes, int baud) override;
        void lineError(int code) override;

    private:
        InMemoryLine& line_;
    };

    struct InFlight {
        CallId id;
        std::uint8_t byte;
        int baud;
        int lineError;
    };
    // One direction of the line: when it is free again and what is on its way, in order.
    struct Direction {
        std::int64_t freeAtNanos = 0;
        std::deque<InFlight> inFlight;
    };

    void transmit(LineSide from, std::uint8_t byte, int baud, int lineError);
    void deliver(LineSide from);
    Direction& direction(LineSide from) { return from == LineSide::Port ? toFarEnd_ : toPort_; }

    EventLoop& loop_;
    int commPort_;
    InMemoryPort port_;
    FarEndSide farEnd_;
    Direction toFarEnd_;
    Direction toPort_;
    std::string openFailure_;
    bool pluggedIn_ = true;
    std::vector<LineRecord> capture_;
    std::vector<PortOpening> openings_;
    std::deque<CallId> lossNotices_;
};

} // namespace korvant::platform
