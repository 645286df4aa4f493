#pragma once
// The booking writer: a booking message of the module (command code "1") becomes a line of
// "daten.dat" and a row at the top of the bookings grid, and the module gets its follow-up
// request and ACK. A booking is never lost: the line is on disk before the ACK goes out, and
// a booking that can't be stored gets no ACK, so the module keeps it and offers it again.
//
//   link::BookingRecorder bookings(ctx, link);
//   link.plugBookingWriter(&bookings);
#include "link/link.h"
#include "program/context.h"

#include <array>
#include <string>

namespace korvant::link {

class BookingRecorder : public BookingWriter {
public:
    // Written as the program always named it; the data folder finds "daten.dat" as well.
    static constexpr const char* kFileName = "Daten.dat";

    // How much of the end of "daten.dat" is read at the start for each terminal's last line.
    static constexpr std::size_t kLastLinesWindow = 1 << 20;

    // Reads the last line of each terminal from the end of "daten.dat".
    BookingRecorder(program::Context& ctx, Link& link);

    void Buchungsmeldung(int terminal, std::string& b) override;

private:
    // Appends the line and flushes it; on failure tells the operator and arranges that the
    // booking is asked for again. False when it could not be stored.
    bool store(int n, const std::string& line);
    // The booking's row at the top of the grid; it keeps the card its line names (RowData).
    void addRow(const std::string& line);
    void followUp(int n, const std::string& kkk, std::string& b);
    void askAgainLater(int n);

    std::string stamp() const;
    std::string terminalName(int n) const;
    void listeOben(const std::string& line);
    void logbuch(const std::string& text);

    program::Context& ctx_;
    Link& link_;
    platform::Form& form_;
    bool failing_ = false; // the last booking could not be stored (the box was shown)
    // Per terminal: record index and line of the last booking handled. The module offers a
    // booking again when a request came between its follow-up and its ACK; that offer is
    // answered without a second line.
    std::array<std::string, 8> lastHandled_;
    // Per terminal: the last line in "daten.dat" when the program started. A run killed
    // between storing a booking and its ACK leaves the module offering it again; until this
    // run has handled a booking of the terminal, one identical to that line is answered
    // without a second line.
    std::array<std::string, 8> lastStoredAtStart_;
};

} // namespace korvant::link
