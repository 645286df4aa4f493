/*
 * Handles the logbook page's controls. The constructor binds each control's event to the matching
 * member, so the methods run on operator clicks and can also be called directly. Each handler
 * reads and changes controls on Form1 through the context and passes work to the shell, link or
 * cardimage parts held in `ctx_.sub`. The button handlers first write their own name to the
 * shell's run protocol, while the tab and checkbox handlers write nothing.
 */
#include "bookings/logbook/logbook_page.h"

namespace korvant::bookings {

// The lambdas capture `this`, so the page must outlive Form1's handlers.
LogbookPage::LogbookPage(program::Context& ctx) : ctx_(ctx) {
    platform::Form& f = form1();
    f.get<platform::TabStrip>("SSTab3").TabClick = [this](int) { SSTab3_Click(); };
    f.control("Command23").Click = [this] { Command23_Click(); };
    f.control("Check10").Click = [this] { Check10_Click(); };
    f.control("Command21").Click = [this] { Command21_Click(); };
    f.control("Command24").Click = [this] { Command24_Click(); };
    f.control("Command25").Click = [this] { Command25_Click(); };
}

void LogbookPage::SSTab3_Click() {
    platform::Form& f = form1();
    auto& users = f.control("MSFlexGrid5");
    // The three views share one place on the page, so only the chosen one is shown.
    switch (f.get<platform::TabStrip>("SSTab3").tab()) {
    case 0:
        f.control("List1").setVisible(true);
        f.control("List5").setVisible(false);
        users.setVisible(false);
        break;
    case 1:
        f.control("List1").setVisible(false);
        f.control("List5").setVisible(true);
        users.setVisible(false);
        break;
    case 2:
        f.control("List1").setVisible(false);
        f.control("List5").setVisible(false);
        users.setVisible(true);
        // The users list is reloaded every time tab 2 is chosen, not only the first time.
        ctx_.sub.shell->BenutzerListeLaden();
        break;
    default:
        break;
    }
}

void LogbookPage::Command23_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command23_Click");
    const platform::Answer a = ctx_.services.messageBox.show("Soll das Logbuch wirklich gelöscht werden?",
                                                             platform::Buttons::YesNo, platform::Icon::Question, "");
    // Only the answer Yes clears the list, and clearing only empties the list box.
    if (a == platform::Answer::Yes) form1().get<platform::ListBox>("List1").clear();
}

void LogbookPage::Check10_Click() {
    platform::Form& f = form1();
    // Only value 1 counts as on; 0 and 2 both switch the menu mark and the fields off.
    const bool on = f.get<platform::CheckBox>("Check10").value() == 1;
    f.get<platform::Menu>("Monitor").setChecked(on);
    f.control("Text1").setEnabled(on);
    f.control("Text2").setEnabled(on);
}

void LogbookPage::Command21_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command21_Click");
    // It gives the job buttons back and runs the PIN step: not in the middle of a job.
    if (ctx_.sub.link->terminalauftragAbgewiesen()) return;
    platform::Form& f = form1();
    // SSTab1 is enabled again only when the module reports ready, while the three job buttons are
    // always enabled again.
    if (ctx_.sub.link->Modulbereit) f.control("SSTab1").setEnabled(true);
    for (const char* b : {"Command10", "Command14", "Command16"}) f.control(b).setEnabled(true);
    // The link's step runs after the buttons are given back, and the mouse pointer is reset last.
    ctx_.sub.link->Command12_Click();
    f.setMousePointer(platform::MousePointer::Default);
}

void LogbookPage::Command24_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command24_Click");
    ctx_.sub.cardimage->mnUmwandl_Click();
}

void LogbookPage::Command25_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command25_Click");
    form1().get<platform::ListBox>("List4").clear();
}

} // namespace korvant::bookings
