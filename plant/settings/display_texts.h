#pragma once
// The display-text editor in the frame "Texte bei" of the settings page: the text chooser
// List3, the two line boxes Text10(0) and Text10(1) and the button "Standard Text eintragen".
// A text is read from the first marked terminal and stored into every marked one.
#include "program/context.h"

namespace korvant::plant {

class DisplayTexts {
public:
    explicit DisplayTexts(program::Context& ctx);
    DisplayTexts(const DisplayTexts&) = delete;
    DisplayTexts& operator=(const DisplayTexts&) = delete;

    // The settings row "Display Texte": shows the frame with the eight text names.
    void oeffnen();
    // Shows the chosen text of the first marked terminal (also called by the plant view
    // when the marks change).
    void List3_Click();
    // Enter stores the line box's text, centred and mapped, into every marked terminal.
    void Text10_keypress(int index, int& keyAscii);
    void ButStandardTexte_Click();

private:
    platform::Form& form() const { return ctx_.Form1(); }
    int firstMarked() const;
    bool editable(int t) const;

    program::Context& ctx_;
};

} // namespace korvant::plant
