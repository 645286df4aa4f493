#pragma once
// The plant view: the eight terminal icons along the top of the main window with their marks
// (the Markierung), mark boxes and state bars, the type filter that keeps the marks to one
// kind of terminal, the card assignment by icon on the decimal card page, the door-control
// popup on the right button, the 24 time-zone cells of the binary card page, and the test
// buttons of that page.
// The shell owns one instance and hands markiert() on to it.
#include "program/context.h"

namespace korvant::shell {

class PlantView {
public:
    explicit PlantView(program::Context& ctx);

    bool markiert(int slot) const; // Picture2(slot).Tag reads as 1
    // A mark set or cleared, an icon enabled or disabled; each repainted.
    void markieren(int slot, bool on);
    void freigeben(int slot, bool enabled);

    void bildclick(int index); // toggles the mark of a present terminal
    void Picture2_Click(int index);
    void Picture2_MouseDown(int index, int button, int shift, double x, double y);
    void Picture2_MouseMove(int index);
    void Picture2_Paint(int index);
    void Picture5_Click(int index);
    void Picture5_Paint(int index);

    // Test buttons of the binary card page: byte dumps into List5, clear it, show FrBerecht.
    void Command26_Click();
    void Command27_Click();
    void Command28_Click();
    void Command29_Click();
    void Command30_Click();

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    bool present(int t) const;
    int page() const;
    bool binaryCardsShown() const; // SSTab2 on "Binäre Karten"
    // Keeps the marks to terminals of the first marked one's type; with none marked every
    // icon follows the window (enabled while logged in, i.e. maximised).
    void typeFilter();
    void onlyMarked(int t);
    void assignCard(int t);
    void dump(int slot, int from, int to);

    program::Context& ctx_;
};

} // namespace korvant::shell
