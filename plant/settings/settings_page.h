#pragma once
// The page "KORVANT Einstellungen" of the main window: the settings list List2 with the value
// cells Label11 of all eight terminals, the editors that open over a value cell (choice box
// Combo2, number box Eingabe2, the PIN dialog), the stores by Enter and by the button
// "Auf alle KORVANT anwenden" (Command9), and renaming a terminal (name box Eingabe).
// Every change goes into Speicherabbild only; the download carries it to the terminal.
#include "program/context.h"

#include <array>
#include <string>

namespace korvant::plant {

class DisplayTexts;
class PinDialogs;

class SettingsPage {
public:
    SettingsPage(program::Context& ctx, DisplayTexts& texts, PinDialogs& pins);
    SettingsPage(const SettingsPage&) = delete;
    SettingsPage& operator=(const SettingsPage&) = delete;

    // The current row of List2 changed (also called by the plant view on page 1).
    void List2_Click();
    void Label11_MouseMove(int index);
    // Terminal t (1 to 8): recomputes its frozen tracks from the card list and the pointer
    // of its value cell. Called on every row selection and by the plant loader.
    void CheckListEmptyAt(int t);

    // Editors.
    void Label11_Click(int index);
    void Combo2_LostFocus();
    void Eingabe2_KeyDown(int& keyCode, int shift);
    void Eingabe2_Keypress(int& keyAscii);
    void Eingabe2_LostFocus();
    // Opens the name box over terminal name index (also called by the plant save for a
    // terminal without a name).
    void Label6_dblClick(int index);
    void Eingabe_Keypress(int& keyAscii);
    void Eingabe_LostFocus();

    // Stores.
    void Command9_Click();
    void Combo2_KeyPress(int& keyAscii);

    // Per terminal 0..7: the data length of the track may not be changed.
    std::array<bool, 8> Spur2Eingefroren{};
    std::array<bool, 8> Spur3Eingefroren{};
    int Bearbeitungsindex = 0; // the edited terminal 0..7
    int Namensindex = 0;       // the terminal whose name the name box edits

private:
    platform::Form& form() const { return ctx_.Form1(); }
    PlantApi& plant() const { return *ctx_.sub.plant; }
    shell::ShellApi& shell() const { return *ctx_.sub.shell; }
    platform::Label& cell(int t) const;
    int currentRow() const;
    void trace(const std::string& f, const std::string& var = "", const std::string& value = "0") const;

    // A terminal that is there and whose image is loaded: the only ones an editor or a
    // store touches.
    bool editable(int t) const;
    bool frozen(int track, int t) const;
    bool opensNumberBox(int r, int t) const;
    // Hides an editor box; a box that holds the focus gives it to the settings list first,
    // as a window does when its focused control disappears.
    void hideBox(platform::Control& box);
    void showCells(int r);
    void showVersions();
    void showVersionTexts(); // Versionstext of every terminal in its cell
    void showCapacities();
    void placeCombo(int t);
    void placeNumberBox(int t);
    void openPinDialog(int t);
    void sendEscapeToFocused(const platform::Control& leaving);

    void storeDoorTimeOnEnter();
    void storeDataLengthOnEnter(int r);
    bool applyDoorTime();
    bool applyChoice(int r);
    bool applyDataLength(int r);
    bool groupCardsWithoutChip(int t) const;
    void storeChoiceForEdited(int r);
    void byteMonitorLine();

    program::Context& ctx_;
    DisplayTexts& texts_;
    PinDialogs& pins_;
};

// A terminal name the plant file and the image files can carry: not empty and none of
// / \ : * ? " < > |.
bool validTerminalName(const std::string& name);

} // namespace korvant::plant
