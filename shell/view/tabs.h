#pragma once
// The main window's pages (SSTab1) and the card page's sub-pages (SSTab2): which frame each
// shows, what a page change prepares, which plant-view icons can be used there; and the
// menu and control sets of the logged-in and the logged-out window (Menuefrei).
// The shell owns one instance and hands Menuefrei on to it.
#include "program/context.h"

namespace korvant::shell {

// "Einträge > Einfügen" adds a card-list row on the card page and answers on the logbook page;
// on the other pages it does nothing, so it is offered only on these two.
void offerNewEntry(platform::Form& form1, int page);

class Tabs {
public:
    explicit Tabs(program::Context& ctx);

    void sstab1_Click(); // page change of SSTab1 (the previous page is VorherigeSeite)
    void SSTab2_Click(); // "Dezimale Karten" / "Binäre Karten"
    void Menuefrei(bool jn);

    int VorherigeSeite = 0; // the page shown when the last accepted page change ended

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    void showFrames(std::initializer_list<const char*> shown);
    // Enables the icons that the card sub-page takes (binary terminals on "Binäre Karten",
    // the others on "Dezimale Karten"); a disabled icon loses its mark.
    void iconsForCardPage(bool binary);
    // Polling resumes on a page change, but never under a terminal job or a transfer.
    void resumeUnlessBusy();

    program::Context& ctx_;
};

} // namespace korvant::shell
