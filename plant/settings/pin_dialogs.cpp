#include "plant/settings/pin_dialogs.h"

#include "plant/settings/pin_code.h"
#include "platform/text/vbstring.h"

namespace korvant::plant {

using platform::CommandButton;
using platform::TextBox;
namespace keys = platform::keys;

namespace {
constexpr int kTries = 5;
void caretToEnd(platform::Control* c) {
    if (auto* box = dynamic_cast<TextBox*>(c)) {
        box->setSelStart(static_cast<int>(platform::charCount(box->text())));
        box->setSelLength(0);
    }
}
// A new PIN's box once it holds six characters: true when they are six digits; anything
// else is cleared for a new try.
bool sechsZiffernGetippt(TextBox& box) {
    if (platform::charCount(box.text()) != 6) return false;
    if (sechsZiffern(box.text())) return true;
    box.setText("");
    box.setFocus();
    return false;
}
} // namespace

PinDialogs::PinDialogs(program::Context& ctx) : ctx_(ctx) {
    auto& d = dialog3();
    d.Load = [this] { Dialog3_Load(); };
    d.Activate = [this] { Dialog3_Activate(); };
    d.control("altPass").Change = [this] { altPass_Change(); };
    d.control("neuPass1").Change = [this] { neuPass1_Change(); };
    d.control("neuPass2").Change = [this] { neuPass2_Change(); };
    d.control("OKButton").Click = [this] { Dialog3_OKButton_Click(); };
    d.control("CancelButton").Click = [this] { Dialog3_CancelButton_Click(); };
    auto& focusTimer = d.get<platform::Timer>("Timer1");
    focusTimer.TimerEvent = [this] { Dialog3_Timer1_Timer(); };
    // It ticks once after each opening; the load switches it on.
    focusTimer.setEnabled(false);

    auto& p = prompt();
    p.Load = [this] { Geheimzahl_Load(); };
    p.Activate = [this] { Geheimzahl_Activate(); };
    p.get<platform::Timer>("Timer1").TimerEvent = [this] { Geheimzahl_Timer1_Timer(); };
    p.control("Text1").KeyPress = [this](int& k) { Geheimzahl_Text1_KeyPress(k); };
    p.control("Text1").takeKeys({keys::Return});
    p.control("OKButton").Click = [this] { Geheimzahl_OKButton_Click(); };
    p.control("CancelButton").Click = [this] { Geheimzahl_CancelButton_Click(); };
    // A prompt closed any other way counts as cancelled.
    p.Unload = [this](bool&) { ctx_.sub.plant->GeheimzahlErgebnis = 2; };
}

std::optional<std::array<int, 3>> PinDialogs::GeheimzahlAendern(const std::array<int, 3>& stored,
                                                                const std::string& caption) {
    Bytes = stored;
    Ergebnis = 0;
    auto& d = dialog3();
    d.setCaption(caption);
    d.showModal();
    if (Ergebnis != 1) return std::nullopt;
    return Bytes;
}

void PinDialogs::Dialog3_Load() {
    trace("Dialog3_Load");
    auto& d = dialog3();
    Ergebnis = 0;
    for (const char* name : {"altPass", "neuPass1", "neuPass2"}) {
        auto& box = d.get<TextBox>(name);
        box.setPasswordChar("*");
        box.setMaxLength(6);
        box.setText("");
    }
    d.control("altPass").setEnabled(true);
    d.control("Frame2").setEnabled(false);
    d.control("neuPass1").setEnabled(false);
    d.control("neuPass2").setEnabled(false);
    d.control("OKButton").setEnabled(false);
    d.control("Timer1").setEnabled(true);
}

void PinDialogs::Dialog3_Activate() {
    // At every opening "Aktuell" takes the keys from the moment the window shows, not only
    // once Timer1 has ticked, and not the control the last opening ended on.
    if (auto* field = dialog3TypingField()) field->setFocus();
}

platform::Control* PinDialogs::dialog3TypingField() const {
    auto& alt = dialog3().control("altPass");
    if (ctx_.sub.shell->Sperrzaehler != 0 || !alt.enabled()) return nullptr;
    return &alt;
}

void PinDialogs::altPass_Change() {
    trace("altPass_Change");
    auto& d = dialog3();
    auto& alt = d.get<TextBox>("altPass");
    if (platform::charCount(alt.text()) != 6) return;
    if (Geheimzahlbytes(alt.text()) == Bytes) {
        Fehlversuche = 0;
        d.control("neuPass1").setEnabled(true);
        d.control("Frame2").setEnabled(true);
        d.control("neuPass1").setFocus();
        return;
    }
    ++Fehlversuche;
    auto& box = ctx_.services.messageBox;
    if (Fehlversuche >= kTries) {
        startLockOut();
        box.show("Versuchen Sie es nach ein paar Minuten wieder!", platform::Buttons::OK,
                 platform::Icon::Exclamation, "");
        d.unload();
        return;
    }
    box.show("Noch " + platform::str(kTries - Fehlversuche) + " versuche!", platform::Buttons::OK,
             platform::Icon::Exclamation, "");
    alt.setText("");
    alt.setFocus();
}

void PinDialogs::startLockOut() {
    ctx_.sub.shell->Sperrzaehler = Sperrdauer(ctx_.services.random.next());
    ctx_.Form1().control("PWsperre").setEnabled(true);
}

void PinDialogs::neuPass1_Change() {
    trace("neuPass1_Change");
    auto& d = dialog3();
    auto& first = d.get<TextBox>("neuPass1");
    if (!sechsZiffernGetippt(first)) return;
    d.control("neuPass2").setEnabled(true);
    d.control("neuPass2").setFocus();
}

void PinDialogs::neuPass2_Change() {
    trace("neuPass2_Change");
    auto& d = dialog3();
    auto& first = d.get<TextBox>("neuPass1");
    auto& second = d.get<TextBox>("neuPass2");
    if (!sechsZiffernGetippt(second)) return;
    // Compared once: a repeat that differs clears both, and OK stays off until a new PIN
    // has been typed twice alike.
    if (second.text() != first.text()) {
        first.setText("");
        second.setText("");
        d.control("OKButton").setEnabled(false);
        first.setFocus();
        second.setEnabled(false);
        return;
    }
    d.control("OKButton").setEnabled(true);
    d.control("OKButton").setFocus();
}

void PinDialogs::Dialog3_OKButton_Click() {
    trace("OKButton_Click");
    auto& d = dialog3();
    const std::string& pin = d.get<TextBox>("neuPass1").text();
    if (!sechsZiffern(pin) || pin != d.get<TextBox>("neuPass2").text()) return;
    Bytes = Geheimzahlbytes(pin);
    Ergebnis = 1;
    d.unload();
}

void PinDialogs::Dialog3_CancelButton_Click() {
    trace("CancelButton_Click");
    dialog3().unload();
}

void PinDialogs::Dialog3_Timer1_Timer() {
    auto& d = dialog3();
    d.control("Timer1").setEnabled(false);
    // The opening gave the keys to "Aktuell" already: a field that has them now is where the
    // operator types (a new PIN after the current one was taken), and keeps them.
    for (const char* name : {"altPass", "neuPass1", "neuPass2"})
        if (d.control(name).hasFocus()) return;
    if (auto* field = dialog3TypingField()) field->setFocus();
}

int PinDialogs::GeheimzahlAbfragen() {
    ctx_.sub.plant->GeheimzahlErgebnis = 2;
    prompt().showModal();
    return ctx_.sub.plant->GeheimzahlErgebnis;
}

void PinDialogs::GeheimzahlVorbereiten() {
    auto& p = prompt();
    p.load();
    p.get<TextBox>("Text1").setText("");
    p.get<platform::OptionButton>("Option2").setValue(true);
}

void PinDialogs::Geheimzahl_Load() {
    trace("Geheimzahl_Load");
    auto& p = prompt();
    caretToEnd(p.focused());
    auto& timer = p.get<platform::Timer>("Timer1");
    timer.setInterval(300);
    timer.setEnabled(true);
}

void PinDialogs::Geheimzahl_Activate() {
    // At every opening the PIN field takes the keys from the first one on, with the PIN kept
    // from before selected: digits typed replace it, Enter alone confirms it (terminals that
    // share one PIN). Otherwise a second prompt would open with the focus still on OK, where
    // the last Enter left it.
    auto& text = prompt().get<TextBox>("Text1");
    text.setFocus();
    text.selectAll();
}

void PinDialogs::Geheimzahl_Timer1_Timer() {
    auto& p = prompt();
    // Nothing to keep in place while the prompt is not shown.
    if (!p.visible()) return;
    auto& text = p.get<TextBox>("Text1");
    if (platform::charCount(text.text()) >= 6) return;
    p.get<platform::Timer>("Timer1").setInterval(900);
    // The focus comes back to the field with the caret at its end; while the field has it,
    // the caret and the selection are the operator's (a selected PIN is typed over).
    if (text.hasFocus()) return;
    text.setFocus();
    caretToEnd(&text);
}

void PinDialogs::Geheimzahl_Text1_KeyPress(int& keyAscii) {
    trace("Text1_KeyPress");
    if (keyAscii != keys::Return) return;
    auto& p = prompt();
    if (platform::charCount(p.get<TextBox>("Text1").text()) != 6) return;
    p.control("OKButton").setFocus();
    Geheimzahl_OKButton_Click();
}

void PinDialogs::Geheimzahl_OKButton_Click() {
    trace("OKButton_Click");
    auto& p = prompt();
    const std::string& text = p.get<TextBox>("Text1").text();
    if (text.empty()) return;
    ctx_.sub.plant->GeheimzahlErgebnis = 6;
    ctx_.sub.plant->GeheimzahlText = text;
    p.hide();
}

void PinDialogs::Geheimzahl_CancelButton_Click() {
    trace("CancelButton_Click");
    ctx_.sub.plant->GeheimzahlErgebnis = 2;
    prompt().hide();
}

} // namespace korvant::plant
