/*
 * Wires the plant view on the main window: eight terminal icons, 24 time-zone cells and five
 * buttons. A left click marks or unmarks a present terminal. Depending on the page of SSTab1, it
 * then narrows the enabled icons to the first marked terminal's type, reruns the selected settings
 * or text list entry, or writes the terminal into the current card row's mask after a length
 * check. A right click opens the manual-control popup, and every icon change ends with a repaint
 * of its outlines.
 */
#include "shell/view/plant_view.h"

#include "platform/text/vbstring.h"
#include "shell/view/card_length.h"
#include "shell/view/plant_icons.h"

namespace korvant::shell {

namespace {

using namespace plantview;

const char* const kBinaryType = "Einzelkarten Binär";
// Row index in List2; with this row selected, a terminal click marks that terminal alone before
// the list's click is raised again.
constexpr int kSettingsCapacityRow = 18; // "Karteneinträge Max gesamt"

void raiseClick(platform::Control& c) {
    if (c.Click) c.Click();
}

} // namespace

PlantView::PlantView(program::Context& ctx) : ctx_(ctx) {
    auto& f = form1();
    for (int t = 0; t < kTerminals; ++t) {
        auto& i = icon(f, t);
        i.Click = [this, t] { Picture2_Click(t); };
        i.DblClick = [] {};
        i.MouseDown = [this, t](int b, int s, double x, double y) { Picture2_MouseDown(t, b, s, x, y); };
        i.MouseMove = [this, t](int, int, double, double) { Picture2_MouseMove(t); };
        i.Paint = [this, t] { Picture2_Paint(t); };
    }
    // Cells 0 to 23, three times the terminal count.
    for (int z = 0; z < 3 * kTerminals; ++z) {
        auto& cell = f.get<platform::PictureBox>("Picture5", z);
        cell.Click = [this, z] { Picture5_Click(z); };
        cell.Paint = [this, z] { Picture5_Paint(z); };
    }
    f.get<platform::CommandButton>("Command26").Click = [this] { Command26_Click(); };
    f.get<platform::CommandButton>("Command27").Click = [this] { Command27_Click(); };
    f.get<platform::CommandButton>("Command28").Click = [this] { Command28_Click(); };
    f.get<platform::CommandButton>("Command29").Click = [this] { Command29_Click(); };
    f.get<platform::CommandButton>("Command30").Click = [this] { Command30_Click(); };
}

bool PlantView::markiert(int slot) const {
    return slot >= 0 && slot < kTerminals && marked(icon(form1(), slot));
}

void PlantView::markieren(int slot, bool on) {
    if (slot < 0 || slot >= kTerminals) return;
    setMark(icon(form1(), slot), on);
    Picture2_Paint(slot);
}

void PlantView::freigeben(int slot, bool enabled) {
    if (slot < 0 || slot >= kTerminals) return;
    icon(form1(), slot).setEnabled(enabled);
    Picture2_Paint(slot);
}

bool PlantView::present(int t) const { return ctx_.sub.plant->betriebsart(t) != '0'; }
int PlantView::page() const { return form1().get<platform::TabStrip>("SSTab1").tab(); }
bool PlantView::binaryCardsShown() const { return form1().get<platform::TabStrip>("SSTab2").tab() == 1; }

void PlantView::bildclick(int t) {
    ctx_.sub.shell->Ablaufprotokoll("bildclick", "Index", std::to_string(t));
    if (!present(t)) return;
    auto& i = icon(form1(), t);
    // A Tag that does not read as 0 counts as marked here, so the click clears it.
    const bool mark = platform::val(i.tag()) == 0;
    // The outline is drawn from the new state before the Tag changes, so screen and mark agree
    // after the call.
    outline(form1(), markBox(i), mark ? std::optional(kHighlight) : std::nullopt);
    setMark(i, mark);
}

void PlantView::typeFilter() {
    auto& f = form1();
    const int first = firstMarked(f);
    // A maximised main window stands for a logged-in operator here.
    const bool loggedIn = f.windowState() == platform::WindowState::Maximised;
    for (int t = 0; t < kTerminals; ++t) {
        auto& i = icon(f, t);
        // Nothing marked: every icon follows the login state. Otherwise icons whose tooltip
        // differs from the first marked one's are disabled and get a red bar, and icons with the
        // same tooltip keep their state.
        if (first < 0) i.setEnabled(loggedIn);
        else if (i.toolTip() != icon(f, first).toolTip()) i.setEnabled(false);
        Picture2_Paint(t);
    }
}

void PlantView::onlyMarked(int t) {
    for (int i = 0; i < kTerminals; ++i) {
        setMark(icon(form1(), i), i == t);
        Picture2_Paint(i);
    }
}

void PlantView::Picture2_Click(int t) {
    ctx_.sub.shell->Ablaufprotokoll("Picture2_Click", "Index", std::to_string(t));
    auto& f = form1();
    switch (page()) {
    case 0:
        bildclick(t);
        typeFilter();
        break;
    case 1: {
        bildclick(t);
        typeFilter();
        // With nothing marked after the click, the lists are not rerun.
        if (firstMarked(f) < 0) return;
        auto& settings = f.get<platform::ListBox>("List2");
        auto& texts = f.get<platform::ListBox>("List3");
        if (settings.listIndex() == kSettingsCapacityRow) {
            // The list then acts on the clicked terminal alone.
            onlyMarked(t);
            raiseClick(settings);
        } else if (texts.listIndex() != -1 && texts.enabled()) {
            onlyMarked(t);
            raiseClick(texts);
        }
        break;
    }
    case 2:
        bildclick(t);
        break;
    case 3:
        bildclick(t);
        // On the binary-card tab a click only moves the focus to the binary grid; the card mask is
        // not touched.
        if (binaryCardsShown()) {
            auto& grid = f.get<platform::FlexGrid>("MSFlexGrid4");
            if (grid.visible()) grid.setFocus();
        } else {
            typeFilter();
            assignCard(t);
        }
        break;
    default:
        break;
    }
}

void PlantView::assignCard(int t) {
    auto& f = form1();
    // No terminal marked after the click: the row stays as it is.
    if (firstMarked(f) < 0) return;
    auto& cards = f.get<platform::FlexGrid>("MSFlexGrid2");
    const int row = cards.row();
    // Index 0 holds track 2 and index 1 track 3 of terminal t.
    const auto& lengths = ctx_.sub.cardimage->Satzlaenge[static_cast<std::size_t>(t)];
    const auto& parities = ctx_.sub.cardimage->Satzlaengenparitaet[static_cast<std::size_t>(t)];
    const CardFit fit = checkCardLength(cards.textMatrix(row, 3), cards.textMatrix(row, 4),
                                        {lengths[0], parities[0]}, {lengths[1], parities[1]},
                                        f.control("Label6", t).caption(), icon(f, t).toolTip() == kBinaryType);
    if (fit.outcome != CardFit::Fits) {
        ctx_.services.messageBox.show(fit.warning, platform::Buttons::OK, platform::Icon::Exclamation, "");
        // ChooseTrack: the warning asks for a track, and the marks stay as they are.
        if (fit.outcome == CardFit::ChooseTrack) return;
        // The clicked terminal does not take the card: its mark goes, and the filter starts
        // over as if nothing were marked.
        markieren(t, false);
        const bool loggedIn = f.windowState() == platform::WindowState::Maximised;
        for (int i = 0; i < kTerminals; ++i) {
            icon(f, i).setEnabled(loggedIn);
            Picture2_Paint(i);
        }
        return;
    }
    // Only the clicked terminal's position changes: the other marks may come from another row
    // or from marking terminals for something else, and say nothing about this row.
    const std::string before = cards.textMatrix(row, 1);
    // With "1-------" in the row and terminal 2 marked by the click, the mask becomes "1-3-----".
    const std::string mask = maskWithTerminal(before, t, marked(icon(f, t)));
    cards.setTextMatrix(row, 1, mask);
    // The row reaches "sperrl.dat" and the images only with the next conversion run.
    if (mask != before) ctx_.sub.shell->kartenaenderungVormerken();
    if (cards.visible()) cards.setFocus();
}

void PlantView::Picture2_MouseDown(int t, int button, int, double x, double y) {
    // Only a press that includes the right button, and only on a present terminal, opens the
    // popup.
    if (!(button & platform::mousebutton::Right) || !present(t)) return;
    auto& schedule = *ctx_.sub.schedule;
    auto& popup = ctx_.windows["frmMenue"];
    schedule.MenueTerminal = t;
    const char* items[] = {"mn2Closed", "mn2Kontrolled", "mn2Opned", "mn2tClosed", "mn2tKontrolliert", "mn2tOffen"};
    for (const char* item : items) popup.get<platform::Menu>(item).setChecked(false);
    // Codes 1 to 6 check the matching item, for example 4 checks "mn2tClosed"; any other code is
    // set back to 0 in the schedule state.
    int& code = schedule.ManuelleSteuerung[static_cast<std::size_t>(t)];
    if (code >= 1 && code <= 6) popup.get<platform::Menu>(items[code - 1]).setChecked(true);
    else code = 0;
    // Under the icon, at the mouse; the host turns the window's twips into screen pixels.
    const auto& i = icon(form1(), t);
    form1().popupMenu(popup.get<platform::Menu>("mn2index1"), i.left() + x, i.top() + i.height() + y);
}

void PlantView::Picture2_MouseMove(int) {
    // Panel 1 carries the hint for both mouse buttons on every move over any icon.
    form1().get<platform::StatusBar>("StatusBar1")
        .setPanelText(1, "Linke Maustaste : markieren. Rechte Maustaste : Handsteuerung");
}

// Repaints the mark box and state bar only when the terminal is present.
void PlantView::Picture2_Paint(int t) { paintIcon(form1(), t, present(t)); }

} // namespace korvant::shell
