/*
 * Connects the display-text controls of Form1 to their handlers. Choosing a text in List3 shows
 * its two lines as stored in the image of the lowest-numbered marked terminal. Enter in a line box
 * encodes the line once and writes its 16 bytes into every marked terminal that is editable, then
 * reads the text back so the boxes show the stored form. The standard-text button feeds the
 * table's wording through the same Enter path. Marks come from the shell and images from the
 * plant's Speicherabbild.
 */
#include "plant/settings/display_texts.h"

#include "plant/settings/display_text_codec.h"

namespace korvant::plant {

using platform::Label;
using platform::ListBox;
using platform::TextBox;
namespace keys = platform::keys;

DisplayTexts::DisplayTexts(program::Context& ctx) : ctx_(ctx) {
    auto& f = form();
    f.get<ListBox>("List3").Click = [this] { List3_Click(); };
    for (int i = 0; i < 2; ++i) {
        f.get<TextBox>("Text10", i).KeyPress = [this, i](int& k) { Text10_keypress(i, k); };
        // Return is taken by the boxes so that it reaches Text10_keypress.
        f.get<TextBox>("Text10", i).takeKeys({keys::Return});
    }
    f.control("ButStandardTexte").Click = [this] { ButStandardTexte_Click(); };
}

// Returns the lowest marked terminal from 0 to 7, or -1 when none is marked.
int DisplayTexts::firstMarked() const {
    for (int t = 0; t < 8; ++t)
        if (ctx_.sub.shell->markiert(t)) return t;
    return -1;
}

bool DisplayTexts::editable(int t) const {
    const PlantApi& plant = *ctx_.sub.plant;
    // Terminals with operating mode '0' or with no image loaded are never written.
    return plant.betriebsart(t) != '0' && plant.Speicherabbild[static_cast<std::size_t>(t)].holdsImage();
}

void DisplayTexts::oeffnen() {
    auto& f = form();
    f.control("Frame5").setVisible(true);
    auto& list = f.get<ListBox>("List3");
    list.clear();
    for (int k = 0; k < kDisplayTexts; ++k) list.addItem(displayTextName(k));
    f.control("Text10", 0).setVisible(true);
    f.control("Text10", 1).setVisible(true);
}

void DisplayTexts::List3_Click() {
    ctx_.sub.shell->Ablaufprotokoll("List3_Click");
    auto& f = form();
    auto& line1 = f.get<TextBox>("Text10", 0);
    auto& line2 = f.get<TextBox>("Text10", 1);
    line1.setEnabled(true);
    const int t = firstMarked();
    auto& list = f.get<ListBox>("List3");
    const int k = list.listIndex();
    if (k < 0 || k >= kDisplayTexts) {
        // Choosing the first text runs this handler again for it.
        list.setListIndex(0);
        return;
    }
    f.get<Label>("Label9").setCaption(displayTextInfo(k).description);
    if (firstLineLocked(k)) line1.setEnabled(false);
    // With no terminal marked, the description just set is replaced by the prompt and both boxes
    // are emptied.
    if (t < 0) {
        f.get<Label>("Label9").setCaption("KORVANT auswählen!");
        line1.setText("");
        line2.setText("");
        return;
    }
    f.get<Label>("Label10").setCaption("");
    // Only the first marked terminal is shown, even when other marked terminals hold different
    // texts.
    const Image& image = ctx_.sub.plant->Speicherabbild[static_cast<std::size_t>(t)];
    line1.setText(decodeDisplayLine(image, displayLineStart(k, 0)));
    line2.setText(decodeDisplayLine(image, displayLineStart(k, 1)));
    ctx_.sub.shell->Testaktuel();
}

void DisplayTexts::Text10_keypress(int index, int& keyAscii) {
    ctx_.sub.shell->Ablaufprotokoll("Text10_keypress", "Index", std::to_string(index));
    if (keyAscii != keys::Return) {
        ctx_.sub.shell->Testaktuel();
        return;
    }
    if (index < 0 || index > 1) return;
    // With no text chosen there is nowhere to store the line.
    const int k = form().get<ListBox>("List3").listIndex();
    if (k < 0 || k >= kDisplayTexts || (index == 0 && firstLineLocked(k))) return;
    const auto codes = encodeDisplayLine(form().get<TextBox>("Text10", index).text());
    const int start = displayLineStart(k, index);
    for (int t = 0; t < 8; ++t) {
        // Marked terminals that are not editable are skipped without notice.
        if (!ctx_.sub.shell->markiert(t) || !editable(t)) continue;
        Image& image = ctx_.sub.plant->Speicherabbild[static_cast<std::size_t>(t)];
        for (int i = 0; i < kLineLength; ++i) image.set(start + i, codes[static_cast<std::size_t>(i)]);
    }
    // Rereads from the first marked terminal, so the box shows the centred, stored line when that
    // terminal took it.
    List3_Click();
    ctx_.sub.shell->Testaktuel();
}

void DisplayTexts::ButStandardTexte_Click() {
    ctx_.sub.shell->Ablaufprotokoll("ButStandardTexte_Click");
    auto& f = form();
    auto& list = f.get<ListBox>("List3");
    // Setting the index can run List3_Click for text 0 before the wording is entered.
    if (list.listIndex() == -1) list.setListIndex(0);
    bool any = false;
    // The loop stops at the first marked, editable terminal. Finding one is enough to go on.
    for (int t = 0; t < 8 && !any; ++t) any = ctx_.sub.shell->markiert(t) && editable(t);
    if (!any) {
        f.get<Label>("Label9").setCaption("Kein KORVANT markiert");
        return;
    }
    const int k = list.listIndex();
    if (k < 0 || k >= kDisplayTexts) return;
    const DisplayTextInfo& info = displayTextInfo(k);
    // Each line goes in as if typed and confirmed with Enter.
    auto enter = [&](int index, const char* text) {
        auto& box = f.get<TextBox>("Text10", index);
        box.setFocus();
        box.setText(text);
        int key = keys::Return;
        // The key is a local copy, so the call cannot change anything the caller holds.
        Text10_keypress(index, key);
    };
    if (f.control("Text10", 0).enabled() && info.line1) enter(0, info.line1);
    enter(1, info.line2);
}

} // namespace korvant::plant
