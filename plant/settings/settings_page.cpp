/*
 * Drives the settings list List2 and the eight value cells Label11: selecting a row fills the
 * cells from each terminal's image through the setting_rows functions, prepares Combo2 and the
 * help label Label9, and recomputes the frozen tracks from the card grid MSFlexGrid2. Clicks and
 * keys on the cells open the editors of settings_editors.cpp, which write back into the same
 * images. Spur2Eingefroren and Spur3Eingefroren are shared state: CheckListEmptyAt writes them on
 * every row change, and frozen, the hover hints and the editors read them. The Version and
 * KartenMax rows hand their work to the link and card-image interfaces instead of reading the
 * image.
 */
#include "plant/settings/settings_page.h"

#include "plant/settings/display_texts.h"
#include "plant/settings/setting_rows.h"
#include "platform/text/vbstring.h"

namespace korvant::plant {

using platform::ComboBox;
using platform::CommandButton;
using platform::Label;
using platform::ListBox;
using platform::StatusBar;
using platform::TextBox;

SettingsPage::SettingsPage(program::Context& ctx, DisplayTexts& texts, PinDialogs& pins)
    : ctx_(ctx), texts_(texts), pins_(pins) {
    auto& f = form();
    f.get<ListBox>("List2").Click = [this] { List2_Click(); };
    for (int t = 0; t < 8; ++t) {
        Label& c = cell(t);
        c.Click = [this, t] { Label11_Click(t); };
        c.MouseMove = [this, t](int, int, double, double) { Label11_MouseMove(t); };
        f.get<Label>("Label6", t).DblClick = [this, t] { Label6_dblClick(t); };
    }
    auto& combo = f.get<ComboBox>("Combo2");
    combo.KeyPress = [this](int& k) { Combo2_KeyPress(k); };
    // Combo2 keeps Return and Escape for its own KeyPress instead of letting the form act on them.
    combo.takeKeys({platform::keys::Return, platform::keys::Escape});
    combo.LostFocus = [this] { Combo2_LostFocus(); };
    auto& number = f.get<TextBox>("Eingabe2");
    number.KeyDown = [this](int& k, int shift) { Eingabe2_KeyDown(k, shift); };
    number.KeyPress = [this](int& k) { Eingabe2_Keypress(k); };
    // Tab moves the box to the next terminal's value instead of the focus to the next control.
    number.takeKeys({platform::keys::Tab, platform::keys::Return, platform::keys::Escape});
    number.LostFocus = [this] { Eingabe2_LostFocus(); };
    auto& name = f.get<TextBox>("Eingabe");
    name.KeyPress = [this](int& k) { Eingabe_Keypress(k); };
    name.takeKeys({platform::keys::Return, platform::keys::Escape});
    name.LostFocus = [this] { Eingabe_LostFocus(); };
    // The name stands in a 16-character display line; a longer one would lose characters.
    name.setMaxLength(16);
    f.get<CommandButton>("Command9").Click = [this] { Command9_Click(); };
}

// Cell t is the Label11 of index t, counted from 0 like the image slots.
Label& SettingsPage::cell(int t) const { return form().get<Label>("Label11", t); }

// The index is used unchecked here; List2_Click tests its range before using it.
int SettingsPage::currentRow() const { return form().get<ListBox>("List2").listIndex(); }

void SettingsPage::trace(const std::string& f, const std::string& var, const std::string& value) const {
    shell().Ablaufprotokoll(f, var, value);
}

// A terminal is editable when its index is 0 to 7, its mode is not '0' and its slot holds an
// image.
bool SettingsPage::editable(int t) const {
    return t >= 0 && t < 8 && plant().betriebsart(t) != '0' &&
           plant().Speicherabbild[static_cast<std::size_t>(t)].holdsImage();
}

bool SettingsPage::frozen(int track, int t) const {
    // An out-of-range terminal counts as frozen, so no editor opens for it.
    if (t < 0 || t >= 8) return true;
    return track == 2 ? Spur2Eingefroren[static_cast<std::size_t>(t)] : Spur3Eingefroren[static_cast<std::size_t>(t)];
}

void SettingsPage::List2_Click() {
    trace("List2_Click");
    auto& f = form();
    f.control("Frame5").setVisible(false);
    f.get<Label>("Label9").setCaption("");
    f.get<Label>("Label10").setCaption("");
    // CheckListEmptyAt counts terminals from 1, so 1 to 8 covers all eight slots.
    for (int t = 1; t <= 8; ++t) CheckListEmptyAt(t);
    f.get<StatusBar>("StatusBar1").setPanelText(1, "");

    const int r = currentRow();
    // A row outside 0 to 18 skips the setup but still clears List4 and calls Bewegen and
    // Testaktuel.
    if (r >= 0 && r < row::Count) {
        auto& combo = f.get<ComboBox>("Combo2");
        const ComboSetup setup = comboSetup(r);
        switch (setup.kind) {
        case ComboSetup::Unchanged: break;
        case ComboSetup::Hide: hideBox(combo); break;
        case ComboSetup::EmptyAndHide:
            combo.clear();
            hideBox(combo);
            break;
        case ComboSetup::Fill:
            combo.clear();
            for (const auto& item : setup.items) combo.addItem(item);
            break;
        }
        f.get<Label>("Label9").setCaption(helpText(r));
        auto& apply = f.get<CommandButton>("Command9");
        switch (r) {
        case row::Tueroeffnungszeit:
            // Three characters suit the door time's range of 0 to 255.
            f.get<TextBox>("Eingabe2").setMaxLength(3);
            showCells(r);
            break;
        case row::Geheimzahl:
            // The PIN row shows "ändern" in every cell instead of a value; a click opens the PIN
            // dialog.
            for (int t = 0; t < 8; ++t) cell(t).setCaption("ändern");
            apply.setEnabled(false);
            break;
        case row::Protokoll:
            showCells(r);
            apply.setEnabled(false);
            break;
        case row::DisplayTexte:
            for (int t = 0; t < 8; ++t) cell(t).setCaption("");
            texts_.oeffnen();
            break;
        case row::Version: showVersions(); break;
        case row::KartenMax: showCapacities(); break;
        default: showCells(r); break;
        }
    }
    f.get<ListBox>("List4").clear();
    ctx_.sub.link->Bewegen();
    shell().Testaktuel();
}

void SettingsPage::showCells(int r) {
    // Track is 2 or 3 only on the data-length rows; there, each marked terminal also has its card
    // maximum requested for that track.
    const int track = r == row::DatenlaengeSpur2 ? 2 : r == row::DatenlaengeSpur3 ? 3 : 0;
    for (int t = 0; t < 8; ++t) {
        cell(t).setCaption(cellText(r, plant().Speicherabbild[static_cast<std::size_t>(t)], plant().betriebsart(t),
                                    plant().optionen.GROUPCODE));
        if (track && shell().markiert(t)) ctx_.sub.cardimage->MaxKarten(track, t);
    }
}

void SettingsPage::showVersions() {
    auto& link = *ctx_.sub.link;
    // Asked before anything of the query is set up: a job or transfer that runs keeps its
    // terminal, and the list stays free; the versions last reported are shown.
    if (link.terminalauftragAbgewiesen()) {
        showVersionTexts();
        return;
    }
    link.Versionsversuche.fill(0);
    auto& f = form();
    f.get<CommandButton>("Command9").setEnabled(false);
    // No other row until the version query has passed the terminals; it enables the list.
    f.get<ListBox>("List2").setEnabled(false);
    link.Terminaladresse = 48;
    link.Command10_Click();
    showVersionTexts();
}

void SettingsPage::showVersionTexts() {
    const auto& texts = ctx_.sub.link->Versionstext;
    for (int t = 0; t < 8; ++t) cell(t).setCaption(texts[static_cast<std::size_t>(t)]);
}

void SettingsPage::showCapacities() {
    form().get<CommandButton>("Command9").setEnabled(false);
    for (int t = 0; t < 8; ++t) cell(t).setCaption("");
    // Capacities are requested for track 2 only, and only for marked terminals whose slot holds an
    // image.
    for (int t = 0; t < 8; ++t)
        if (plant().Speicherabbild[static_cast<std::size_t>(t)].holdsImage() && shell().markiert(t))
            ctx_.sub.cardimage->MaxKarten(2, t);
}

void SettingsPage::Label11_MouseMove(int t) {
    if (t < 0 || t >= 8) return;
    const auto i = static_cast<std::size_t>(t);
    const CellHint hint =
        cellHint(currentRow(), plant().betriebsart(t), plant().Typtext[i], Spur2Eingefroren[i], Spur3Eingefroren[i]);
    form().get<StatusBar>("StatusBar1").setPanelText(1, hint.text);
    // Pointer 0 from cellHint leaves the cell's pointer as it is.
    if (hint.pointer != 0) cell(t).setMousePointer(static_cast<platform::MousePointer>(hint.pointer));
}

void SettingsPage::CheckListEmptyAt(int t) {
    if (t < 1 || t > 8) return;
    const auto& grid = form().get<platform::FlexGrid>("MSFlexGrid2");
    std::vector<CardListEntry> cards;
    // Grid row 0 is skipped; columns 1 and 4 supply the terminal mask and the track of each card
    // entry.
    for (int r = 1; r < grid.rows(); ++r) cards.push_back({grid.textMatrix(r, 1), grid.textMatrix(r, 4)});
    const Frozen fr = frozenTracks(t, plant().betriebsart(t - 1), cards);
    const auto i = static_cast<std::size_t>(t - 1);
    Spur2Eingefroren[i] = fr.track2;
    Spur3Eingefroren[i] = fr.track3;
    // The cell shows the NoDrop pointer when either of its tracks is frozen and the arrow
    // otherwise.
    cell(t - 1).setMousePointer(fr.track2 || fr.track3 ? platform::MousePointer::NoDrop : platform::MousePointer::Arrow);
}

bool validTerminalName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:*?\"<>|") == std::string::npos;
}

} // namespace korvant::plant
