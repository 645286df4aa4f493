/*
 * Holds what every kind of port shares: the port number, the settings and their speed, the queue
 * of received bytes and the raising of communication events. Derived ports feed it through receive
 * and raiseEvent.
 */
#include "platform/serial/serial_port.h"

#include "platform/serial/line_settings.h"

namespace korvant::platform {

bool SerialPort::setCommPort(int port) {
    if (isOpen()) return fail("the port number can't change while the port is open");
    if (port < 1) return fail("no such port: COM" + std::to_string(port));
    commPort_ = port;
    return true;
}

bool SerialPort::setSettings(std::string_view settings) {
    const auto baud = baudOfSettings(settings);
    if (!baud) return fail("invalid port settings \"" + std::string(settings) + "\"");
    // The text is checked first, and the speed is applied only when the port is open and the speed
    // changes; if applying fails, the old settings stay.
    if (isOpen() && *baud != baud_ && !applySpeed(*baud)) return false;
    settings_ = std::string(settings);
    baud_ = *baud;
    return true;
}

std::string SerialPort::input() {
    if (input_.empty()) return {};
    const char c = static_cast<char>(input_.front());
    input_.pop_front();
    return std::string(1, c);
}

void SerialPort::clearInput() {
    input_.clear();
}

void SerialPort::dropInput() {
    input_.clear();
    owedReceiveEvents_ = 0;
}

void SerialPort::receive(std::uint8_t byte) {
    input_.push_back(byte);
    ++owedReceiveEvents_;
    // The count of owed events keeps one event per byte, even when a handler's nested loop calls
    // receive again before this loop ends.
    while (owedReceiveEvents_ > 0) {
        if (!isOpen()) {
            dropInput();
            return;
        }
        --owedReceiveEvents_;
        raiseEvent(kCommEvReceive);
    }
}

void SerialPort::raiseEvent(int code) {
    if (!onComm) return;
    // The handler may replace onComm while it runs.
    const auto handler = onComm;
    handler(code);
}

bool SerialPort::fail(std::string text) {
    lastError_ = std::move(text);
    return false;
}

} // namespace korvant::platform
