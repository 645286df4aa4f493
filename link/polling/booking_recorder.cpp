#include "link/polling/booking_recorder.h"

#include "link/frames.h"
#include "link/polling/booking_row.h"
#include "link/polling/booking_text.h"
#include "link/ring_counter.h"
#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

namespace korvant::link {
BookingRecorder::BookingRecorder(program::Context& ctx, Link& link)
    : ctx_(ctx), link_(link), form_(ctx.Form1()) {
    if (const auto tail = ctx_.data.readTail(kFileName, kLastLinesWindow))
        lastStoredAtStart_ = lastLinePerTerminal(tail->bytes, !tail->fromStart);
}

void BookingRecorder::Buchungsmeldung(int n, std::string& b) {
    const MessageFields& f = link_.Telegrammfelder;
    if (fieldTag(f[2]) != "02" || f[2].size() != 7) {
        b.clear(); // no record index: not a booking the module can be answered for
        return;
    }
    const std::string kkk = midBytes(f[2], 5, 3);
    // A booking that comes before any request is taken for its own terminal.
    if (link_.Abfrageterminal < 1 || link_.Abfrageterminal > 8) link_.Abfrageterminal = n;
    const std::size_t a = static_cast<std::size_t>(link_.Abfrageterminal - 1);
    const std::size_t self = static_cast<std::size_t>(n - 1);

    if (ringAfter(link_.RingzahlModul[a], link_.RingzahlAbgeholt[a], link_.neuesterZaehler[a])) {
        const std::string name = terminalName(link_.Abfrageterminal);
        listeOben(stamp() + " " + name + " Kartendaten vorhanden");
        logbuch(" " + name + " Kartendaten vorhanden");
    }
    form_.get<platform::StatusBar>("StatusBar1")
        .setPanelText(3, "RZ " + platform::cp1252ToUtf8(kkk) + " RZA" + platform::str(link_.RingzahlAbgeholt[self]));

    // A booking with a short card field is stored as it came (an empty card column): left
    // unacknowledged it would stand in front of every later booking of its terminal.
    const plant::Anlageoptionen& o = ctx_.sub.plant->optionen;
    const std::string line = bookingLine(n, f);
    const bool storedBeforeTheStart = lastHandled_[self].empty() && !lastStoredAtStart_[self].empty() &&
                                      lastStoredAtStart_[self] == line;
    if (lastHandled_[self] == kkk + line || storedBeforeTheStart) {
        if (form_.get<platform::Menu>("Monitor").checked())
            listeOben(stamp() + " " + terminalName(n) + " Buchung " + platform::cp1252ToUtf8(kkk) + " schon gespeichert");
    } else if (recordingAllows(bookingCode(f), o.BERECHTIGTE[self], o.GESPERRTE[self])) {
        // While the bookings file is being trimmed nothing is appended to it: unanswered, the
        // booking stays in the module, which offers it again.
        if (ctx_.sub.bookings->Begrenzunglaeuft || !store(n, line)) {
            askAgainLater(n);
            link_.Abfragefreigabe = 1;
            b.clear();
            return;
        }
        addRow(line);
    } else {
        listeOben(stamp() + " Kartendaten Aufzeichnung unterdrückt");
        logbuch(" Kartendaten Aufzeichnung unterdrückt");
    }
    lastHandled_[self] = kkk + line;
    followUp(n, kkk, b);
}

bool BookingRecorder::store(int n, const std::string& line) {
    const platform::FileResult r = ctx_.data.appendLines(kFileName, {platform::cp1252ToUtf8(line)});
    if (r.ok) {
        if (failing_) {
            failing_ = false;
            listeOben(stamp() + " Buchungen werden wieder gespeichert");
            logbuch(" Buchungen werden wieder gespeichert");
        }
        return true;
    }
    const std::string what = " KORVANT " + std::to_string(n) + ": Buchung nicht gespeichert: " + r.error;
    listeOben(stamp() + what);
    logbuch(what);
    if (!failing_) {
        // Once until a booking is stored again: the module keeps offering it meanwhile.
        failing_ = true;
        link_.meldenDanach("Die Buchung von KORVANT " + std::to_string(n) + " konnte nicht gespeichert werden!\r\n" +
                               r.error + "\r\nDas Modul behält die Buchung und bietet sie wieder an.",
                           platform::Buttons::OK, platform::Icon::Critical);
    }
    return false;
}

void BookingRecorder::askAgainLater(int n) {
    // No ACK goes out, so the module keeps the booking. The request that brought it has
    // already counted it as fetched: step that back so the next status answer asks again.
    const std::size_t i = static_cast<std::size_t>(n - 1);
    int& fetched = link_.RingzahlAbgeholt[i];
    if (fetched == link_.RingzahlModul[i]) fetched = (fetched + kRingModulus - 1) % kRingModulus;
}

void BookingRecorder::addRow(const std::string& line) {
    const MessageFields& f = link_.Telegrammfelder;
    int& counter = ctx_.sub.bookings->Buchungszaehler;
    if (counter < 1) counter = 1; // the grid was never loaded
    const std::string number = gridCell(rowNumber(counter));
    ++counter;
    // Built from the stored line as the bookings grid builds a loaded one, so the row looks the
    // same after the next start and the card buttons take the same card from it.
    const GridRow row = gridRow(line, ctx_.sub.plant->optionen.GROUPCODE, ctx_.sub.plant->Namensliste);

    auto& grid = form_.get<platform::FlexGrid>("MSFlexGrid1");
    if (grid.rows() < 1) grid.setRows(1);
    // The booking the operator has picked moves down with the new row, and stays picked:
    // the card buttons act on the selected row.
    const int row0 = grid.row(), col0 = grid.col(), rowSel0 = grid.rowSel(), colSel0 = grid.colSel();
    grid.addItem("", 1);
    grid.setTextMatrix(1, 0, number);
    for (int c = 1; c <= static_cast<int>(row.cells.size()); ++c)
        grid.setTextMatrix(1, c, row.cells[static_cast<std::size_t>(c - 1)]);
    keepBookingCard(grid, 1, line);
    if (f[7].find('#') != std::string::npos)
        link_.meldenDanach("falsch\r\n" + form_.get<platform::TextBox>("Text1").text(), platform::Buttons::OK,
                           platform::Icon::None);
    grid.setRow(1);
    grid.setCol(0);
    grid.setCellBackColour(row.colour);
    const auto moved = [](int r) { return r >= 1 ? r + 1 : r; };
    grid.setRow(moved(row0));
    grid.setCol(col0);
    grid.setRowSel(moved(rowSel0));
    grid.setColSel(colSel0);
}

void BookingRecorder::followUp(int n, const std::string& kkk, std::string& b) {
    const std::size_t a = static_cast<std::size_t>(link_.Abfrageterminal - 1);
    const std::size_t self = static_cast<std::size_t>(n - 1);
    auto& fetched = link_.RingzahlAbgeholt;
    auto& module = link_.RingzahlModul;
    const int index = platform::valInt(kkk);
    if (fetched[a] != module[self]) module[self] = index;
    // While a transfer holds the line alone, the next booking waits for polling: a request
    // now would put the module's answers between the transfer's frames.
    if (ringAfter(module[self], fetched[self], link_.neuesterZaehler[self]) || link_.leitungAllein()) {
        if (form_.get<platform::Menu>("Monitor").checked()) {
            const std::string counters =
                " 2.ringzahl" + platform::str(module[self]) + " / " + platform::str(fetched[self]);
            listeOben(stamp() + counters);
            logbuch(counters);
            listeOben(stamp() + " Datenabholen ");
        }
        link_.abholung.ended();
        link_.Antwort(true);
        link_.Abfragefreigabe = 1;
        b.clear();
        link_.zuletztAbgeholt[self] = index;
        return;
    }
    // Ask for the next stored booking; the ACK then lets the module forget this one.
    link_.abholung.askedNext(ctx_.loop.now());
    link_.senden(moduleFrame(bookingFollowUp(n, fetched[self])));
    link_.Abfragefreigabe = 1;
    link_.Antwort(true);
    b.clear();
    link_.zuletztAbgeholt[self] = index;
}

std::string BookingRecorder::stamp() const { return platform::formatStamp(ctx_.clock.now()); }

std::string BookingRecorder::terminalName(int n) const {
    if (n < 1 || n > 8) return "";
    return form_.get<platform::Label>("Label6", n - 1).caption();
}

void BookingRecorder::listeOben(const std::string& line) { ctx_.sub.shell->ListeOben(line); }

void BookingRecorder::logbuch(const std::string& text) { ctx_.sub.shell->LogDateiSchreiben(text); }

} // namespace korvant::link
