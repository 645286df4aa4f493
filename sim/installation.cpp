/*
 * Covers the module's line intake, its answer queue, its timers and its one-off events. Each byte
 * goes through receive into the LineReader; every finished unit is logged and handed to the
 * handlers in the module and pass-through sources, and the reader's framing is then reset from the
 * state, the speed and the addressed terminal. An answer goes through answer, where the faults
 * act, then queue, which sets its delay and order, then transmit. Each delayed call made through
 * later is tracked in pending_, so the destructor can cancel the ones still outstanding.
 */
#include "sim/installation.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "sim/frame_codec.h"
#include "sim/module_messages.h"

namespace korvant::sim {

Installation::Installation(platform::EventLoop& loop, InstallationConfig config)
    : loop_(loop), config_(std::move(config)), clock_(config_.trueTime, loop.now())
{
    for (int n = 1; n <= 8; ++n) {
        Terminal& t = terminal(n);
        t.number = n;
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // A character outside '1' to '4', or none at all, gives kind '0'; the default "11110000"
        // makes terminals 5 to 8 kind '0'.
        t.kind = i < config_.kinds.size() && config_.kinds[i] >= '1' && config_.kinds[i] <= '4' ? config_.kinds[i] : '0';
        t.image = defaultImage(n, t.kind, config_.pin);
    }
}

Installation::~Installation()
{
    // onByte captures this, so the line is let go before the timers are cancelled.
    detach();
    for (platform::CallId id : pending_) loop_.cancel(id);
}

void Installation::attach(platform::LineEnd& line)
{
    detach();
    line_ = &line;
    line.onByte = [this](std::uint8_t byte, int baud) { receive(byte, baud); };
}

void Installation::detach()
{
    if (line_) line_->onByte = nullptr;
    line_ = nullptr;
}

CivilTime Installation::moduleTime() const { return fromSeconds(clock_.moduleTime(loop_.now())); }

void Installation::receive(std::uint8_t byte, int baud)
{
    if (faults_.silent) return;
    // A gap longer than kStalledFrame drops a half-read unit: a byte at 5000 after one at 2500
    // starts afresh.
    if (loop_.now() - lastByteAt_ > kStalledFrame) reader_.reset();
    lastByteAt_ = loop_.now();
    // A byte sent at another speed than the module's arrives as garbage, as on a real line.
    if (baud != baud_) byte = garble(byte);
    std::optional<LineUnit> unit = reader_.feed(byte);
    if (!unit) return;
    record(TrafficEntry::Kind::FromPc, unit->text);
    switch (unit->kind) {
    case LineUnit::Kind::ModuleText:
        onModuleText(unit->text);
        break;
    case LineUnit::Kind::TerminalFrame:
        onTerminalFrame(*unit);
        break;
    case LineUnit::Kind::ImageBlock:
        onImageBlock(*unit);
        break;
    case LineUnit::Kind::RawToken:
        onRawToken(unit->text);
        break;
    case LineUnit::Kind::BareByte:
        break; // the PC acknowledging a terminal's answer: nothing to do
    }
    // Handlers may change the state, the speed or the addressed terminal, so the framing is worked
    // out again after every unit.
    updateFraming();
}

void Installation::updateFraming()
{
    LineReader::Framing framing;
    framing.passThrough = state_ == ModuleState::PassingThrough;
    framing.expectImageBlock = framing.passThrough && baud_ == kSlowBaud && passThroughTerminal_ != 0
        && terminal(passThroughTerminal_).downloadAccepted;
    reader_.setFraming(framing);
}

void Installation::setState(ModuleState state)
{
    // Leaving pass-through ends the terminal dialogues; entering it clears the addressed terminal
    // until one is named.
    if (state_ == ModuleState::PassingThrough && state != ModuleState::PassingThrough) endTerminalDialogues();
    if (state == ModuleState::PassingThrough && state_ != ModuleState::PassingThrough) passThroughTerminal_ = 0;
    state_ = state;
}

void Installation::answer(std::string bytes)
{
    if (faults_.silent) return;
    // A lost answer is counted before the line-break and noise switches, so it uses up none of
    // them.
    if (faults_.loseAnswers > 0) {
        --faults_.loseAnswers;
        return;
    }
    if (faults_.lineBreak) {
        // A line break is queued like an answer, so it keeps its place and delay.
        queue({{}, true});
        return;
    }
    if (faults_.noise) bytes.insert(0, std::string(kNoiseBurst, static_cast<char>(0xFF)));
    queue({std::move(bytes), false});
}

void Installation::queue(Outgoing out)
{
    // Later answers never overtake earlier ones, whatever the delays in between.
    const platform::Millis now = loop_.now();
    const platform::Millis own = faults_.answerPause ? faults_.answerPause(out.bytes) : 0;
    // lastDue_ keeps the order: an answer due at 610 because of a 500 ms extra delay holds back a
    // later one that would be due at 210 until 610.
    const platform::Millis due = std::max(now + config_.answerDelay + faults_.extraDelay + own, lastDue_);
    lastDue_ = due;
    later(due - now, [this, out = std::move(out)] { transmit(out); });
}

void Installation::transmit(const Outgoing& out)
{
    if (!line_) return;
    if (out.lineBreak) {
        record(TrafficEntry::Kind::LineBreak, {});
        line_->lineError(1001);
        return;
    }
    record(TrafficEntry::Kind::ToPc, out.bytes);
    line_->send(out.bytes, baud_);
}

platform::CallId Installation::later(platform::Millis delay, std::function<void()> fn)
{
    // The callback must erase its own id, which is known only after callLater returns; the shared
    // value lets it see the id assigned afterwards.
    auto id = std::make_shared<platform::CallId>(0);
    *id = loop_.callLater(delay, [this, id, fn = std::move(fn)] {
        pending_.erase(*id);
        fn();
    });
    pending_.insert(*id);
    return *id;
}

void Installation::cancelLater(platform::CallId& id)
{
    if (id == 0) return;
    loop_.cancel(id);
    pending_.erase(id);
    id = 0;
}

void Installation::record(TrafficEntry::Kind kind, std::string bytes)
{
    traffic_.push_back({loop_.now(), kind, std::move(bytes), baud_});
}

void Installation::presentCard(int number, std::string prefix, std::string card, char code)
{
    Terminal& t = terminal(number);
    if (!t.reachable()) return;
    std::optional<Booking> lost;
    // The oldest booking is copied before store replaces it, so it can be reported as Overwritten
    // before the new one is reported as Stored.
    if (t.bookings.size() >= BookingRing::kCapacity) lost = *t.bookings.oldest();
    const Booking& stored = t.bookings.store(std::move(prefix), std::move(card), code, moduleTime());
    if (!onBooking) return;
    if (lost) onBooking({BookingEvent::Kind::Overwritten, number, *lost});
    onBooking({BookingEvent::Kind::Stored, number, stored});
}

void Installation::controlDoor(int number, int code)
{
    Terminal& t = terminal(number);
    // at() throws for numbers outside 1 to 8. A running open timer is cancelled, so the new code
    // replaces it.
    platform::CallId& timer = doorOpenTimers_.at(static_cast<std::size_t>(number - 1));
    cancelLater(timer);
    t.manual = code;
    if (code != 7) return;
    // "Open for the set time": the door-open time of the terminal's image, at least a second.
    const platform::Millis open = std::max<platform::Millis>(1, t.image[kDoorOpenTimeOffset]) * 1000;
    timer = later(open, [this, number] {
        doorOpenTimers_.at(static_cast<std::size_t>(number - 1)) = 0;
        Terminal& door = terminal(number);
        // Only a door still at 7 goes back to 0.
        if (door.manual == 7) door.manual = 0;
    });
}

void Installation::restart()
{
    reader_.reset();
    baud_ = kFastBaud;
    setState(ModuleState::Running);
    endTerminalDialogues();
    atPrefixSeen_ = false;
    idAccepted_ = false;
    lapseOffer();
    downloadRunning_ = false;
    heldEnds_.clear();
    updateFraming();
    // queue is used directly, so extraDelay and answerPause still apply and the frame stays behind
    // answers already waiting.
    queue({moduleFrame(kRestartText), false});
}

void Installation::sendRecordingFlags(std::string_view flags) { queue({moduleFrame(recordingFlagsMessage(flags)), false}); }

void Installation::sendMessage(std::string_view text) { queue({moduleFrame(text), false}); }

void Installation::sendNoise(int count)
{
    // A negative count queues an empty send.
    queue({std::string(static_cast<std::size_t>(std::max(0, count)), static_cast<char>(0xFF)), false});
}

void Installation::breakLine() { queue({{}, true}); }

} // namespace korvant::sim
