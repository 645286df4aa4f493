// Entry and deletion of switching times on the page "Zeiten": the button "Eintragen" with its
// checks, the duplicate test, "Eintrag löschen", the day list, the functions and the sort by
// a heading.
#include "schedule/schedule.h"

#include "platform/text/vbstring.h"
#include "schedule/time_fields.h"

namespace korvant::schedule {

using platform::mid;

namespace {

constexpr const char* kVeraendert = "Schaltzeiten verändert! Download ?";

bool enthaelt(const std::string& zelle, const std::string& wert) { return zelle.find(wert) != std::string::npos; }

} // namespace

// Builds the row the form describes. The mask holds the digit of each marked terminal and '-'
// elsewhere, so marking terminals 1 and 3 gives "1-3-----". The time is built from Text4's hours
// and minutes with "00" as the seconds.
Schaltzeitsatz Schedule::neuerEintrag() const {
    Schaltzeitsatz s;
    for (int t = 1; t <= kTerminals; ++t) s.maske += shell().markiert(t - 1) ? static_cast<char>('0' + t) : '-';
    const std::string zeit = form_.get<platform::TextBox>("Text4").text();
    s.uhrzeit = gefuegt(mid(zeit, 1, 2), ':', mid(zeit, 4, 2), "00");
    const std::string tag = form_.get<platform::ComboBox>("Combo1").text();
    // For the date day, the day cell becomes Text5's three two-character parts joined with '-'.
    if (tag == kDatumTag) {
        const std::string datum = form_.get<platform::TextBox>("Text5").text();
        s.tag = gefuegt(mid(datum, 1, 2), '-', mid(datum, 4, 2), mid(datum, 7, 2));
    } else {
        s.tag = tag;
    }
    const bool kontrolliert = form_.get<platform::OptionButton>("Option3").value();
    // Option2 wins over Option3. When neither is set, the function is Geschlossen.
    if (form_.get<platform::OptionButton>("Option2").value()) s.funktion = kGeoeffnet;
    else if (kontrolliert) s.funktion = kKontrolliert;
    else s.funktion = kGeschlossen;
    for (int k = 0; k < 3; ++k) {
        const bool an = form_.get<platform::CheckBox>("Check" + std::to_string(k + 1)).value() == 1;
        // Only a controlled time takes zone flags, '1' or '0' per check box. Every other function
        // gets '-' in all three cells.
        s.zonen[static_cast<std::size_t>(k)].assign(1, !kontrolliert ? '-' : an ? '1' : '0');
    }
    return s;
}

void Schedule::Command5_Click() {
    shell().Ablaufprotokoll("Command5_Click");
    // The list stays as it is while it is sent.
    if (ZrwModus == kDownload) return;
    // A box shortened by Backspace would give a line too short to load again.
    const std::string zeit = form_.get<platform::TextBox>("Text4").text();
    if (!istZeit(zeit)) {
        statusText("Zeiteintrag nicht möglich\"" + zeit + "\"");
        return;
    }
    if (form_.get<platform::ComboBox>("Combo1").text() == kDatumTag) {
        const std::string datum = form_.get<platform::TextBox>("Text5").text();
        if (datum == kKeinDatum || !istDatum(datum)) {
            statusText("Datumeintrag nicht möglich\"" + datum + "\"");
            return;
        }
    }
    // The mask "--------" means no terminal is marked.
    if (neuerEintrag().maske == "--------") {
        form_.control("Label5").setVisible(true);
        label5("Keinen KORVANT markiert");
        return;
    }
    // This is a controlled time with no zone ticked. Answering Yes sets Option1 before the row is
    // built again below, and any other answer drops the entry.
    if (form_.get<platform::OptionButton>("Option3").value() &&
        form_.get<platform::CheckBox>("Check1").value() == 0 && form_.get<platform::CheckBox>("Check2").value() == 0 &&
        form_.get<platform::CheckBox>("Check3").value() == 0) {
        const auto a = ctx_.services.messageBox.show(
            "Keine Zeitzonen markiert!\rKeine Karte wird in diesen Zeitzonen Berechtigt sein. \r"
            "Soll diese Schaltzeit als Geschlossen eingetragen werden ?",
            platform::Buttons::YesNo, platform::Icon::Question, "");
        if (a != platform::Answer::Yes) return;
        form_.get<platform::OptionButton>("Option1").setValue(true);
    }
    // The duplicate test runs after the zone question, so it compares against the row as it will
    // actually be entered.
    if (SchaltzeitDoppeltPruefen()) return;
    // A list that is not the file's is not saved: the entry is not made, and nothing says it was.
    if (!dateiErsetzbar()) return;

    label5("");
    auto& g = grid();
    const int n = g.rows();
    const Schaltzeitsatz s = neuerEintrag();
    // The row is appended at index n, numbered, and filled. The list is then sorted from row n and
    // column 1, and the view scrolls to row n with columns 1 to 7 selected.
    g.setRows(n + 1);
    g.setTextMatrix(n, 0, laufnummer(n));
    zeileSetzen(n, s);
    g.setRow(n);
    g.setCol(1);
    g.sort(platform::GridSort::NumericAscending);
    g.setTopRow(n);
    g.setCol(1);
    g.setColSel(7);

    geaendert(kVeraendert);
    statusText("Schaltzeit wurde eingetragen");
    label5(kVeraendert);
    // The list is saved straight after the entry.
    SchaltzeitenSpeichern();
}

// An existing row counts as a candidate when each of its cells contains the new row's text for
// that cell. Containment is enough; equality is not required. The candidate is reported for the
// first terminal that is both marked now and present as a digit anywhere in its mask. For example,
// new terminals 1 and 2 against an equal row "-2------" name terminal 2, and the function returns
// true.
bool Schedule::SchaltzeitDoppeltPruefen() {
    const Schaltzeitsatz e = neuerEintrag();
    auto& g = grid();
    // Row 0 is the heading and is skipped.
    for (int r = 1; r < g.rows(); ++r) {
        const Schaltzeitsatz s = zeile(r);
        bool kandidat = enthaelt(s.uhrzeit, e.uhrzeit) && enthaelt(s.tag, e.tag) && enthaelt(s.funktion, e.funktion);
        for (std::size_t k = 0; k < 3; ++k) kandidat = kandidat && enthaelt(s.zonen[k], e.zonen[k]);
        if (!kandidat) continue;
        for (int t = 1; t <= kTerminals; ++t) {
            if (!shell().markiert(t - 1) || !enthaelt(s.maske, std::string(1, static_cast<char>('0' + t)))) continue;
            ctx_.services.messageBox.show("Zeit doppelt vorhanden für den KORVANT \"" + terminalName(t) +
                                              "\"\r\nAktueller Eintrag gleicht dem Eintrag " + platform::str(r) +
                                              "\r\nWird nicht eingetragen.",
                                          platform::Buttons::OK, platform::Icon::Exclamation, "");
            return true;
        }
    }
    return false;
}

void Schedule::Command6_Click() {
    shell().Ablaufprotokoll("Command6_Click");
    if (ZrwModus == kDownload) return;
    auto& g = grid();
    const int s = g.rowSel();
    // rowSel 0 is the heading, so only list rows can be deleted, and only after Yes and a
    // replaceable file.
    if (s > 0 && s < g.rows() &&
        ctx_.services.messageBox.show("Eintrag " + g.textMatrix(s, 0) + " soll gelöscht werden?",
                                      platform::Buttons::YesNo, platform::Icon::Question,
                                      "") == platform::Answer::Yes &&
        dateiErsetzbar()) { // a list that is not the file's keeps its rows
        if (s > 1) {
            g.removeItem(s);
            geaendert(kVeraendert);
        } else {
            // Row 1 stays, emptied: a row without a mask is neither saved nor sent.
            for (int c = 0; c <= 4; ++c) g.setTextMatrix(1, c, "");
            geaendert("Schaltzeiten veränder! Download ?");
        }
        statusText("Schaltzeit wurde gelöscht.");
        label5(kVeraendert);
        // Saved at once: opening the page again must not bring the deleted row back.
        dateiSchreiben();
    }
    // Renumbering runs on every press, including No, so column 0 always counts from 1 to rows−1.
    for (int r = 1; r < g.rows(); ++r) g.setTextMatrix(r, 0, laufnummer(r));
}

void Schedule::Combo1_Click() {
    shell().Ablaufprotokoll("Combo1_Click");
    // Text5 is enabled only when the date entry is chosen in the day list.
    enable("Text5", form_.get<platform::ComboBox>("Combo1").text() == kDatumTag);
}

void Schedule::Combo1_Change() {
    shell().Ablaufprotokoll("Combo1_Change");
    // While typing, Text5 is enabled only when the text equals "Datum".
    enable("Text5", form_.get<platform::ComboBox>("Combo1").text() == "Datum");
}

void Schedule::Option1_Click() {
    shell().Ablaufprotokoll("Option1_Click");
    // The zone boxes matter only for a controlled time, so Open and Closed disable them.
    for (const char* box : {"Check1", "Check2", "Check3"}) enable(box, false);
}

void Schedule::Option2_Click() {
    shell().Ablaufprotokoll("Option2_Click");
    for (const char* box : {"Check1", "Check2", "Check3"}) enable(box, false);
}

void Schedule::Option3_Click() {
    shell().Ablaufprotokoll("Option3_Click");
    for (const char* box : {"Check1", "Check2", "Check3"}) enable(box, true);
}

void Schedule::MSFlexGrid3_Click() {
    shell().Ablaufprotokoll("MSFlexGrid3_Click");
    auto& g = grid();
    // Only a click on the heading row sorts the list.
    if (g.mouseRow() != 0) return;
    const int c = g.mouseCol();
    platform::GridSort art = platform::GridSort::None;
    // Columns 0 and 1 sort numerically, column 2 as text ignoring case, and columns 3 and 4
    // generically. Any other column gets None.
    if (c == 0 || c == 1) art = platform::GridSort::NumericAscending;
    else if (c == 2) art = platform::GridSort::StringNoCaseAscending;
    else if (c == 3 || c == 4) art = platform::GridSort::GenericAscending;
    // The sort works from the current row and column, so row 1 and the clicked column are set
    // first.
    g.setRow(1);
    g.setCol(c);
    g.sort(art);
}

} // namespace korvant::schedule
