// Page changes of the main tab strip and the card sub-pages, and the menu and control sets of
// the logged-in and the logged-out window.
#include "shell/view/tests/view_fixture.h"

using namespace korvant;
using namespace korvant::shell::testing;

namespace {

// Frames whose visibility shownFrames reports, in this order, so every expected frame string lists
// names in array order.
const char* const kFrames[] = {"FrBuchungen", "FrMinGrundE", "FrZeiten", "FrSperrliste", "FrBerecht", "FrLogbuch",
                               "Frame8", "FrTexte"};

struct Pages : ViewFixture {
    // Joins the names of the visible frames with single spaces, giving "" when none is shown; with
    // the card list and its sub-page visible it gives "FrSperrliste FrBerecht".
    std::string shownFrames() {
        std::string s;
        for (const char* f : kFrames)
            if (shown(f)) s += std::string(s.empty() ? "" : " ") + f;
        return s;
    }
    // Selecting a tab on SSTab1 is what runs the page-change handling under test.
    void goTo(int page) { strip("SSTab1").setTab(page); }
};

} // namespace

TEST_F(Pages, EachPageShowsItsFramesStatusAndMenu) {
    struct Case {
        int page, sub;
        const char* frames;
        const char* status;
        bool korvantMenu, resumes;
        bool newEntry; // "Einfügen" is offered where it acts: a new card-list row, the logbook's answer
    };
    // The rows run in order on one fixture, so each change starts from the page the row before
    // left; the last row returns to page 0 from the card page with sub-page 1.
    const Case cases[] = {
        {1, 0, "FrMinGrundE", "KORVANT Grundeinstellungen", true, false, false},
        {0, 0, "FrBuchungen", "Karten Sätze", false, true, false},
        {2, 0, "FrZeiten", "Schaltzeiten", true, true, false},
        {3, 0, "FrSperrliste", "Kartenverwaltung", true, true, true},
        {4, 0, "FrLogbuch", "Kommunikation", false, false, true},
        {3, 1, "FrSperrliste FrBerecht", "Kartenverwaltung", true, true, true},
        {0, 0, "FrBuchungen", "Karten Sätze", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The SSTab2 sub-page is set before the change, which is why the card page with sub 1 also
        // shows FrBerecht.
        strip("SSTab2").setTab(c.sub);
        // Frame8 is made visible before every change and is in no expected frame list, so every
        // change must hide it again.
        Form1().control("Frame8").setVisible(true);
        // Cleared so AbfrageFortsetzen is checked for this one change only.
        link.calls.clear();
        goTo(c.page);
        EXPECT_EQ(shownFrames(), c.frames);
        EXPECT_EQ(panel(1), c.status);
        EXPECT_EQ(Form1().control("mnKorvant").enabled(), c.korvantMenu);
        EXPECT_EQ(link.called("AbfrageFortsetzen"), c.resumes);
        EXPECT_EQ(Form1().control("mnNeu").enabled(), c.newEntry);
        // VorherigeSeite must hold the page just entered.
        EXPECT_EQ(tabs.VorherigeSeite, c.page);
        EXPECT_EQ(shell.trace.back(), "sstab1_Click");
    }
}

TEST_F(Pages, APageChangeClearsTheSettingsEditorAndPutsTheProgressBarBack) {
    // All eight Label11 captions are filled so the test can see each one emptied by the change.
    for (int t = 0; t < 8; ++t) Form1().control("Label11", t).setCaption("x");
    Form1().control("Combo2").setVisible(true);
    Form1().control("Eingabe2").setVisible(true);
    // Moved away so the change has to put the bar back at 120, 840.
    Form1().control("ProgressBar1").move(5000, 300);
    Form1().get<platform::Timer>("TimerMles").setEnabled(true);
    goTo(1);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(Form1().control("Label11", t).caption(), "");
    EXPECT_FALSE(shown("Combo2"));
    EXPECT_FALSE(shown("Eingabe2"));
    EXPECT_EQ(Form1().control("ProgressBar1").left(), 120);
    EXPECT_EQ(Form1().control("ProgressBar1").top(), 840);
    EXPECT_FALSE(Form1().get<platform::Timer>("TimerMles").enabled());
}

// With Modulbereit false the change must neither run the page's work nor record the page.
TEST_F(Pages, WithoutTheModuleThePageChangeIsRefusedByDisablingTheStrip) {
    link.Modulbereit = false;
    const std::string before = shownFrames();
    goTo(2);
    EXPECT_FALSE(strip("SSTab1").enabled());
    EXPECT_EQ(shownFrames(), before); // the page shows the frames of the page before
    // Still 0, the page the fixture starts on.
    EXPECT_EQ(tabs.VorherigeSeite, 0);
    EXPECT_FALSE(schedule.called("SchZeitenanz"));
}

TEST_F(Pages, MarksGoWhenZeitenIsEnteredOrZeitenOrTheCardPageLeft) {
    struct Case {
        int from, to;
        bool marksKept;
    };
    // Marks survive 0 to 1, 4 to 0 and 1 to 4; they go when page 2 is entered (1 to 2), page 2 is
    // left (2 to 0) or page 3 is left (3 to 4).
    const Case cases[] = {{0, 1, true}, {1, 2, false}, {2, 0, false}, {3, 4, false}, {4, 0, true}, {1, 4, true}};
    for (const auto& c : cases) {
        // A fresh ViewProgram per case, so marks and icons start from the constructor state each
        // time.
        ViewProgram fx;
        fx.strip("SSTab1").setTab(c.from);
        // Marks terminals 1 and 8, the mask "1------8".
        fx.mark({0, 7});
        // A disabled icon shows that clearing the marks also enables every icon again.
        fx.icon(2).setEnabled(false);
        fx.strip("SSTab1").setTab(c.to);
        EXPECT_EQ(fx.mask(), c.marksKept ? "1------8" : "--------") << c.from << " to " << c.to;
        if (!c.marksKept) {
            EXPECT_EQ(fx.enabledIcons(), "12345678");
        }
    }
}

TEST_F(Pages, ZeitenPresetsTimeDateAndGeschlossenAndReloadsTheTimes) {
    // 4 March 2027, 07:05:09: Text4 must get "07:05" (seconds dropped) and Text5 "04-03-27", day,
    // month and two-digit year.
    clock.set(platform::DateTime{2027, 3, 4, 7, 5, 9});
    // Option3 is chosen first so the change must switch the choice to Option1.
    Form1().get<platform::OptionButton>("Option3").setValue(true);
    goTo(2);
    EXPECT_EQ(Form1().get<platform::TextBox>("Text4").text(), "07:05");
    EXPECT_EQ(Form1().get<platform::TextBox>("Text5").text(), "04-03-27");
    EXPECT_TRUE(Form1().get<platform::OptionButton>("Option1").value());
    EXPECT_EQ(schedule.calls, std::vector<std::string>{"SchZeitenanz"});
}

TEST_F(Pages, NoPageChangeResumesTheModuleUnderAJobOrATransfer) {
    // link.calls is not cleared here, so the check below covers all three changes made under a job
    // or a transfer.
    link.Terminalmodus = 1;
    goTo(2);
    goTo(0);
    link.Terminalmodus = 0;
    schedule.ZrwModus = 1;
    goTo(3);
    EXPECT_FALSE(link.called("AbfrageFortsetzen"));
    schedule.ZrwModus = 0;
    // Only with both Terminalmodus and ZrwModus at 0 does a change resume the module.
    goTo(0);
    EXPECT_TRUE(link.called("AbfrageFortsetzen"));
}

TEST_F(Pages, TheCardPageEnablesTheIconsOfItsSubPage) {
    // Terminals 1 2 3 4 5 6 7 8 are 3 3 2 4 0 1 0 3: only terminal 4 keeps binary cards.
    mark({0, 3});
    strip("SSTab2").setTab(1);
    goTo(3);
    EXPECT_EQ(enabledIcons(), "---4----");
    EXPECT_EQ(mask(), "---4----");
    // The page change shows the card rights and ends any name entry, in that order.
    EXPECT_EQ(cards.calls, (std::vector<std::string>{"BerechtAnz", "nameEingabeBeenden"}));
    EXPECT_TRUE(cards.BinaerAnsicht);

    strip("SSTab2").setTab(0); // SSTab2_Click
    // Under "33240103" terminal 4 is the only binary one, so the decimal sub-page leaves just its
    // icon disabled.
    EXPECT_EQ(enabledIcons(), "123-5678"); // an absent terminal's icon is enabled too
    EXPECT_EQ(mask(), "--------");
    EXPECT_FALSE(shown("FrBerecht"));

    // A plant without binary terminals leaves nothing to use on the binary sub-page.
    setPlant("33000000");
    mark({0});
    strip("SSTab2").setTab(1);
    // The binary sub-page still opens (FrBerecht shown) but disables every icon and drops the mark
    // on terminal 1.
    EXPECT_EQ(enabledIcons(), "--------");
    EXPECT_EQ(mask(), "--------");
    EXPECT_TRUE(shown("FrBerecht"));
}

TEST_F(Pages, TheLogbookShowsTheViewOfItsOwnStrip) {
    auto& conversion = Form1().get<platform::ListBox>("List5");
    struct Case {
        int view;
        bool list1, list5, users;
    };
    for (const Case c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true}}) {
        // Page 0 first, so each pass enters the logbook anew with the SSTab3 view chosen
        // beforehand.
        goTo(0);
        strip("SSTab3").setTab(c.view);
        goTo(4);
        EXPECT_EQ(shown("List1"), c.list1);
        EXPECT_EQ(shown("List5"), c.list5);
        EXPECT_EQ(shown("MSFlexGrid5"), c.users);
    }
    // The conversion view: a note while the list is empty, only once.
    ASSERT_EQ(conversion.listCount(), 1);
    EXPECT_EQ(conversion.list(0), "Keine Datensatzumwandlung notwendig");
    goTo(0);
    strip("SSTab3").setTab(1);
    goTo(4);
    // Entering the conversion view again does not add the note a second time.
    EXPECT_EQ(conversion.listCount(), 1);
}

TEST_F(Pages, TheSettingsPageShowsTheFirstSetting) {
    auto& settings = Form1().get<platform::ListBox>("List2");
    // Nineteen rows, so index 5 is a real row the page change must move away from.
    for (int r = 0; r < 19; ++r) settings.addItem("Zeile " + std::to_string(r));
    int shownSettings = 0;
    settings.Click = [&] { ++shownSettings; };
    settings.setListIndex(5);
    // The count is reset so only Click events fired by the page change are counted.
    shownSettings = 0;
    goTo(1);
    EXPECT_EQ(settings.listIndex(), 0);
    EXPECT_EQ(shownSettings, 1);
    goTo(0);
    goTo(1);
    // Each entry to page 1 selects the first row and fires one Click.
    EXPECT_EQ(shownSettings, 2);
}

namespace {

struct Menus : ViewFixture {
    bool visible(const char* c) { return Form1().control(c).visible(); }
    bool enabled(const char* c) { return Form1().control(c).enabled(); }
};

} // namespace

TEST_F(Menus, LoggedInAndLoggedOutSets) {
    // Only this exact name may remove users, checked further below.
    shell.AngemeldeterBenutzer = "Verwalterchef";
    tabs.Menuefrei(true);
    for (const char* m : {"Option", "Daten", "mnFrage", "mnKorvant"}) EXPECT_TRUE(visible(m)) << m;
    for (const char* m : {"Monitor", "mnPasswortein", "Command24", "Eingabe"}) EXPECT_FALSE(visible(m)) << m;
    for (const char* c : {"mnNewpass", "SSTab1", "ButBerechtigen", "ButSperren", "ButBerechtigungAufheben"})
        EXPECT_TRUE(enabled(c)) << c;
    // After the login every icon is enabled, and every Label6 caption beneath it with it.
    EXPECT_EQ(enabledIcons(), "12345678");
    for (int t = 0; t < 8; ++t) EXPECT_TRUE(Form1().control("Label6", t).enabled());
    EXPECT_EQ(shell.trace.back(), "Menuefrei");

    tabs.Menuefrei(false);
    for (const char* m : {"Option", "Daten", "Monitor", "mnFrage", "mnKorvant", "Eingabe"}) EXPECT_FALSE(visible(m)) << m;
    EXPECT_TRUE(visible("mnPasswortein"));
    for (const char* c : {"SSTab1", "ButBerechtigen", "ButSperren", "ButBerechtigungAufheben"})
        EXPECT_FALSE(enabled(c)) << c;
    // After the logout every icon is disabled; mnPasswortein stays the only menu shown.
    EXPECT_EQ(enabledIcons(), "--------");
    for (int t = 0; t < 8; ++t) EXPECT_FALSE(Form1().control("Label6", t).enabled());
}

TEST_F(Menus, OnlyTheReservedUserMayRemoveUsers) {
    // Case, a trailing space and the empty name all count as different names, so only the exact
    // "Verwalterchef" enables mnNewpass.
    for (const char* name : {"Verwalterchef", "verwalterchef", "Verwalterchef ", "Meier", ""}) {
        shell.AngemeldeterBenutzer = name;
        tabs.Menuefrei(true);
        EXPECT_EQ(enabled("mnNewpass"), std::string(name) == "Verwalterchef") << name;
    }
}

TEST_F(Menus, WithoutTheModuleTheLoginLeavesTheStripAndButtonsAsTheyWere) {
    link.Modulbereit = false;
    tabs.Menuefrei(false);
    // With Modulbereit false the login enables the icons again but leaves the strip and the
    // buttons disabled as the logout left them.
    tabs.Menuefrei(true);
    EXPECT_FALSE(enabled("SSTab1"));
    EXPECT_FALSE(enabled("ButSperren"));
    EXPECT_EQ(enabledIcons(), "12345678");
}

TEST_F(Menus, TheStateBarsFollowTheIcons) {
    tabs.Menuefrei(false);
    // Present terminals (not 5 and 7) have a red bar when disabled, a green one when enabled.
    for (int t = 0; t < 8; ++t) {
        const auto bar = shell::plantview::outlineAt(Form1(), shell::plantview::stateBar(icon(t)));
        // Terminals 5 and 7 are type 0 in "33240103" and have no bar at all.
        if (t == 4 || t == 6) {
            EXPECT_FALSE(bar.has_value()) << t;
        } else {
            EXPECT_EQ(bar, shell::plantview::kRed) << t;
        }
    }
    tabs.Menuefrei(true);
    // Terminal 1's bar turns green once the login enables its icon.
    EXPECT_EQ(shell::plantview::outlineAt(Form1(), shell::plantview::stateBar(icon(0))), shell::plantview::kGreen);
}
