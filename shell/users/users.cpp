/*
 * This code wires Form1's menus and the password lock-out timer to the users part: it handles
 * login through the password dialog, opening the new-user dialog, filling the user grid, removing
 * a user, logging out, and counting the lock-out down. The constructor routes store errors to the
 * top list, with a time stamp, and to the log file. passwortein_Click uses the mnPasswortein
 * menu's tag as a mailbox: it sets the tag to "1" before opening the dialog and reads it back
 * afterwards. The logged-out look sets Form1's tag to "FALSE", restores a normal window 3200 high
 * and blocks the menus.
 */
#include "shell/users/users.h"

#include "platform/loop/stop_request.h"
#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

#include <algorithm>

namespace korvant::shell {

namespace {

// This is Form1's height in the logged-out look; passwortein_Click and loggedOutLook both apply
// it.
constexpr int kLoggedOutHeight = 3200;

using platform::Answer;
using platform::Buttons;
using platform::Icon;

} // namespace

Users::Users(program::Context& ctx) : ctx_(ctx), store_(ctx.data), dialog_(ctx, store_) {
    // Every store error reaches the list and the log file before any caller shows its box, which
    // is the order the failed-write test checks.
    store_.fehlerProtokollieren = [this](const std::string& fehler) {
        ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + " " + fehler);
        ctx_.sub.shell->LogDateiSchreiben(" " + fehler);
    };
    auto& f = ctx_.Form1();
    // Each handler captures this, so the Users object has to outlive Form1's menus and timer.
    f.get<platform::Menu>("mnPasswortein").Click = [this] { passwortein_Click(); };
    f.get<platform::Menu>("mnNeuBenutzer").Click = [this] { mnNeuBenutzer_Click(); };
    f.get<platform::Menu>("mnNewpass").Click = [this] { mnNewpass_Click(); };
    f.get<platform::Menu>("mnLauf").Click = [this] { mnLauf_Click(); };
    f.get<platform::Timer>("PWsperre").TimerEvent = [this] { pwsperre_timer(); };
}

void Users::passwortein_Click() {
    ctx_.sub.shell->Ablaufprotokoll("passwortein_Click");
    auto& f = ctx_.Form1();
    if (f.windowState() == platform::WindowState::Minimised) return;
    auto& mailbox = f.get<platform::Menu>("mnPasswortein");
    // A dialog closed any other way than by its buttons counts as refused.
    mailbox.setTag("1");
    dialog_.open(PasswordDialog::Layout::Login);
    // The dialog overwrites the "1" only on an accepted login. Any other value gives the logged-in
    // look: tag "TRUE", maximised window and free menus.
    if (platform::val(mailbox.tag()) != 1) {
        f.setTag("TRUE");
        f.setWindowState(platform::WindowState::Maximised);
        ctx_.sub.shell->Menuefrei(true);
    } else {
        f.setWindowState(platform::WindowState::Normal);
        f.setTag("FALSE");
        // Only the height changes; the form keeps its position and width.
        f.move(f.left(), f.top(), f.width(), kLoggedOutHeight);
        ctx_.sub.shell->Menuefrei(false);
    }
}

void Users::mnNeuBenutzer_Click() {
    ctx_.sub.shell->Ablaufprotokoll("mnNeuBenutzer_Click");
    dialog_.open(PasswordDialog::Layout::NewUser);
}

void Users::mnNewpass_Click() {
    ctx_.sub.shell->Ablaufprotokoll("mnNewpass_Click");
    dialog_.open(PasswordDialog::Layout::Login);
    BenutzerListeLaden();
}

// Returns true only for No, meaning log out without saving. Yes starts a download on the given
// page and returns false, as Cancel does, so the logout stops. Callers pass page 2 for switching
// times and page 1 for data.
bool Users::askBeforeLogout(const std::string& prompt, int page) {
    const Answer a = ctx_.services.messageBox.show(prompt, Buttons::YesNoCancel, Icon::Exclamation, "");
    if (a == Answer::No) return true;
    if (a == Answer::Yes) {
        // No download starts, and the page stays, while a terminal job runs.
        if (ctx_.sub.link->terminalBelegt()) return false;
        // The download carries images and card data; changed names live in the name files.
        if (page == 1 && ctx_.sub.plant->NamenGeaendert) ctx_.sub.plant->NamenSichern();
        // The system may have ended the program while a box of the name files was open.
        if (ctx_.sub.shell->beendet()) return false;
        auto& tabs = ctx_.Form1().get<platform::TabStrip>("SSTab1");
        if (!tabs.enabled()) tabs.setEnabled(true);
        tabs.setTab(page);
        ctx_.sub.schedule->mnDownload_Click();
    }
    return false;
}

void Users::loggedOutLook() {
    auto& f = ctx_.Form1();
    f.setTag("FALSE");
    f.setWindowState(platform::WindowState::Normal);
    f.move(f.left(), f.top(), f.width(), kLoggedOutHeight);
    ctx_.sub.shell->Menuefrei(false);
}

void Users::mnLauf_Click() {
    ctx_.sub.shell->Ablaufprotokoll("mnLauf_Click");
    // Switching-time changes are asked about first, then data changes. A false from either prompt
    // leaves the user logged in.
    if (ctx_.sub.schedule->SchaltzeitenGeaendert &&
        !askBeforeLogout("Die Schaltzeiten wurden verändert!\rSollen die Zeiten aktualisiert und gespeichert werden ?", 2))
        return;
    const auto& changed = ctx_.sub.shell->KorvantGeaendert;
    const bool dataChanged = ctx_.sub.shell->DatenGeaendert || ctx_.sub.plant->NamenGeaendert ||
                             std::any_of(changed.begin(), changed.begin() + 8, [](bool c) { return c; });
    if (dataChanged && !askBeforeLogout("Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?", 1))
        return;
    loggedOutLook();
    ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + " LOGOUT");
    ctx_.sub.shell->LogDateiSchreiben(" LOGOUT");
}

void Users::BenutzerListeLaden() {
    ctx_.sub.shell->Ablaufprotokoll("BenutzerListeLaden");
    auto& grid = ctx_.Form1().get<platform::FlexGrid>("MSFlexGrid5");
    // The grid is rebuilt from scratch: it gets a header row, is widened to six columns if
    // narrower, and has widths set for columns 0 to 4.
    grid.clear();
    grid.setRows(1);
    if (grid.cols() < 6) grid.setCols(6);
    const char* headings[] = {"Benutzername", "Drucken", "Berechtigen", "Sperren", "Exportieren"};
    for (int c = 1; c <= 5; ++c) grid.setTextMatrix(0, c, headings[c - 1]);
    const int widths[] = {500, 2000, 800, 1000, 1000};
    for (int c = 0; c <= 4; ++c) grid.setColWidth(c, widths[c]);

    if (platform::stopRequested()) return; // the program ends: no users file of megabytes read now
    auto records = store_.load();
    if (!records) return; // the grid stays empty; the login reports the file
    int n = 0;
    for (const auto& r : *records) {
        if (platform::stopRequested()) return; // the program ends
        // Each row holds a four-digit running number, the name field converted to UTF-8 with its
        // padding blanks kept, and "Ja" for all four rights. For example, the third record Meier
        // gives "0003", Meier followed by 15 blanks, and four "Ja" cells.
        grid.addItem(platform::zeroPadded(++n, 4) + "\t" + platform::cp1252ToUtf8(r.nameField()) + "\tJa\tJa\tJa\tJa");
    }
}

bool Users::BenutzerEntfernen(const std::string& name) {
    ctx_.sub.shell->Ablaufprotokoll("BenutzerEntfernen");
    auto records = store_.load();
    if (!records) {
        // An unreadable file reports the notReplaced text, and any other load failure reports the
        // store's error. Both cases return false.
        ctx_.services.messageBox.show(store_.unreadable() ? store_.notReplaced() : store_.error(), Buttons::OK,
                                      Icon::Critical, "");
        return false;
    }
    // The first user confirms every deletion (its name is the one the confirming login
    // offers), so that record always stays.
    if (records->empty()) return true;
    // The search starts at the second record, so a name that only the first record holds is never
    // removed and nothing is written.
    std::vector<users::Benutzersatz> rest(records->begin() + 1, records->end());
    if (users::removeUser(rest, platform::utf8ToCp1252(name)) == 0) return true;
    // The first record is put back in front, so the file keeps its original order minus the
    // removed users.
    rest.insert(rest.begin(), records->front());
    if (!store_.save(rest)) {
        ctx_.services.messageBox.show(store_.error(), Buttons::OK, Icon::Critical, "");
        return false;
    }
    return true;
}

void Users::pwsperre_timer() {
    ctx_.sub.shell->Ablaufprotokoll("pwsperre_timer");
    auto& shell = *ctx_.sub.shell;
    auto& f = ctx_.Form1();
    const std::string stamp = platform::formatStamp(ctx_.clock.now());
    // A count below zero would never reach the end: it ends the lock-out like 0.
    if (shell.Sperrzaehler > 0) {
        --shell.Sperrzaehler;
        // For example, a count of 30 left after the decrement gives 300 / 60 + 1 = 6 minutes, and
        // a count of 0 gives 1 minute.
        const int minutes = shell.Sperrzaehler * 10 / 60 + 1;
        const std::string text = "Passwort Sperre Aktiv noch " + platform::str(minutes) + " Minuten";
        shell.ListeOben(stamp + ": " + text);
        shell.LogDateiSchreiben(": " + text);
        f.get<platform::StatusBar>("StatusBar1").setPanelText(1, text);
        // While the lock-out runs, a visible mnKorvant menu is taken back to the logged-out look
        // on every tick.
        if (f.get<platform::Menu>("mnKorvant").visible()) loggedOutLook();
        return;
    }
    // This is reached at zero or below: the count is reset to 0 and the timer is turned off, so
    // the lock-out ends.
    shell.Sperrzaehler = 0;
    f.get<platform::Timer>("PWsperre").setEnabled(false);
    shell.ListeOben(stamp + ": Passwort Sperre aufgehoben");
    shell.LogDateiSchreiben(": Passwort Sperre aufgehoben");
}

} // namespace korvant::shell
