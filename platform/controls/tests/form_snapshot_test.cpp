// A window put back as it was kept: every kind of control, changes the window makes by itself
// (an option button clearing its neighbours), handlers, timers on another loop, listeners.
#include "platform/controls/tests/test_form.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace korvant::platform;
using namespace korvant::platform::testing;

namespace {

// What the window shows and does, through its public face, one line a control.
std::string describe(const Form& f) {
    // Every line has the same fixed layout, so two windows are alike exactly when their strings
    // are equal. A test failure therefore shows the differing control by name.
    std::ostringstream o;
    // Handlers are printed only as set or unset, because std::function values cannot be compared.
    // Two windows that hold different lambdas in the same slot still describe alike.
    auto common = [&](const Control& c) {
        o << c.name() << "(" << c.index() << ") '" << c.caption() << "' en" << c.enabled() << " vis" << c.visible()
          << " tag'" << c.tag() << "' tip'" << c.toolTip() << "' ptr" << int(c.mousePointer()) << " col" << c.backColour()
          << "/" << c.foreColour() << " font" << c.font().name << c.font().size << c.font().bold << " at" << c.left()
          << "," << c.top() << "," << c.width() << "," << c.height() << " handlers" << bool(c.Click)
          << bool(c.Change) << bool(c.KeyPress) << bool(c.GotFocus) << bool(c.MouseDown);
    };
    // The form passes through common like any control, then adds what only a window has.
    common(f);
    o << " loaded" << f.loaded() << " state" << int(f.windowState()) << " drawing" << f.drawing().size() << " load"
      << bool(f.Load) << " focus" << (f.focused() ? f.focused()->name() : "-") << "\n";
    // A control that matches several of the casts below prints each matching block. A non-matching
    // cast yields null and adds nothing.
    for (const auto& up : f.controls()) {
        const Control& c = *up;
        common(c);
        if (auto* t = dynamic_cast<const TextBox*>(&c))
            o << " max" << t->maxLength() << " locked" << t->locked() << " sel" << t->selStart() << "+" << t->selLength();
        if (auto* b = dynamic_cast<const CommandButton*>(&c)) o << " default" << b->isDefault;
        if (auto* b = dynamic_cast<const CheckBox*>(&c)) o << " value" << b->value();
        if (auto* b = dynamic_cast<const OptionButton*>(&c)) o << " value" << b->value();
        if (auto* l = dynamic_cast<const ListControl*>(&c)) {
            o << " index" << l->listIndex() << " items";
            // Each item is written with its itemData, so an item that is removed, added or
            // reordered changes the string.
            for (int i = 0; i < l->listCount(); ++i) o << "|" << l->list(i) << "=" << l->itemData(i);
        }
        if (auto* g = dynamic_cast<const FlexGrid*>(&c)) {
            o << " grid" << g->rows() << "x" << g->cols() << " at" << g->row() << "," << g->col() << " enter"
              << bool(g->EnterCell);
            // Every cell's text and back colour is written, so a changed row count or a single
            // edited cell shows up.
            for (int r = 0; r < g->rows(); ++r)
                for (int k = 0; k < g->cols(); ++k) o << "|" << g->textMatrix(r, k) << ":" << g->cellBackColour(r, k);
        }
        // Panels are counted from 1 up to panelCount.
        if (auto* s = dynamic_cast<const StatusBar*>(&c))
            for (int i = 1; i <= s->panelCount(); ++i) o << "|" << s->panel(i).text << ":" << s->panel(i).width;
        // Only caption 0 is printed, which is the caption the restore test changes.
        if (auto* t = dynamic_cast<const TabStrip*>(&c)) o << " tab" << t->tab() << " first'" << t->tabCaption(0) << "'";
        if (auto* t = dynamic_cast<const Timer*>(&c)) o << " interval" << t->interval() << " tick" << bool(t->TimerEvent);
        if (auto* p = dynamic_cast<const PictureBox*>(&c)) o << " drawing" << p->drawing().size() << " pic" << p->picture();
        if (auto* m = dynamic_cast<const Menu*>(&c)) o << " checked" << m->checked() << " children" << m->children.size();
        o << "\n";
    }
    return o.str();
}

// The sample window with a few choices of its own made before it is kept.
void prepare(Form& f) {
    // Index 0 is set, so in both windows Option1(1) starts cleared. The restore must then undo the
    // clearing that happens when index 1 is set later.
    f.get<OptionButton>("Option1", 0).setValue(true);
    f.get<ListBox>("List1").addItem("gehalten");
    f.get<FlexGrid>("MSFlexGrid1").setTextMatrix(1, 1, "1234");
    // Timer1 is running when the snapshot is taken, so the restore has to bring back a running
    // timer.
    f.get<Timer>("Timer1").setEnabled(true);
    // A handler that exists at snapshot time. Clearing it afterwards must be undone by the
    // restore.
    f.get<CommandButton>("Command1").Click = [] {};
}

TEST(FormSnapshot, RestoreUndoesEverythingTheProgramDidToTheWindow) {
    // fx.form is the reference window. It gets the same prepare but is never snapshotted or
    // changed, so its description is what restore has to reproduce.
    FormFixture fx;
    prepare(*fx.form);
    Form kept(fx.ui, sampleWindow());
    prepare(kept);
    // The snapshot comes after prepare, so prepare's choices are part of the state that restore
    // goes back to.
    kept.snapshot();

    kept.setCaption("Anders");
    kept.show();
    kept.setWindowState(WindowState::Maximised);
    kept.line(0, 0, 10, 10, 0);
    kept.Load = [] {};
    auto& text = kept.get<TextBox>("Text1");
    text.setText("abc");
    text.setMaxLength(9); // properties no listener hears of
    text.setLocked(true);
    text.setSelStart(2);
    text.setFocus();
    text.KeyPress = [](int&) {};
    kept.get<CommandButton>("Command1").isDefault = true;
    kept.get<CommandButton>("Command1").Click = nullptr;
    auto& combo = kept.get<ComboBox>("Combo1");
    combo.addItem("Mittwoch");
    combo.setListIndex(3);
    kept.get<ListBox>("List1").clear();
    kept.get<CheckBox>("Check1").setValue(1);
    kept.get<OptionButton>("Option1", 1).setValue(true); // clears Option1(0) by itself
    auto& grid = kept.get<FlexGrid>("MSFlexGrid1");
    grid.setRows(40);
    grid.setTextMatrix(1, 1, "9999");
    grid.setRow(3);
    grid.EnterCell = [] {};
    kept.get<TabStrip>("SSTab1").setTab(2);
    kept.get<TabStrip>("SSTab1").setTabCaption(0, "Z");
    kept.get<StatusBar>("StatusBar1").setPanelText(1, "Verbunden");
    kept.get<StatusBar>("StatusBar1").setPanelWidth(2, 99);
    kept.get<Timer>("Timer2").setInterval(7);
    kept.get<Timer>("Timer2").TimerEvent = [] {};
    // Index 3 is reached directly, across the gap at 2 in the Picture2 array.
    kept.get<PictureBox>("Picture2", 3).box(1, 1, 5, 5, 0);
    kept.get<PictureBox>("Picture2", 1).setPicture(4);
    kept.get<Menu>("mnOeffnen").setChecked(true);
    kept.get<Menu>("mnOeffnen").setEnabled(false);

    // Confirms the changes really landed, so the equal descriptions below cannot come from edits
    // that never took effect.
    ASSERT_EQ(text.text(), "abc");
    kept.restore(); // describing the window first would hand out every control
    EXPECT_EQ(describe(kept), describe(*fx.form));
}

TEST(FormSnapshot, HandlersSetSinceAreGoneAndThoseKeptStillRun) {
    FormFixture fx;
    int kept = 0, later = 0;
    // This handler exists before the snapshot, so it must survive the restore and still run.
    fx.form->get<CommandButton>("Command1").Click = [&] { ++kept; };
    fx.form->snapshot();
    // Replacing a kept handler after the snapshot has to be undone. Adding one where none was
    // kept, as for Check1, has to be removed.
    fx.form->get<CommandButton>("Command1").Click = [&] { ++later; };
    fx.form->get<CheckBox>("Check1").Click = [&] { ++later; };
    fx.form->restore();
    // operatorClick raises Click as an operator's click would. The counters then show which
    // handler the restore left in place.
    fx.form->get<CommandButton>("Command1").operatorClick();
    fx.form->get<CheckBox>("Check1").operatorClick();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(later, 0);
}

TEST(FormSnapshot, TimersCountAnewOnTheLoopOfTheRestoreAndLeaveNothingOnTheOldOne) {
    VirtualLoop first;
    ScriptedModalHost host{first};
    UiContext ui{&first, &host, {}};
    Form f(ui, sampleWindow());
    // Timer1 is enabled before the snapshot, so the restore has to arm it again. Timer2 is turned
    // on only afterwards, so the restore must leave it off, which is why the log holds no T2
    // entry.
    f.get<Timer>("Timer1").setEnabled(true); // 100 ms
    f.snapshot();
    std::vector<std::string> log;
    // 250 ms pass on the first loop, yet the ticks on the second loop below still come at 100 and
    // 200. The count does not carry over across the restore.
    first.advance(250);
    // Controls are taken from the window anew after a snapshot or restore, as the program
    // does: the window restores what it handed out.
    f.get<Timer>("Timer1").setEnabled(false);
    f.get<Timer>("Timer2").setEnabled(true); // 30 ms
    {
        VirtualLoop second;
        // The restore arms timers on whatever loop ui points at when it runs, not on the loop the
        // form was built with.
        ui.loop = &second;
        f.restore();
        // The pending Timer1 tick on the first loop was removed by the restore.
        EXPECT_EQ(first.pendingCount(), 0u);
        f.get<Timer>("Timer1").TimerEvent = [&] { log.push_back("T1@" + std::to_string(second.now())); };
        f.get<Timer>("Timer2").TimerEvent = [&] { log.push_back("T2@" + std::to_string(second.now())); };
        // Timer1 fires at 100 and 200 on the second loop, counted from the restore at its time 0.
        // Timer2 stays silent.
        second.advance(200);
        ui.loop = nullptr;
        f.restore(); // off the loop before it goes
        // With ui.loop null the second restore arms nothing, so no tick remains queued when the
        // second loop is destroyed at the end of the block.
        EXPECT_EQ(second.pendingCount(), 0u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"T1@100", "T1@200"}));
}

TEST(FormSnapshot, ListenersStayAndHearWhatComesAfter) {
    FormFixture fx;
    fx.form->snapshot();
    auto& bar = fx.form->get<StatusBar>("StatusBar1");
    std::vector<Prop> heard;
    // The listener, the grid-change callback and cellOnView are all added after the snapshot, and
    // the restore still keeps them.
    bar.observers.add([&](Prop p) { heard.push_back(p); });
    int gridChanges = 0;
    auto& grid = fx.form->get<FlexGrid>("MSFlexGrid1");
    grid.onGridChange = [&](const GridChange&) { ++gridChanges; };
    grid.cellOnView = [](int, int) { return std::optional<CellRect>(CellRect{15, 30, 45, 60}); };
    fx.form->restore();
    fx.form->get<StatusBar>("StatusBar1").setPanelText(1, "Bereit");
    fx.form->get<FlexGrid>("MSFlexGrid1").setTextMatrix(1, 1, "x");
    // Exactly one entry is heard, so the restore itself reached this listener with nothing. Only
    // the later panel change arrives.
    EXPECT_EQ(heard, std::vector<Prop>{Prop::Panels});
    // A count of 1 likewise shows the restore raised no grid change of its own.
    EXPECT_EQ(gridChanges, 1);
    EXPECT_EQ(fx.form->get<FlexGrid>("MSFlexGrid1").cellRect(1, 1), (CellRect{15, 30, 45, 60}));
}

TEST(FormSnapshot, RestoreWithoutASnapshotIsRefused) {
    FormFixture fx;
    // A restore with no earlier snapshot throws std::logic_error.
    EXPECT_THROW(fx.form->restore(), std::logic_error);
}

} // namespace
