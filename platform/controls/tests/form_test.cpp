// Windows built from their descriptions: lookup by name and index, control arrays, menus,
// the looks a description gives, the unload question, focus.
#include "platform/controls/tests/test_form.h"

#include <gtest/gtest.h>

using namespace korvant::platform;
using namespace korvant::platform::testing;

namespace {

TEST(Form, FindsControlsByNameAndIndexAndRefusesUnknownNames) {
    FormFixture fx;
    // Picture2 holds indices 0, 1 and 3. Index 2 falls in the gap and throws out_of_range.
    EXPECT_EQ(fx.form->control("Picture2", 1).index(), 1);
    EXPECT_THROW(fx.form->control("Picture2", 2), std::out_of_range);
    // Asking for an arrayed name without an index throws as well.
    EXPECT_THROW(fx.form->control("Picture2"), std::out_of_range);
    // Asking for the right name with the wrong control type throws the same out_of_range as an
    // unknown name.
    EXPECT_THROW(fx.form->get<TextBox>("Combo1"), std::out_of_range);
    // The array comes back in index order with the gap closed up, so its third element is index 3.
    auto arr = fx.form->array("Picture2");
    ASSERT_EQ(arr.size(), 3u);
    EXPECT_EQ(arr[2]->index(), 3);
}

TEST(Form, APointInAControlLiesOnTheWindowPastEveryContainer) {
    VirtualLoop loop;
    ScriptedModalHost host{loop};
    UiContext ui{&loop, &host, {}};
    korvant::resources::WindowDescription w;
    w.name = "Probe";
    w.controls = {ctl(korvant::resources::Kind::Frame, "Rahmen"), ctl(korvant::resources::Kind::Frame, "Innen", -1, {}, "Rahmen"),
                  ctl(korvant::resources::Kind::FlexGrid, "Gitter", -1, {}, "Innen"),
                  ctl(korvant::resources::Kind::TextBox, "Frei", -1, {}, "KeinRahmen")};
    Form form(ui, w);
    form.control("Rahmen").move(1000, 2000);
    form.control("Innen").move(100, 200);
    form.control("Gitter").move(10, 20);
    form.control("Frei").move(7, 8);
    // The point is offset by each enclosing container's position: x = 1000 + 100 + 10 + 1.5 =
    // 1111.5, y = 2000 + 200 + 20 + 2 = 2222.
    const auto inGrid = form.onWindow(form.control("Gitter"), 1.5, 2);
    EXPECT_EQ(inGrid.x, 1111.5);
    EXPECT_EQ(inGrid.y, 2222);
    // A container the window does not hold adds nothing.
    const auto free = form.onWindow(form.control("Frei"), 0, 0);
    EXPECT_EQ(free.x, 7);
    EXPECT_EQ(free.y, 8);
}

// A label's alignment and border and a picture box's border come from the description;
// absent, a label stands left without a box and a picture box has its border.
TEST(Form, LabelsAndPictureBoxesTakeTheirLookFromTheDescription) {
    using korvant::resources::Kind;
    // The sample description is copied, so its name and size stay, and only the control list is
    // replaced.
    korvant::resources::WindowDescription w = sampleWindow();
    w.controls = {
        ctl(Kind::Label, "Plain"),
        ctl(Kind::Label, "Cell", -1, {{"Alignment", "2"}, {"BorderStyle", "1"}}),
        ctl(Kind::Label, "Right", -1, {{"Alignment", "1"}}),
        ctl(Kind::PictureBox, "Framed"),
        ctl(Kind::PictureBox, "Bare", -1, {{"BorderStyle", "0"}}),
    };
    FormFixture fx;
    Form f(fx.ui, w);
    struct Look {
        const char* name;
        int alignment, border;
    };
    // Plain shows the defaults, alignment 0 with no border. Right sets only its alignment and
    // keeps border 0.
    for (const Look& l : {Look{"Plain", 0, 0}, Look{"Cell", 2, 1}, Look{"Right", 1, 0}}) {
        EXPECT_EQ(f.get<Label>(l.name).alignment(), l.alignment) << l.name;
        EXPECT_EQ(f.get<Label>(l.name).borderStyle(), l.border) << l.name;
    }
    // A picture box with no BorderStyle gets border 1. An explicit 0 removes it.
    EXPECT_EQ(f.get<PictureBox>("Framed").borderStyle(), 1);
    EXPECT_EQ(f.get<PictureBox>("Bare").borderStyle(), 0);
}

TEST(Form, MenusKnowTheirChildrenInOrder) {
    FormFixture fx;
    auto top = fx.form->topMenus();
    // Only mnDatei is a top menu. Its children come back in description order, so mnSchliessen is
    // second.
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(top[0]->children.size(), 2u);
    EXPECT_EQ(top[0]->children[1]->name(), "mnSchliessen");
}

TEST(Form, ActivateRunsAtEveryOpeningBeforeTheModalRunAndNotWhileShown) {
    FormFixture fx;
    std::vector<std::string> seen;
    fx.form->Load = [&] { seen.push_back("Load"); };
    // The handler checks visibility, so the log shows whether Activate ran after the window was
    // already shown.
    fx.form->Activate = [&] { seen.push_back(fx.form->visible() ? "Activate shown" : "Activate hidden"); };
    fx.host.respond(fx.form->name(), [&](Form& f) {
        seen.push_back("modal run");
        f.hide();
    });
    // Load runs only on the first opening. The window stays loaded after the responder hides it,
    // so the second showModal raises Activate and the modal run again but not Load.
    fx.form->showModal();
    fx.form->showModal();
    // The window is hidden by then, so this show counts as a new opening and raises Activate.
    fx.form->show();
    fx.form->show(); // already shown: no new opening
    EXPECT_EQ(seen, (std::vector<std::string>{"Load", "Activate shown", "modal run", "Activate shown", "modal run",
                                              "Activate shown"}));
}

TEST(Form, UnloadCanBeCancelled) {
    FormFixture fx;
    fx.form->show();
    bool refuse = true;
    fx.form->Unload = [&](bool& cancel) { cancel = refuse; };
    // The handler sets cancel, so unload returns false and the window stays shown.
    EXPECT_FALSE(fx.form->unload());
    EXPECT_TRUE(fx.form->visible());
    refuse = false;
    EXPECT_TRUE(fx.form->unload());
    EXPECT_FALSE(fx.form->loaded());
    EXPECT_FALSE(fx.form->visible());
}

TEST(Form, WindowStateChangeRaisesResizeOnceLoaded) {
    FormFixture fx;
    int resizes = 0;
    fx.form->Resize = [&] { ++resizes; };
    // The window is not loaded yet, so this change raises no Resize. The single Resize comes from
    // the change made after load.
    fx.form->setWindowState(WindowState::Maximised);
    fx.form->load();
    fx.form->setWindowState(WindowState::Normal);
    EXPECT_EQ(resizes, 1);
}

TEST(Form, FocusMovesWithLostAndGotFocus) {
    FormFixture fx;
    std::vector<std::string> seen;
    auto& a = fx.form->control("Text1");
    auto& b = fx.form->control("Combo1");
    a.LostFocus = [&] { seen.push_back("Text1 lost"); };
    b.GotFocus = [&] { seen.push_back("Combo1 got"); };
    a.setFocus();
    b.setFocus();
    // The old control's LostFocus runs before the new control's GotFocus.
    EXPECT_EQ(seen, (std::vector<std::string>{"Text1 lost", "Combo1 got"}));
    EXPECT_TRUE(b.hasFocus());
}

TEST(Form, DrawingKeepsTheCurrentPositionAtTheLineEnd) {
    FormFixture fx;
    auto& p = fx.form->get<PictureBox>("Picture2", 0);
    // line leaves currentX/currentY at its end point, 300,400, so a following drawing call
    // continues from there.
    p.line(10, 20, 300, 400, 0xFF);
    EXPECT_EQ(p.currentX, 300);
    EXPECT_EQ(p.currentY, 400);
    p.box(0, 0, 100, 100, 0);
    ASSERT_EQ(p.drawing().size(), 2u);
    // Drawing operations are kept in call order, so the box is the second entry.
    EXPECT_EQ(p.drawing()[1].kind, DrawOp::Box);
    p.cls();
    EXPECT_TRUE(p.drawing().empty());
}

} // namespace
