// The group authorisation with the real card record conversion behind it: the bits it sets
// are the ones the authorisation display shows, and a decimal terminal's track length comes
// from its own settings bytes.
#include "cardimage/card_image.h"
#include "cards/authorisation/tests/authorisation_fixture.h"

namespace korvant::cards::testing {
namespace {

struct RealBits : AuthorisationFixture {
    cardimage::CardImage conversion{ctx};
    RealBits() {
        ctx.sub.cardimage = &conversion;
        plant.optionen.GROUPCODE = "531";
        plant.Gruppenbyte1 = 0x12;
        plant.Gruppenbyte2 = 0x03;
    }
    void choose(const std::string& von, const std::string& bis, bool range, const std::string& zones) {
        binaryChoice(von, bis, range, zones);
        Form1().get<platform::Menu>("mnGruppenBerechtigung").Click();
    }
};

TEST_F(RealBits, ARangeAuthorisedAndOneCardBlockedShowInTheBinaryView) {
    terminals("04004000");
    mark({1, 4});
    cards.BinaerAnsicht = true;
    choose("0007", "0009", true, "101");
    auto& g = grid4();
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.textMatrix(2, 2), " 531");
    EXPECT_EQ(g.textMatrix(2, 3), " 531");
    for (int card = 6; card <= 10; ++card)
        for (int c : {2, 3})
            EXPECT_EQ(g.textMatrix(card + 3, c), card >= 7 && card <= 9 ? "B - B " : "- - - ") << card << "," << c;
    EXPECT_TRUE(shell.KorvantGeaendert[1]);
    EXPECT_TRUE(shell.KorvantGeaendert[4]);
    EXPECT_FALSE(shell.KorvantGeaendert[0]);

    mark({4});
    choose("0008", "", false, "000");
    EXPECT_EQ(g.textMatrix(8 + 3, 2), "B - B ");
    EXPECT_EQ(g.textMatrix(8 + 3, 3), "- - - ");
    EXPECT_EQ(g.textMatrix(9 + 3, 3), "B - B ");
}

TEST_F(RealBits, TheRequiredLengthOfAGroupCardFollowsTheTerminalsTrackSettings) {
    terminals("10000000");
    plant::Image& image = plant.Speicherabbild[0];
    image.set(1, 0x00); // no block lists
    image.set(2, 0x01); // track 2
    image.set(3, 4);    // records of four bytes
    image.set(9, 0x01); // numbers of an even count of digits on track 2
    conversion.MaxKarten(2, 0);
    mark({0});
    operatorDoes([](platform::Form& f) {
        f.get<platform::CheckBox>("Check1").operatorClick();
        type(f.control("Text1"), "1234567");
        f.control("OKButton").operatorClick();
    });
    doubles.messages.expect("eingabe fertig 1", platform::Answer::OK);
    Form1().get<platform::Menu>("mnGruppenBerechtigung").Click();
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(group.dialog().Werte.LaengeSpur2, 6);
    EXPECT_EQ(grid2().textMatrix(grid2().rows() - 1, 3), "123456");
}

// Text pasted into the card number passes the key filter; a bar in it would split the row in
// "sperrl.dat" and move its fields when the list is loaded again.
TEST_F(RealBits, APastedGroupCardReachesTheCardListFileWithoutBars) {
    terminals("02000000");
    mark({1});
    operatorDoes([](platform::Form& f) {
        f.get<platform::CheckBox>("Check2").operatorClick();
        f.get<platform::TextBox>("Text1").setText("4711|Ja|1");
        f.control("OKButton").operatorClick();
    });
    doubles.messages.expect("eingabe fertig 2", platform::Answer::OK);
    Form1().get<platform::Menu>("mnGruppenBerechtigung").Click();
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    conversion.mnUmwandl_Click();
    EXPECT_EQ(data.readBytes("sperrl.dat"),
              std::optional<std::string>(" |   |   |   |   |   |   |   |   |   | \r\n"
                                         "0002 |  -2------ |  Gruppen Name |  4711Ja1 |  2 |  Ja |  0 |  1 |  0 |  Kommentar | \r\n"));
}

} // namespace
} // namespace korvant::cards::testing
