#pragma once
// The receive state machine: one byte at a time, as the serial control's receive event
// delivers them. It keeps the frame being received (Empfangspuffer) and the frame state
// flags, and tells the dialogue layer what each byte means through a ReceiveSink. It knows
// nothing of timers, lists or the module's messages.
//
// States: idle, in a frame (RahmenOffen), check byte due (PruefbyteErwartet) and raw image
// reception (Rohempfang). STX always starts a frame, ETX ends it; a handshake byte counts
// only inside a frame.
#include <cstdint>
#include <string>

namespace korvant::link {

// What the receive path hands on. Called in the order the steps happen for one byte.
class ReceiveSink {
public:
    virtual ~ReceiveSink() = default;
    // Asked at the end of a frame, twice: before the module message is handed on and again
    // after, because handling a message may switch the link to terminal mode.
    virtual bool terminalMode() const = 0;
    // The byte after a terminal frame's ETX, appended to the buffer; never compared.
    virtual void checkByte(const std::string& buffer, std::uint8_t check) = 0;
    // ETX in module mode with a non-empty text. The handler empties the message on most
    // paths, as the message handler does with its argument.
    virtual void moduleMessage(std::string& text) = 0;
    // ETX in module mode, after the message was handled and the buffer cleared: the message
    // as the handler left it.
    virtual void moduleFrameEnded(const std::string& text) = 0;
    // ETX in terminal mode: the frame text (address byte and data) stays in the buffer
    // until the next STX, and the next byte is the check byte.
    virtual void terminalFrame(std::string& buffer) = 0;
    // ACK or NAK inside a frame. bufferEmpty: no text came before it in the frame.
    virtual void ack(bool bufferEmpty) = 0;
    virtual void nak() = 0;
    // A byte appended to the buffer (not a frame byte, or any byte of a raw image).
    virtual void dataByte(const std::string& buffer) = 0;
    // The end of the handling of one byte on the paths that go on to the list limit.
    virtual void byteDone() = 0;
};

class Receiver {
public:
    // A raw memory image is this many bytes; bytes past it are framing bytes again.
    static constexpr std::size_t kRawImageBytes = 2048;

    void feed(std::uint8_t ch, ReceiveSink& sink);
    // A new dialogue drops a frame begun before it.
    void dropFrame() {
        Empfangspuffer.clear();
        RahmenOffen = false;
        rawFrame_ = false;
    }

    std::string Empfangspuffer;      // text of the frame being received, without STX and ETX
    bool RahmenOffen = false;        // from STX until the ETX or handshake that ends the frame
    bool PruefbyteErwartet = false;  // the next byte is a terminal frame's check byte
    bool Rohempfang = false;         // a memory image comes back unframed
    bool AbbildUebertragung = false; // a download waits for the terminal's acknowledgement

private:
    void frameEnd(ReceiveSink& sink);

    // The buffer took raw bytes since the last STX: the frame is a downloaded image's echo,
    // which the terminal ends with ETX and no check byte.
    bool rawFrame_ = false;
};

} // namespace korvant::link
