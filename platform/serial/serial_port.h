#pragma once
// The serial port as the program sees it: a port number, a settings string, open and close,
// output of a byte string, input of one byte at a time, and one communication event per
// received byte or line error. Two kinds: the real device (termios_port.h) and an in-memory
// line whose far end is the module simulator (in_memory_line.h).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace korvant::platform {

// Codes of the communication event.
inline constexpr int kCommEvReceive = 2;
inline constexpr int kCommEventBreak = 1001;
inline constexpr int kCommEventFrame = 1004;
inline constexpr int kCommEventOverrun = 1006;
inline constexpr int kCommEventRxParity = 1009;

inline constexpr const char* kDefaultSettings = "9600,n,8,1";

class SerialPort {
public:
    virtual ~SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    int commPort() const { return commPort_; }
    // COM 1, 2, ...; refused (false) while the port is open.
    bool setCommPort(int port);

    const std::string& settings() const { return settings_; }
    int baud() const { return baud_; }
    // "19200,n,8,1" or "2400,n,8,1". Refused (false) when the text is no setting the line can
    // run at. On an open port the speed changes once the output sent so far has gone out.
    bool setSettings(std::string_view settings);

    // False, with lastError() telling why, when the port can't be opened. Opening an open
    // port changes nothing and succeeds.
    virtual bool open() = 0;
    // Lets the output sent so far go out, then closes; unread input is dropped.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Sends the bytes as they are. Refused (false) on a closed port or when the device fails.
    virtual bool output(std::string_view bytes) = 0;

    int inBufferCount() const { return static_cast<int>(input_.size()); }
    // The next received byte as a one-character string; empty when none is waiting.
    std::string input();
    // Drops what has been received and not yet read.
    void clearInput();

    const std::string& lastError() const { return lastError_; }

    // The communication event: kCommEvReceive once per received byte, or a line error code.
    std::function<void(int commEvent)> onComm;

protected:
    SerialPort() = default;

    // Changes the speed of the open port once the output sent so far has gone out.
    virtual bool applySpeed(int baud) = 0;

    // Buffers a received byte and raises its receive event. If the handler closes the port,
    // the events still owed are dropped with the input.
    void receive(std::uint8_t byte);
    void raiseEvent(int code);
    // What closing does to the input: unread bytes and their owed events are gone.
    void dropInput();
    bool fail(std::string text);
    void setError(std::string text) { lastError_ = std::move(text); }

private:
    int commPort_ = 1;
    std::string settings_ = kDefaultSettings;
    int baud_ = 9600;
    std::deque<std::uint8_t> input_;
    // Receive events not yet raised; a handler that waits in a nested loop may let more
    // bytes arrive before the events of earlier ones are all raised.
    int owedReceiveEvents_ = 0;
    std::string lastError_;
};

} // namespace korvant::platform
