// The time box Text4 ("hh:mm") and the date box Text5 ("dd-mm-yy") in overwrite mode: the
// caret position lives in the box's tag; the rules are in time_fields.h.
#include "schedule/schedule.h"

#include "platform/text/vbstring.h"
#include "schedule/time_fields.h"

namespace korvant::schedule {

namespace {

int caret(const platform::TextBox& box) { return platform::valInt(box.tag()); }

void zeigen(platform::TextBox& box, const Feldstand& f) {
    box.setText(f.text);
    box.setTag(std::to_string(f.caret));
    box.setSelStart(f.selStart);
    box.setSelLength(f.selLength);
}

bool ziffer(int key) { return key >= '0' && key <= '9'; }

} // namespace

void Schedule::Text4_Change() {
    auto& box = form_.get<platform::TextBox>("Text4");
    const std::string korrigiert = zeitKorrigiert(box.text());
    if (korrigiert != box.text()) zeigen(box, {korrigiert, 1, 0, 1});
}

void Schedule::Text4_KeyDown(int& keyCode, int) {
    if (keyCode != platform::keys::Delete) return;
    zeigen(form_.get<platform::TextBox>("Text4"), {std::string(kZeitLeer), 5, 0, 1});
    keyCode = 0;
}

void Schedule::Text4_KeyPress(int& keyAscii) {
    if (keyAscii == platform::keys::Back) return; // the box's own Backspace
    const int key = keyAscii;
    keyAscii = 0;
    if (!ziffer(key)) return;
    auto& box = form_.get<platform::TextBox>("Text4");
    zeigen(box, zifferInZeit(box.text(), caret(box), static_cast<char>(key)));
}

void Schedule::Text5_Change() {
    auto& box = form_.get<platform::TextBox>("Text5");
    bool ohneStriche = false;
    const std::string korrigiert = datumKorrigiert(box.text(), &ohneStriche);
    if (korrigiert == box.text()) return;
    box.setText(korrigiert);
    if (ohneStriche) box.setTag("8"); // the next digit goes to the first position
}

void Schedule::Text5_KeyPress(int& keyAscii) {
    if (keyAscii == platform::keys::Back) return;
    const int key = keyAscii;
    keyAscii = 0;
    if (!ziffer(key)) return;
    auto& box = form_.get<platform::TextBox>("Text5");
    zeigen(box, zifferInDatum(box.text(), caret(box), static_cast<char>(key)));
}

} // namespace korvant::schedule
