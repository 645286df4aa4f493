// The PIN change dialog on Qt: after a wrong current PIN and the box that counts the tries
// left, the digits the operator types next go into "Aktuell", emptied for them.
#include "app/tests/shown_program.h"
#include "gui/qt_message_box.h"

#include <QMessageBox>

namespace korvant::app::testing {
namespace {

struct PinChangeFocus : ::testing::Test, ShownProgram {};

TEST_F(PinChangeFocus, AfterAWrongPinAndItsBoxTheDigitsGoIntoAktuell) {
    platform::Form& d = windows["Dialog3"];
    // The box is the desktop's own, closed with Enter as the operator closes it: it takes the
    // active window from the dialog while it is open.
    gui::QtMessageBox desktopBox;
    doubles.messages.expect("Noch  4 versuche!", platform::Answer::OK).whileShown([&] {
        whenBoxShown([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        desktopBox.show("Noch  4 versuche!", platform::Buttons::OK, platform::Icon::Exclamation, "");
    });
    bool altFocused = false;
    std::string emptied, typed;
    whenShown(d, [&] {
        d.get<platform::Timer>("Timer1").setEnabled(false); // the test places the first focus
        d.control("altPass").setFocus();
        gui::testing::settle();
        type("999999"); // stored is 123456
        gui::testing::settle();
        altFocused = QApplication::focusWidget() == widget(d, "altPass");
        emptied = d.get<platform::TextBox>("altPass").text();
        if (altFocused) type("12");
        typed = d.get<platform::TextBox>("altPass").text();
        d.hide();
    });
    EXPECT_EQ(settings.pins.GeheimzahlAendern({0x21, 0x43, 0x65}, "Geheimzahl"), std::nullopt);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_TRUE(altFocused) << "the focus is on " << (QApplication::focusWidget() ? "another widget" : "no widget");
    EXPECT_EQ(emptied, "");
    EXPECT_EQ(typed, "12");
}

} // namespace
} // namespace korvant::app::testing
