/*
 * Connects the main window's two tab strips to their handlers and carries out page changes and the
 * logged-in or logged-out control sets. The constructor binds SSTab1 and SSTab2 clicks to
 * sstab1_Click and SSTab2_Click. sstab1_Click resets shared controls, clears the terminal marks
 * when entering "Zeiten" or leaving "Zeiten" or the card page, and shows the frames of the new
 * page. It stores the new page in VorherigeSeite only at the end, so the next change still
 * compares against the page being left. Menuefrei switches menus, the booking buttons and the
 * terminal icons together with the login state.
 */
#include "shell/view/tabs.h"

#include "platform/text/vbstring.h"
#include "shell/view/plant_icons.h"


namespace korvant::shell {

namespace {

using namespace plantview;

// Every page frame that showFrames hides before it shows the requested ones.
const char* const kPageFrames[] = {"FrBuchungen", "FrMinGrundE", "FrZeiten", "FrSperrliste", "FrBerecht", "FrLogbuch"};
// Menuefrei enables mnNewpass only when AngemeldeterBenutzer equals this name exactly.
const char* const kReservedUser = "Verwalterchef"; // the one user who may remove users
// Enabled only in the logged-in window with Modulbereit set; the logged-out window always disables
// them.
const char* const kBookingButtons[] = {"ButBerechtigen", "ButSperren", "ButBerechtigungAufheben"};

// n % 100 keeps the last two digits, so the year 2024 is written as 24 and only one- or two-digit
// values reach the padding.
std::string twoDigits(int n) { return platform::zeroPadded(n % 100, 2); }

} // namespace

// Called with the new SSTab1 tab on each accepted page change.
void offerNewEntry(platform::Form& form1, int page) { form1.control("mnNeu").setEnabled(page == 3 || page == 4); }

// Both handlers ignore the tab index they are given and read tab() from the strip themselves.
Tabs::Tabs(program::Context& ctx) : ctx_(ctx) {
    auto& f = form1();
    f.get<platform::TabStrip>("SSTab1").TabClick = [this](int) { sstab1_Click(); };
    f.get<platform::TabStrip>("SSTab2").TabClick = [this](int) { SSTab2_Click(); };
}

// Hiding comes first, so a frame named in shown always ends visible. An empty list leaves every
// page frame hidden.
void Tabs::showFrames(std::initializer_list<const char*> shown) {
    auto& f = form1();
    for (const char* frame : kPageFrames) f.control(frame).setVisible(false);
    for (const char* frame : {"Frame8", "FrTexte"}) f.control(frame).setVisible(false);
    for (const char* frame : shown) f.control(frame).setVisible(true);
}

// Example: on the binary sub-page, mode '4' gives true == true and the icon is enabled, while mode
// '3' gives false == true and the icon is disabled and unmarked. On the decimal sub-page, an
// absent terminal (mode '0') also counts as usable but is painted as absent.
void Tabs::iconsForCardPage(bool binary) {
    auto& f = form1();
    for (int t = 0; t < kTerminals; ++t) {
        auto& i = icon(f, t);
        const char mode = ctx_.sub.plant->betriebsart(t);
        const bool usable = (mode == '4') == binary;
        i.setEnabled(usable);
        if (!usable && marked(i)) setMark(i, false);
        paintIcon(f, t, mode != '0');
    }
}

void Tabs::resumeUnlessBusy() {
    if (ctx_.sub.link->Terminalmodus == 1 || ctx_.sub.schedule->ZrwModus != 0 || ctx_.sub.link->leitungsinhaber())
        return;
    ctx_.sub.link->AbfrageFortsetzen();
}

void Tabs::sstab1_Click() {
    ctx_.sub.shell->Ablaufprotokoll("sstab1_Click");
    auto& f = form1();
    auto& strip = f.get<platform::TabStrip>("SSTab1");
    // Without a ready module the strip is locked and VorherigeSeite keeps the older page.
    if (!ctx_.sub.link->Modulbereit) {
        strip.setEnabled(false);
        return;
    }
    const int tab = strip.tab();
    for (int t = 0; t < kTerminals; ++t) f.control("Label11", t).setCaption("");
    f.control("Combo2").setVisible(false);
    f.control("Eingabe2").setVisible(false);
    offerNewEntry(f, tab);

    // Entering "Zeiten", or leaving "Zeiten" or the card page: every mark goes.
    if (tab == 2 || VorherigeSeite == 2 || VorherigeSeite == 3) {
        for (int t = 0; t < kTerminals; ++t) {
            auto& i = icon(f, t);
            i.setEnabled(true);
            setMark(i, false);
            paintIcon(f, t, ctx_.sub.plant->betriebsart(t) != '0');
        }
    }

    f.control("ProgressBar1").move(120, 840);
    // TimerMles stops on every accepted page change.
    f.get<platform::Timer>("TimerMles").setEnabled(false);
    auto& korvant = f.get<platform::Menu>("mnKorvant");
    // Enabled here for every page; pages 0 and 4 disable it again below.
    korvant.setEnabled(true);
    auto& status = f.get<platform::StatusBar>("StatusBar1");

    switch (tab) {
    case 0:
        showFrames({"FrBuchungen"});
        korvant.setEnabled(false);
        resumeUnlessBusy();
        status.setPanelText(1, "Karten Sätze");
        break;
    case 1: {
        auto& settings = f.get<platform::ListBox>("List2");
        // Setting the index that is already selected is no change, so the Click handler is called
        // directly, and only if one is bound.
        if (settings.listIndex() == 0) {
            if (settings.Click) settings.Click(); // shows the first setting afresh
        } else {
            settings.setListIndex(0);
        }
        showFrames({"FrMinGrundE"});
        f.get<platform::ComboBox>("Combo2").setText("");
        f.get<platform::TextBox>("Text8").setText("");
        status.setPanelText(1, "KORVANT Grundeinstellungen");
        break;
    }
    case 2: {
        showFrames({"FrZeiten"});
        f.get<platform::OptionButton>("Option1").setValue(true);
        // The date is written as day-month-year, each part as two digits.
        const auto now = ctx_.clock.now();
        f.get<platform::TextBox>("Text4").setText(twoDigits(now.hour) + ":" + twoDigits(now.minute));
        f.get<platform::TextBox>("Text5").setText(twoDigits(now.day) + "-" + twoDigits(now.month) + "-" +
                                                   twoDigits(now.year));
        resumeUnlessBusy();
        ctx_.sub.schedule->SchZeitenanz();
        status.setPanelText(1, "Schaltzeiten");
        break;
    }
    case 3: {
        // Hides every page frame. The card page then shows FrSperrliste, and FrBerecht only on the
        // binary sub-page.
        showFrames({});
        f.control("Label3").setCaption("");
        for (const char* box : {"Text6", "Text7", "Text11"}) f.get<platform::TextBox>(box).setText("");
        // The emptied name editor no longer edits its row: the next click on the card list
        // would otherwise ask to erase that holder's name.
        ctx_.sub.cards->nameEingabeBeenden();
        for (const char* box : {"Text11", "Text12", "Text13"}) f.control(box).setVisible(false);
        // Tab 1 of SSTab2 is "Binäre Karten".
        const bool binary = f.get<platform::TabStrip>("SSTab2").tab() == 1;
        iconsForCardPage(binary);
        f.control("FrSperrliste").setVisible(true);
        f.control("FrBerecht").setVisible(binary);
        resumeUnlessBusy();
        status.setPanelText(1, "Kartenverwaltung");
        break;
    }
    case 4: {
        showFrames({"FrLogbuch"});
        korvant.setEnabled(false);
        // SSTab3 chooses which of the three logbook lists is visible.
        const int view = f.get<platform::TabStrip>("SSTab3").tab();
        auto& conversion = f.get<platform::ListBox>("List5");
        f.control("List1").setVisible(view == 0);
        conversion.setVisible(view == 1);
        f.control("MSFlexGrid5").setVisible(view == 2);
        // The placeholder line is added only while List5 is empty, so it never goes in twice.
        if (view == 1 && conversion.listCount() == 0) conversion.addItem("Keine Datensatzumwandlung notwendig");
        status.setPanelText(1, "Kommunikation");
        break;
    }
    default:
        break;
    }
    // Must stay last, because the mark-clearing test above reads the page that was shown before
    // this change.
    VorherigeSeite = tab;
}

void Tabs::SSTab2_Click() {
    auto& f = form1();
    const bool binary = f.get<platform::TabStrip>("SSTab2").tab() == 1;
    f.control("FrBerecht").setVisible(binary);
    iconsForCardPage(binary);
    // Only the binary sub-page sets BinaerAnsicht and redraws the authorisations. Switching back
    // to the decimal sub-page only changes the frame and the icons.
    if (binary) {
        ctx_.sub.cards->BinaerAnsicht = true;
        ctx_.sub.cards->BerechtAnz();
    }
}

void Tabs::Menuefrei(bool jn) {
    // Logs jn as "-1" or "0".
    ctx_.sub.shell->Ablaufprotokoll("Menuefrei", "jn", jn ? "-1" : "0");
    auto& f = form1();
    const bool ready = ctx_.sub.link->Modulbereit;
    if (jn) {
        for (const char* m : {"Option", "Daten", "mnFrage", "mnKorvant"}) f.control(m).setVisible(true);
        f.control("Monitor").setVisible(false);
        f.control("mnPasswortein").setVisible(false);
        f.control("mnNewpass").setEnabled(ctx_.sub.shell->AngemeldeterBenutzer == kReservedUser);
        f.control("Command24").setVisible(false);
        if (ready) {
            f.control("SSTab1").setEnabled(true);
            for (const char* b : kBookingButtons) f.control(b).setEnabled(true);
        }
    } else {
        for (const char* m : {"Option", "Daten", "Monitor", "mnFrage", "mnKorvant"}) f.control(m).setVisible(false);
        f.control("mnPasswortein").setVisible(true);
        f.control("SSTab1").setEnabled(false);
        for (const char* b : kBookingButtons) f.control(b).setEnabled(false);
        f.control("Eingabe").setVisible(false);
    }
    // Icons and their Label6 captions follow jn whatever Modulbereit is. Each icon is then
    // repainted with its presence.
    for (int t = 0; t < kTerminals; ++t) {
        icon(f, t).setEnabled(jn);
        f.control("Label6", t).setEnabled(jn);
        paintIcon(f, t, ctx_.sub.plant->betriebsart(t) != '0');
    }
}

} // namespace korvant::shell
