/*
 * Simulates a whole serial line on the event loop's clock. The port's output and the far end's
 * send and lineError all go through transmit, which records the item in the capture, works out the
 * millisecond its last bit is through and schedules deliver for it. Each direction keeps its
 * in-flight items in send order, matching its scheduled calls, so deliver always takes the front.
 * Bytes bound for the port go through arrive, which resamples any sent at another speed; bytes
 * bound for the far end go to its onByte handler.
 */
#include "platform/serial/in_memory_line.h"

#include "platform/serial/line_settings.h"

#include <algorithm>

namespace korvant::platform {
namespace {

constexpr std::int64_t kNanosPerMilli = 1'000'000;

std::string portName(int commPort) { return "COM" + std::to_string(commPort); }

} // namespace

bool InMemoryPort::open() {
    if (open_) return true;
    // The checks run in this order, so a missing cable is reported before a forced failure or a
    // wrong port number.
    if (!line_.pluggedIn_) return fail(portName(commPort()) + ": no device present");
    if (!line_.openFailure_.empty()) return fail(line_.openFailure_);
    if (commPort() != line_.commPort_) return fail(portName(commPort()) + ": no such port");
    open_ = true;
    dropInput();
    setError("");
    // sentBefore is the count of port bytes captured so far, so the bytes of this opening start at
    // that index of sentBy(LineSide::Port).
    line_.openings_.push_back(PortOpening{baud(), line_.sentBy(LineSide::Port).size()});
    return true;
}

void InMemoryPort::close() {
    open_ = false;
    dropInput();
}

bool InMemoryPort::output(std::string_view bytes) {
    if (!open_) return fail("output refused: the port is not open");
    for (const char c : bytes) line_.transmit(LineSide::Port, static_cast<std::uint8_t>(c), baud(), 0);
    return true;
}

void InMemoryPort::arrive(std::uint8_t byte, int sentBaud) {
    // The same speed passes the byte unchanged; otherwise it is resampled, and a stop bit read as
    // 0 gives a framing event and no byte.
    if (sentBaud == baud()) {
        receive(byte);
        return;
    }
    const SampledByte sampled = sampleByte(byte, sentBaud, baud());
    if (sampled.framingError) raiseEvent(kCommEventFrame);
    else receive(sampled.byte);
}

void InMemoryPort::lose(const std::string& why) {
    open_ = false;
    dropInput();
    setError(portName(commPort()) + " lost: " + why);
}

InMemoryLine::InMemoryLine(EventLoop& loop, int commPort)
    : loop_(loop), commPort_(commPort), port_(*this), farEnd_(*this) {}

// Every scheduled delivery and loss notice captures this, so all of them are cancelled before the
// line goes.
InMemoryLine::~InMemoryLine() {
    for (const Direction* d : {&toFarEnd_, &toPort_}) {
        for (const InFlight& f : d->inFlight) loop_.cancel(f.id);
    }
    for (CallId id : lossNotices_) loop_.cancel(id);
}

void InMemoryLine::FarEndSide::send(std::string_view bytes, int baud) {
    for (const char c : bytes) line_.transmit(LineSide::FarEnd, static_cast<std::uint8_t>(c), baud, 0);
}

void InMemoryLine::FarEndSide::lineError(int code) {
    line_.transmit(LineSide::FarEnd, 0, 0, code);
}

void InMemoryLine::transmit(LineSide from, std::uint8_t byte, int baud, int lineError) {
    Direction& d = direction(from);
    const Millis now = loop_.now();
    // At 9600 baud a byte time is 1041666 ns; two bytes sent at 0 ms end at 1041666 and 2083332
    // ns, and the rounding up makes them arrive at 2 and 3 ms.
    const std::int64_t start = std::max(now * kNanosPerMilli, d.freeAtNanos);
    // A line error takes no line time of its own; it comes after the bytes before it.
    const std::int64_t end = start + (lineError != 0 ? 0 : byteTimeNanos(baud));
    d.freeAtNanos = end;
    const Millis arrivesAt = (end + kNanosPerMilli - 1) / kNanosPerMilli;
    capture_.push_back(LineRecord{from, byte, baud, now, arrivesAt, lineError});
    const CallId id = loop_.callLater(arrivesAt - now, [this, from] { deliver(from); });
    d.inFlight.push_back(InFlight{id, byte, baud, lineError});
}

void InMemoryLine::deliver(LineSide from) {
    // Arrivals of one direction run in the order they were sent, so this is the oldest.
    Direction& d = direction(from);
    // The front is popped before the plug check, so the queue stays matched with its scheduled
    // calls even when the item is dropped.
    const InFlight f = d.inFlight.front();
    d.inFlight.pop_front();
    if (!pluggedIn_) return;
    if (from == LineSide::FarEnd) {
        if (!port_.isOpen()) return; // nobody listens on a closed port
        if (f.lineError != 0) port_.lineErrorArrives(f.lineError);
        else port_.arrive(f.byte, f.baud);
        return;
    }
    if (farEnd_.onByte) {
        const auto handler = farEnd_.onByte;
        handler(f.byte, f.baud);
    }
}

void InMemoryLine::unplug() {
    pluggedIn_ = false;
    if (!port_.isOpen()) return;
    port_.lose("the device was unplugged");
    // The break comes from a later loop call, not from inside unplug; its id is kept so the
    // destructor can cancel it.
    lossNotices_.push_back(loop_.callLater(0, [this] {
        lossNotices_.pop_front();
        port_.lineErrorArrives(kCommEventBreak);
    }));
}

std::string InMemoryLine::sentBy(LineSide side) const {
    std::string bytes;
    for (const LineRecord& r : capture_) {
        if (r.from == side && r.lineError == 0) bytes.push_back(static_cast<char>(r.byte));
    }
    return bytes;
}

} // namespace korvant::platform
