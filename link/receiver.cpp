#include "link/receiver.h"

#include "link/frames.h"

namespace korvant::link {

void Receiver::feed(std::uint8_t ch, ReceiveSink& sink) {
    if (PruefbyteErwartet) {
        PruefbyteErwartet = false;
        Empfangspuffer.push_back(static_cast<char>(ch));
        sink.checkByte(Empfangspuffer, ch);
        return;
    }
    // While an image comes back raw, its first 2048 bytes are data whatever their value.
    bool raw = false;
    if (Rohempfang) {
        if (Empfangspuffer.size() < kRawImageBytes) raw = true;
        else Rohempfang = false;
    }
    if (raw) rawFrame_ = true;
    if (!raw) {
        const char c = static_cast<char>(ch);
        if (c == STX) {
            Empfangspuffer.clear();
            RahmenOffen = true;
            rawFrame_ = false;
            return;
        }
        if (c == ETX) {
            frameEnd(sink);
            sink.byteDone();
            return;
        }
        if (c == ACK || c == NAK) {
            if (!RahmenOffen) {
                sink.byteDone(); // a handshake outside a frame means nothing
                return;
            }
            if (c == ACK) {
                RahmenOffen = false;
                sink.ack(Empfangspuffer.empty());
            } else {
                const bool terminal = sink.terminalMode();
                sink.nak();
                // In module mode the frame stays open: its ETX still hands on the text.
                if (terminal) RahmenOffen = false;
            }
            return;
        }
    }
    Empfangspuffer.push_back(static_cast<char>(ch));
    sink.dataByte(Empfangspuffer);
    sink.byteDone();
}

void Receiver::frameEnd(ReceiveSink& sink) {
    if (!sink.terminalMode()) {
        std::string text = Empfangspuffer;
        if (!text.empty()) sink.moduleMessage(text);
        RahmenOffen = false;
        Empfangspuffer.clear();
        sink.moduleFrameEnded(text);
    }
    // Asked again: the message just handled may have stopped the module for a terminal job.
    if (sink.terminalMode()) {
        sink.terminalFrame(Empfangspuffer);
        if (rawFrame_) {
            // The echo is done with: no check byte follows it, and a byte after it must not
            // find the echo's bytes still in the buffer (they could read "ATO").
            rawFrame_ = false;
            Empfangspuffer.clear();
        } else {
            PruefbyteErwartet = true;
        }
    }
}

} // namespace korvant::link
