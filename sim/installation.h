#pragma once
// The VAVEDE module with up to eight KORVANT terminals behind it, attached to the far end of
// a serial line. It answers the PC's module commands, stores bookings, switching times and
// block lists, lets the PC talk to one terminal while it is stopped, switches between 19200
// and 2400 baud, and can be told to misbehave (faults.h). State is open to tests.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/loop/event_loop.h"
#include "platform/serial/line_end.h"
#include "sim/faults.h"
#include "sim/line_reader.h"
#include "sim/module_clock.h"
#include "sim/module_commands.h"
#include "sim/terminal.h"

namespace korvant::sim {

struct InstallationConfig {
    std::string kinds = "11110000"; // one character per terminal, as the plant's operating modes
    std::string pin = "123456";     // every terminal's PIN at start
    std::optional<std::string> deviceId; // the only device ID accepted; nullopt: any
    std::string identity = "VAVEDE-SIM 01.00"; // sixteen characters, sent with an accepted ID
    long long trueTime = toSeconds({2024, 3, 5, 10, 15, 0}); // the true time at start
    platform::Millis answerDelay = 10; // from the end of a command to the start of its answer
    // The module says "ATO" this long after it took "U24###" (and the answer delay on top):
    // the time it gives the PC to bring its own port to 2400 baud.
    platform::Millis speedSwitchTime = 100;
};

enum class ModuleState { Running, Stopped, PassingThrough };

// What happened to a booking in the module's store: a card made it, the PC acknowledged it,
// or a new one took its place in a full store before the PC fetched it.
struct BookingEvent {
    enum class Kind { Stored, Acknowledged, Overwritten };
    Kind kind;
    int terminal;
    Booking booking;
};

struct TrafficEntry {
    enum class Kind { FromPc, ToPc, LineBreak };
    platform::Millis at;
    Kind kind;
    std::string bytes; // FromPc: the unit as the module understood it; ToPc: the bytes sent
    int baud;
};

class Installation {
public:
    static constexpr int kFastBaud = 19200;
    static constexpr int kSlowBaud = 2400;
    // How long the module waits for the PC's ACK of a booking after its follow-up request
    // before it offers the same booking again.
    static constexpr platform::Millis kFollowUpGrace = 500;
    static constexpr int kNoiseBurst = 3;
    // A frame or image block that stalls this long is given up, so that a PC that broke off
    // in the middle does not leave the module waiting for the rest for ever.
    static constexpr platform::Millis kStalledFrame = 2000;

    explicit Installation(platform::EventLoop& loop, InstallationConfig config = {});
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    void attach(platform::LineEnd& line);
    void detach();

    int baud() const { return baud_; }
    ModuleState state() const { return state_; }
    int passThroughTerminal() const { return passThroughTerminal_; } // 0: none addressed yet
    ModuleClock& clock() { return clock_; }
    CivilTime moduleTime() const;
    bool idAccepted() const { return idAccepted_; }
    bool switchingTimeDownloadRunning() const { return downloadRunning_; }
    int atoAnswered() const { return atoAnswered_; } // switches to 2400 baud answered "ATO"

    Terminal& terminal(int number) { return terminals_.at(number - 1); }
    const Terminal& terminal(int number) const { return terminals_.at(number - 1); }

    Faults& faults() { return faults_; }

    // A card held to a terminal: stored as a booking with the module's time.
    void presentCard(int terminal, std::string prefix, std::string card, char code);
    // A card held to a terminal that decides itself, from its image, whether to let it in
    // (card_reader.h); the booking carries its answer.
    void holdCard(int terminal, int track, std::string prefix, std::string card);
    // Manual door control as the PC's command sets it (code 0..7).
    void controlDoor(int terminal, int code);

    // One-off events, sent whatever the fault switches say.
    void restart();                                   // the module restarts and says so
    void sendRecordingFlags(std::string_view flags);  // the tag-34 message
    void sendMessage(std::string_view text);          // any framed text
    void sendNoise(int count);                        // garbage bytes
    void breakLine();                                 // a line break at the PC's port

    // Told of every booking stored, acknowledged or overwritten.
    std::function<void(const BookingEvent&)> onBooking;

    const std::vector<TrafficEntry>& traffic() const { return traffic_; }
    void clearTraffic() { traffic_.clear(); }

private:
    struct Offer {
        int terminal;
        int number;
        bool followUpAsked = false;
        platform::CallId grace = 0;
    };
    struct Outgoing {
        std::string bytes;
        bool lineBreak = false;
    };

    // Line intake (installation.cpp).
    void receive(std::uint8_t byte, int baud);
    void updateFraming();
    // Answers go out in order, after the answer delay (installation.cpp).
    void answer(std::string bytes);
    void queue(Outgoing out);
    void transmit(const Outgoing& out);
    platform::CallId later(platform::Millis delay, std::function<void()> fn);
    void cancelLater(platform::CallId& id);
    void record(TrafficEntry::Kind kind, std::string bytes);
    void setState(ModuleState state);

    // Module mode (module_desk.cpp).
    void onModuleText(const std::string& text);
    void onToken(Token token);
    void onPcHandshake(const Handshake& handshake);
    bool take(char digit);
    bool takeBlockListFrame(int terminal, char digit); // module_block_list.cpp
    void handle(const cmd::StatusRequest& c, char digit);
    void handle(const cmd::BookingRequest& c, char digit);
    void handle(const cmd::FollowUpOrScheduleEnd& c, char digit);
    void handle(const cmd::ScheduleRead& c, char digit);
    void handle(const cmd::ScheduleWrite& c, char digit);
    void handle(const cmd::ScheduleDownloadEnd& c, char digit);
    void handle(const cmd::BlockEntry& c, char digit);
    void handle(const cmd::BlockEnd& c, char digit);
    void handle(const cmd::SetClock& c, char digit);
    void handle(const cmd::TestEntry& c, char digit);
    void handle(const cmd::RadioStatusRequest& c, char digit);
    void handle(const cmd::RadioSetting& c, char digit);
    void handle(const cmd::DeviceId& c, char digit);
    void handle(const cmd::DoorControl& c, char digit);
    void handle(const cmd::Malformed& c, char digit);

    // Bookings (module_bookings.cpp).
    void offerOldest(int terminal);
    void lapseOffer();
    void followUpGraceOver();

    // Terminal mode and line speed (pass_through.cpp).
    void onTerminalFrame(const LineUnit& unit);
    void onImageBlock(const LineUnit& unit);
    void onRawToken(const std::string& token);
    void endTerminalDialogues();

    platform::EventLoop& loop_;
    InstallationConfig config_;
    platform::LineEnd* line_ = nullptr;
    LineReader reader_;
    int baud_ = kFastBaud;
    ModuleState state_ = ModuleState::Running;
    int passThroughTerminal_ = 0;
    bool atPrefixSeen_ = false;
    int atoAnswered_ = 0;
    ModuleClock clock_;
    bool idAccepted_ = false;
    std::array<Terminal, 8> terminals_;
    std::array<platform::CallId, 8> doorOpenTimers_{};
    Faults faults_;

    std::optional<Offer> offer_;
    bool downloadRunning_ = false;
    std::vector<cmd::FollowUpOrScheduleEnd> heldEnds_;

    platform::Millis lastDue_ = 0;
    platform::Millis lastByteAt_ = 0;
    std::unordered_set<platform::CallId> pending_;
    std::vector<TrafficEntry> traffic_;
};

} // namespace korvant::sim
