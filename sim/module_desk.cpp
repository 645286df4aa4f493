// The module's answers to the PC's module frames: every command it takes is acknowledged
// with a framed handshake carrying the command's terminal digit, and some bring a message.
#include "sim/installation.h"

#include "sim/frame_codec.h"
#include "sim/module_messages.h"

namespace korvant::sim {
namespace {

// Text without a leading digit 1..8 is answered with '1', so a refused or malformed frame still
// gets a handshake.
char digitOf(const std::string& text) { return !text.empty() && text[0] >= '1' && text[0] <= '8' ? text[0] : '1'; }

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    // Only spaces are trimmed; all spaces give an empty string.
    return std::string(text.substr(first, last - first + 1));
}

// Covers every terminal, so a read reports "no switching times" only when the whole installation
// holds none.
bool anySwitchingTimes(const std::array<Terminal, 8>& terminals)
{
    for (const Terminal& t : terminals)
        if (!t.switchingTimes.empty()) return true;
    return false;
}

// Removes every key from index up, e.g. keys 1, 2, 5 with index 2 leave only 1.
template <class Map> void eraseFrom(Map& entries, int index) { entries.erase(entries.lower_bound(index), entries.end()); }

} // namespace

void Installation::onModuleText(const std::string& text)
{
    // Handshakes come first and do not lapse the offer themselves, since onPcHandshake needs it.
    if (auto handshake = parseHandshake(text)) {
        onPcHandshake(*handshake);
        return;
    }
    if (auto token = moduleToken(text)) {
        lapseOffer();
        heldEnds_.clear();
        onToken(*token);
        return;
    }
    // refuseOnce refuses the first text containing it and is then cleared; refuseCommand stays in
    // force until replaced.
    const bool refusedOnce = !faults_.refuseOnce.empty() && text.find(faults_.refuseOnce) != std::string::npos;
    if (refusedOnce) faults_.refuseOnce.clear();
    if (refusedOnce || (faults_.refuseCommand && faults_.refuseCommand(text))) {
        answer(handshakeFrame(digitOf(text), false));
        return;
    }
    const Command command = parseCommand(text);
    const bool sharedEndText = std::holds_alternative<cmd::FollowUpOrScheduleEnd>(command);
    // The shared end text keeps both the offer and the held ends; the download's closing frame
    // keeps the held ends to apply them; any other command drops both before it is handled.
    if (!sharedEndText && !std::holds_alternative<cmd::ScheduleDownloadEnd>(command)) heldEnds_.clear();
    if (!sharedEndText) lapseOffer();
    std::visit([&](const auto& c) { handle(c, digitOf(text)); }, command);
}

void Installation::onToken(Token token)
{
    switch (token) {
    case Token::StopForStartUp:
        // Only this token is acknowledged, always with digit '1', and the state changes only if it
        // was taken.
        if (take('1')) setState(ModuleState::Stopped);
        break;
    case Token::Stop:
    case Token::StopForShutDown:
        setState(ModuleState::Stopped);
        break;
    case Token::PassThrough:
        setState(ModuleState::PassingThrough);
        break;
    case Token::Resume:
        setState(ModuleState::Running);
        break;
    }
}

bool Installation::take(char digit)
{
    // Answers ACK unless faults_.refuse is set and reports the same outcome; every handler acts
    // only on true.
    answer(handshakeFrame(digit, !faults_.refuse));
    return !faults_.refuse;
}

void Installation::handle(const cmd::StatusRequest& c, char digit)
{
    if (!take(digit)) return;
    const Terminal& t = terminal(c.terminal);
    answer(moduleFrame(statusMessage(c.terminal, t.bookings.counter(), t.reportedDoor(), t.zoneBits, t.manual)));
}

void Installation::handle(const cmd::BookingRequest& c, char digit)
{
    if (take(digit)) offerOldest(c.terminal);
}

void Installation::handle(const cmd::FollowUpOrScheduleEnd& c, char digit)
{
    if (!take(digit)) return;
    // The booking follow-up and the end of a terminal's switching times have the same text.
    if (downloadRunning_) {
        eraseFrom(terminal(c.terminal).switchingTimes, c.index);
    } else if (offer_ && offer_->terminal == c.terminal) {
        offer_->followUpAsked = true;
        cancelLater(offer_->grace);
        // Each follow-up restarts the grace timer; if no ACK arrives in time, followUpGraceOver
        // offers the record again.
        offer_->grace = later(kFollowUpGrace, [this] { followUpGraceOver(); });
    } else {
        // A download without a single entry sends only end frames: they count once the
        // download's closing frame follows, and are dropped if anything else comes first.
        heldEnds_.push_back(c);
    }
}

void Installation::handle(const cmd::ScheduleRead& c, char digit)
{
    if (!take(digit)) return;
    const auto& entries = terminal(c.terminal).switchingTimes;
    if (!anySwitchingTimes(terminals_)) {
        answer(moduleFrame(noSwitchingTimesMessage(c.terminal, c.index)));
    } else if (auto it = entries.find(c.index); it != entries.end()) {
        answer(moduleFrame(switchingTimeMessage(c.terminal, c.index, it->second)));
    } else {
        answer(moduleFrame(emptySlotMessage(c.terminal, c.index)));
    }
}

void Installation::handle(const cmd::ScheduleWrite& c, char digit)
{
    if (!take(digit)) return;
    // After the first write, end frames for this download apply at once instead of being held.
    downloadRunning_ = true;
    terminal(c.terminal).switchingTimes[c.index] = c.entry;
}

void Installation::handle(const cmd::ScheduleDownloadEnd&, char digit)
{
    if (!take(digit)) return;
    // Held ends apply only here, once the closing frame is taken.
    for (const auto& end : heldEnds_) eraseFrom(terminal(end.terminal).switchingTimes, end.index);
    heldEnds_.clear();
    downloadRunning_ = false;
}

void Installation::handle(const cmd::SetClock& c, char digit)
{
    if (!take(digit)) return;
    clock_.set(toSeconds(c.time), loop_.now());
    clock_.markSet();
}

void Installation::handle(const cmd::TestEntry&, char digit) { take(digit); }

void Installation::handle(const cmd::RadioStatusRequest&, char digit)
{
    if (take(digit)) answer(moduleFrame(clockMessage(moduleTime(), clock_.followsRadio())));
}

void Installation::handle(const cmd::RadioSetting& c, char digit)
{
    if (take(digit)) clock_.setRadioOn(c.on);
}

void Installation::handle(const cmd::DeviceId& c, char digit)
{
    if (!take(digit)) return;
    // With no configured id any id is accepted; otherwise leading and trailing spaces are ignored,
    // so " 12 " matches "12".
    idAccepted_ = !config_.deviceId || trimmed(c.id) == trimmed(*config_.deviceId);
    answer(moduleFrame(identificationMessage(idAccepted_, config_.identity)));
}

void Installation::handle(const cmd::DoorControl& c, char digit)
{
    if (take(digit)) controlDoor(c.terminal, c.code);
}

// Malformed text is refused even when no refuse fault is set.
void Installation::handle(const cmd::Malformed&, char digit) { answer(handshakeFrame(digit, false)); }

} // namespace korvant::sim
