/*
 * Exports bookings from "daten.dat" into a text file the operator picks. The constructor hooks the
 * main window's Export menu and the dialog's controls. Export_Click shows the dialog modally,
 * Form_Load presets it, and the option buttons enable the fields their kind uses. Command1_Click
 * then reads the dialog through choice, checks a card choice, asks for the target and whether to
 * append, and hands over to copy, which writes the matching lines. tell shows each of the
 * resulting boxes.
 */
#include "bookings/export/export_dialog.h"

#include "bookings/lines/booking_line.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

#include <filesystem>

namespace korvant::bookings {
namespace {

// Resolved through the data folder, not the current directory.
constexpr const char* kBookings = "daten.dat";
// Pairs of description and pattern: text files and space-separated .prn files.
constexpr const char* kFilter = "Text Datei|*.txt|Leerzeichentrennung *.prn|*.prn";

} // namespace

// Every handler captures this, so it stays valid only while this dialog object lives.
ExportDialog::ExportDialog(program::Context& ctx) : ctx_(ctx) {
    ctx_.Form1().get<platform::Menu>("Export").Click = [this] { Export_Click(); };
    platform::Form& d = dialog();
    d.Load = [this] { Form_Load(); };
    d.control("Option1").Click = [this] { Option1_Click(); };
    d.control("Option2").Click = [this] { Option2_Click(); };
    d.control("Option3").Click = [this] { Option3_Click(); };
    d.control("Command1").Click = [this] { Command1_Click(); };
    d.control("CancelButton").Click = [this] { CancelButton_Click(); };
}

void ExportDialog::Export_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Export_Click");
    dialog().showModal();
}

void ExportDialog::Form_Load() {
    platform::Form& d = dialog();
    d.get<platform::OptionButton>("Option1").setValue(true);
    d.get<platform::OptionButton>("Option3").setValue(true);
    // The whole current month.
    const platform::DateTime now = ctx_.clock.now();
    // From the 1st to day 31 of the current month; day 31 is passed whatever the month's length.
    d.get<platform::TextBox>("Text1").setText(platform::formatDate({now.year, now.month, 1, 0, 0, 0}));
    d.get<platform::TextBox>("Text2").setText(platform::formatDate({now.year, now.month, 31, 0, 0, 0}));
    // Prefix, card and number, as choice reads them, start empty.
    for (const char* t : {"Text3", "Text4", "Text5"}) d.get<platform::TextBox>(t).setText("");
}

// All enables neither group, Date only the date boxes and Frame2, Card only Frame1.
void ExportDialog::fields(bool date, bool card) {
    platform::Form& d = dialog();
    for (const char* c : {"Text1", "Text2", "Frame2"}) d.control(c).setEnabled(date);
    d.control("Frame1").setEnabled(card);
}

void ExportDialog::Option1_Click() { fields(false, false); }
void ExportDialog::Option2_Click() { fields(true, false); }
void ExportDialog::Option3_Click() { fields(false, true); }

ExportChoice ExportDialog::choice() const {
    platform::Form& d = dialog();
    const auto chosen = [&](const char* o) { return d.get<platform::OptionButton>(o).value(); };
    const auto text = [&](const char* t) { return d.get<platform::TextBox>(t).text(); };
    ExportChoice c;
    // Option1 wins over Option2; when neither is set the kind is Card.
    c.kind = chosen("Option1")   ? ExportChoice::Kind::All
             : chosen("Option2") ? ExportChoice::Kind::Date
                                 : ExportChoice::Kind::Card;
    c.from = text("Text1");
    c.to = text("Text2");
    c.prefix = text("Text3");
    c.card = text("Text4");
    c.number = text("Text5");
    c.binary = chosen("Option5");
    return c;
}

void ExportDialog::Command1_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command1_Click");
    const ExportChoice c = choice();
    // Both card checks apply only to the Card kind; returning tell ends the click without writing
    // anything.
    if (c.kind == ExportChoice::Kind::Card && cardChoiceEmpty(c))
        return tell("Keine Karte angegeben (BLZ, KNT/KKNR oder Nummer): es wird nichts exportiert.",
                    platform::Icon::Exclamation);
    if (c.kind == ExportChoice::Kind::Card && numberIsNoCard(c))
        return tell("Die Nummer \"" + platform::trim(c.number) + "\" ist keine Kartennummer: es wird nichts exportiert.",
                    platform::Icon::Exclamation);

    platform::FileDialogRequest request;
    request.filter = kFilter;
    request.initDir = shell::Programmpfad(ctx_.data); // where the bookings are, as the plant dialogs open
    request.confirmReplace = false; // an existing file gets the question below, to append or not
    const platform::FileDialogResult chosen = ctx_.services.fileDialog.showSave(request);
    // A cancelled dialog gives an empty target, which ends the click below.
    const std::string target = chosen.cancelled ? std::string{} : chosen.fileName;
    ctx_.services.messageBox.show("dateiname " + target, platform::Buttons::OK, platform::Icon::None, "");
    if (target.empty()) return;
    if (isBookingsFile(target))
        return tell("Die Buchungsdatei daten.dat kann nicht das Ziel des Exports sein.", platform::Icon::Exclamation);

    // A target that doesn't exist, or whose check fails through ec, is appended to; an existing
    // one gets Yes to append, No to rewrite, Cancel to stop.
    bool append = true;
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) {
        const platform::Answer a = ctx_.services.messageBox.show(
            "Datei vorhanden !\r\n" + target + "\r\n Darensätze anhängen ?", platform::Buttons::YesNoCancel,
            platform::Icon::None, "");
        if (a == platform::Answer::Cancel) return;
        append = a == platform::Answer::Yes;
    }
    // The program may have ended while a box was open: nothing is written after its end.
    if (ctx_.sub.shell->beendet()) return;
    // copy returns nothing after showing its own error box, so the count box appears only when the
    // write succeeded.
    if (const std::optional<long long> count = copy(target, append, c))
        tell(platform::str(*count) + " Datensätze exportiert.", platform::Icon::Information);
}

// An existing target is compared with the bookings file directly; otherwise a name equal to
// "daten.dat" in any case, e.g. "DATEN.DAT", in a folder equivalent to the data root counts. A
// bare file name is taken against ".".
bool ExportDialog::isBookingsFile(const std::string& path) const {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    const fs::path bookings = ctx_.data.resolve(kBookings);
    if (fs::exists(target, ec) && fs::equivalent(target, bookings, ec)) return true;
    // The program finds its data files whatever their case: "DATEN.DAT" beside it is the same.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return platform::lcase(target.filename().string()) == kBookings && fs::equivalent(folder, ctx_.data.root(), ec);
}

// Every exported line ends in CRLF, whatever the line end it had in "daten.dat". All output is
// gathered first and then written in one call.
std::optional<long long> ExportDialog::copy(const std::string& target, bool append, const ExportChoice& c) {
    // Line by line: the bookings file is never held whole beside what is exported.
    std::string out;
    long long count = 0;
    ctx_.data.forEachLine(kBookings, [&](std::string_view line) {
        if (line.empty() || !exported(line, c)) return true; // an empty line is a gap, no booking
        out.append(line);
        out += "\r\n";
        ++count;
        return true;
    });
    const platform::FileResult r =
        append ? platform::appendFileBytes(target, out) : platform::rewriteFileBytes(target, out);
    if (!r.ok) {
        tell("Export nicht möglich\r\n" + r.error, platform::Icon::Critical);
        return std::nullopt;
    }
    return count;
}

// Every result box has only OK and the title "KORVANT VAVEDE".
void ExportDialog::tell(const std::string& text, platform::Icon icon) {
    ctx_.services.messageBox.show(text, platform::Buttons::OK, icon, "KORVANT VAVEDE");
}

// Cancel unloads the dialog without exporting.
void ExportDialog::CancelButton_Click() { dialog().unload(); }

} // namespace korvant::bookings
