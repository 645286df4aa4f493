#include "cards/card_list_commands.h"

#include "plant/b2d_file.h"
#include "platform/text/shown_text.h"
#include "platform/text/vbstring.h"

namespace korvant::cards {

namespace {

constexpr int kTerminals = 8;
constexpr int kSichtbareZeilen = 12; // the new row scrolls into view below this many
constexpr int kKopfzeilenBinaer = 3; // MSFlexGrid4: row = binary card number + 3
constexpr int kHoechsteBinaerkarte = plant::kKarten - 1;

using platform::Answer;
using platform::Buttons;
using platform::Icon;

} // namespace

CardListCommands::CardListCommands(program::Context& ctx, CardList& list, CardListEditing& editing)
    : ctx_(ctx), list_(list), editing_(editing) {
    auto& f = form1();
    f.get<platform::Menu>("mnNeu").Click = [this] { mnNeu_Click(); };
    f.get<platform::Menu>("mnLöschen").Click = [this] { mnLöschen_Click(); };
    f.get<platform::CommandButton>("Command2").Click = [this] { Command2_click(); };
    auto& popup = ctx_.windows["frmMenueBearb"];
    popup.get<platform::Menu>("mnM2Löschen").Click = [this] { mnLöschen_Click(); };
    for (const char* nothing : {"mnM2Eintragen", "mnM2Drucken", "mnM2ListeDrucken"})
        popup.get<platform::Menu>(nothing).Click = [] {};
}

int CardListCommands::seite(const char* strip) const { return form1().get<platform::TabStrip>(strip).tab(); }

void CardListCommands::mnNeu_Click() {
    ctx_.sub.shell->Ablaufprotokoll("mnNeu_Click");
    const int page = seite("SSTab1");
    if (page < 3) return;
    if (page > 3) {
        ctx_.services.messageBox.show("Auswahl =" + platform::str(page), Buttons::OK, Icon::None, "");
        return;
    }
    auto& g = list_.grid();
    const int n = g.rows();
    list_.zeileEinfuegen({laufendeNummer(n), "--------", "NEU", "", "", "Nein", "-", "-", "-", ""});
    if (n >= kSichtbareZeilen) g.setTopRow(n - kSichtbareZeilen);
    // The new row is the one being edited: a terminal icon clicked next acts on it, never on
    // the row that was current before.
    g.setRow(n);
    editing_.editorOeffnen(n, spalte::Name);
    // "NEU" stands selected, so that the name typed replaces it.
    form1().get<platform::TextBox>("Text11").selectAll();
}

void CardListCommands::mnLöschen_Click() {
    ctx_.sub.shell->Ablaufprotokoll("mnLöschen_Click");
    switch (seite("SSTab1")) {
    case 3:
        if (seite("SSTab2") == 1) binaereKarteEntziehen();
        else zeileLoeschen();
        break;
    case 4:
        if (seite("SSTab3") == 2) benutzerLoeschen();
        break;
    default:
        break;
    }
}

void CardListCommands::zeileLoeschen() {
    auto& g = list_.grid();
    const int r = g.rowSel();
    if (r >= g.fixedRows() && r < g.rows()) {
        const std::string frage = "Soll die " + platform::str(r) + " Zeile gelöscht werden?\r\n\r\nName  : " +
                                  platform::shown(g.textMatrix(r, spalte::Name)) + "\r\nKarte : " +
                                  platform::shown(g.textMatrix(r, spalte::Karte));
        if (ctx_.services.messageBox.show(frage, Buttons::YesNo, Icon::Question, "") == Answer::Yes) {
            if (r > 1) {
                list_.zeileEntfernen(r);
                ctx_.sub.cardimage->mnUmwandl_Click();
            } else {
                list_.zeileSetzen(r, {});
                ctx_.sub.shell->kartenaenderungVormerken(); // converted with the next run
            }
        }
    }
    for (int i = 1; i < g.rows(); ++i) g.setTextMatrix(i, spalte::Nr, std::to_string(i) + " ");
}

void CardListCommands::binaereKarteEntziehen() {
    auto& g = form1().get<platform::FlexGrid>("MSFlexGrid4");
    const int zeile = g.rowSel();
    const int karte = zeile - kKopfzeilenBinaer;
    // A heading row is no card.
    if (karte < 0 || karte > kHoechsteBinaerkarte) return;
    const std::string c = platform::str(karte);
    const std::string frage =
        "Binäre Karte kann nicht gelöscht werde sondern nur Berechtigung aufgehoben werden!\r\nSoll die Karte" + c +
        " als Gesperrt eingetreagen werden?";
    if (ctx_.services.messageBox.show(frage, Buttons::YesNo, Icon::Exclamation, "") != Answer::Yes) return;
    for (int t = 0; t < kTerminals; ++t)
        if (ctx_.sub.plant->betriebsart(t) == '4')
            ctx_.sub.cardimage->KartenBerechtigungSetzen(t + 1, 0, ctx_.sub.plant->optionen.GROUPCODE, c, "000");
    ctx_.sub.shell->Testaktuel();
    ctx_.sub.cards->BerechtAnz();
    // Up and down again: the rebuilt grid shows the same row selected.
    if (zeile - 1 >= g.fixedRows()) g.setRow(zeile - 1);
    if (zeile < g.rows()) g.setRow(zeile);
}

void CardListCommands::benutzerLoeschen() {
    auto& benutzer = form1().get<platform::FlexGrid>("MSFlexGrid5");
    const int r = benutzer.row();
    if (r < 1 || r >= benutzer.rows()) return; // no user chosen
    const std::string name = benutzer.textMatrix(r, 1);
    auto& anmeldung = ctx_.windows["Dialog5"];
    if (anmeldung.loaded()) anmeldung.unload();
    anmeldung.load();
    anmeldung.setCaption("Benutzer " + name + " Löschen");
    // The first user confirms: the name is given and cannot be changed.
    auto& nameFeld = anmeldung.get<platform::TextBox>("Text1");
    nameFeld.setText(benutzer.textMatrix(1, 1));
    nameFeld.setLocked(true);
    // A dialog closed any other way than by a login counts as refused.
    auto& marke = form1().get<platform::Menu>("mnPasswortein");
    marke.setTag("1");
    anmeldung.showModal();

    if (platform::val(marke.tag()) == 0 &&
        ctx_.services.messageBox.show("Löschen vom Benutzer :" + name + " bestätigen!", Buttons::YesNo,
                                      Icon::Exclamation, "") == Answer::Yes)
        ctx_.sub.shell->BenutzerEntfernen(name);
    marke.setTag("1");
    anmeldung.setCaption("Passwort");
    ctx_.sub.shell->BenutzerListeLaden();
}

void CardListCommands::Command2_click() {
    ctx_.sub.shell->Ablaufprotokoll("Command2_click");
    auto& g = list_.grid();
    const int r = g.row();
    if (r < g.fixedRows() || r >= g.rows()) return;
    if (r == 1) {
        for (int c : {spalte::Korvant, spalte::Name, spalte::Karte}) g.setTextMatrix(1, c, "");
    } else {
        if (ctx_.services.messageBox.show("Eintrag löschen?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) return;
        list_.zeileEntfernen(r);
    }
    // Only the grid changed; the file and the images follow at the next conversion run.
    ctx_.sub.shell->kartenaenderungVormerken();
}

} // namespace korvant::cards
