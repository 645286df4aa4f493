#pragma once
// The authorisation grid MSFlexGrid4 of the page "Binäre Karten": BerechtAnz builds it from
// the terminals' working images (binary view: one row per binary card with its name and its
// zone marks per binary terminal; decimal view: the track-2 authorisation records of each
// decimal terminal). The name editor Text8 renames a binary card in the name list, and
// entering a row sets the zone cells Picture5 from the card's marks.
//
// Construct it with the program's context once the windows exist; it wires MSFlexGrid4's
// DblClick and EnterCell and Text8's KeyPress and LostFocus.
#include "program/context.h"

namespace korvant::cards {

class AuthorisationDisplay {
public:
    explicit AuthorisationDisplay(program::Context& ctx);

    void BerechtAnz();
    void MSFlexGrid4_EnterCell();
    void MSFlexGrid4_DblClick();
    void Text8_KeyPress(int& keyAscii);
    void Text8_LostFocus();
    void MSFlexGrid4_Scroll();

private:
    void binaryView(platform::FlexGrid& grid);
    void decimalView(platform::FlexGrid& grid);
    void refillNameList();
    std::string terminalName(int slot) const;
    platform::FlexGrid& grid() const;
    platform::TextBox& editor() const;

    program::Context& ctx_;
};

} // namespace korvant::cards
