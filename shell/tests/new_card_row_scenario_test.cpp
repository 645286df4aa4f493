// The whole program against the module simulator: "Einträge > Einfügen" is offered on the
// card page, adds the row "NEU" there, and the row is edited and saved as a card.
#include "shell/tests/scenario_fixture.h"

namespace korvant::shell::testing {
namespace {

using NewCardRow = ShellScenario;

TEST_F(NewCardRow, EinfuegenOnTheCardPageAddsARowThatIsSavedAsACard) {
    startAndLogIn();
    auto& neu = Form1().get<platform::Menu>("mnNeu");
    showPage(0);
    EXPECT_FALSE(neu.enabled()) << "nothing to add on the bookings page";
    showPage(3);
    ASSERT_TRUE(neu.enabled());

    auto& cards = grid("MSFlexGrid2");
    const int n = cards.rows();
    ASSERT_EQ(n, 2) << "no card list yet: the heading and one empty row";
    neu.operatorClick();
    ASSERT_EQ(cards.rows(), 3);
    const std::vector<std::string> added = {"002", "--------", "NEU", "", "", "Nein", "-", "-", "-", ""};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(cards.textMatrix(2, c), added[static_cast<std::size_t>(c)]) << c;
    auto& name = Form1().get<platform::TextBox>("Text11");
    EXPECT_TRUE(name.visible());
    EXPECT_TRUE(name.hasFocus());
    EXPECT_EQ(name.text(), "NEU");
    EXPECT_EQ(name.tag(), "2");

    // The operator names the holder, gives the card number and lets the card in.
    name.setText("Meier");
    name.operatorKey(platform::keys::Return, 0, platform::keys::Return);
    EXPECT_EQ(cards.textMatrix(2, 2), "Meier");
    cards.setRow(2);
    cards.setCol(3);
    cards.operatorDblClick();
    auto& card = Form1().get<platform::TextBox>("Text13");
    ASSERT_TRUE(card.visible());
    card.setText("1234567890123456");
    card.operatorKey(platform::keys::Return, 0, platform::keys::Return);
    cards.setCol(5);
    cards.operatorDblClick();

    EXPECT_EQ(data.readBytes("sperrl.dat"),
              std::optional<std::string>(" |   |   |   |   |   |   |   |   |   | \r\n"
                                         "002 |  -------- |  Meier |  1234567890123456 |   |  Ja |  1 |  1 |  1 |   | \r\n"));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

// The card added by hand with a terminal marked: a click on another holder's row marks her
// terminals, "Einfügen" adds the row "NEU" and makes it the current row, the name is typed with
// Enter, and the terminal icon clicked then acts on the new row, which has no track yet: the
// program asks for one and only marks the terminal. Her row keeps its terminals; the card
// number typed into the new row is saved with it.
TEST_F(NewCardRow, ATerminalMarkedAfterEinfuegenLeavesTheRowClickedBefore) {
    const std::string berger = " 1 |  12------ |  Anna Berger |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n";
    ASSERT_TRUE(data.rewriteBytes("sperrl.dat", berger).ok);
    startAndLogIn();
    showPage(3);
    auto& cards = grid("MSFlexGrid2");
    cards.operatorClickCell(1, 2);
    Form1().get<platform::Menu>("mnNeu").operatorClick();
    ASSERT_EQ(cards.rows(), 3);
    auto& name = Form1().get<platform::TextBox>("Text11");
    for (char ch : std::string("Probe")) name.operatorKey(0, 0, ch);
    name.operatorKey(platform::keys::Return, 0, platform::keys::Return);

    doubles.messages.expect("Spur auswählen!", platform::Answer::OK);
    Form1().control("Picture2", 0).operatorClick(); // Eingang: the row's click had marked it
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(cards.textMatrix(1, 1), "12------");
    EXPECT_EQ(cards.textMatrix(2, 1), "--------");

    cards.operatorClickCell(2, 3);
    cards.operatorDblClick();
    auto& card = Form1().get<platform::TextBox>("Text13");
    ASSERT_TRUE(card.visible());
    for (char ch : std::string("2222222222222222")) card.operatorKey(0, 0, ch);
    card.operatorKey(platform::keys::Return, 0, platform::keys::Return);
    EXPECT_EQ(data.readBytes("sperrl.dat"),
              std::optional<std::string>(berger + "002 |  -------- |  Probe |  2222222222222222 |   |  Nein |  - |  - |  - |   | \r\n"));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

} // namespace
} // namespace korvant::shell::testing
