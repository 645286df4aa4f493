// The PIN change dialog with its tries and lock-out, and the PIN prompt, on the virtual clock.
#include "plant/settings/pin_code.h"
#include "plant/settings/tests/settings_fixture.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::plant;
using korvant::plant::testing::SettingsFixture;
using platform::Answer;
using platform::Form;
using platform::TextBox;

namespace {

// The bytes of "123456" as packed by Geheimzahlbytes, handed in as the stored PIN.
const std::array<int, 3> kStored = {0x21, 0x43, 0x65}; // "123456"

struct PinFixture : SettingsFixture {
    // Plays the operator in Dialog3: the current PIN, then (when given) the new one twice.
    void answer(const std::string& current, const std::string& fresh = "", const std::string& repeat = "",
                bool ok = true) {
        // setText on altPass runs the dialog's own checks, which may close the dialog on a
        // lock-out. That is why visibility is checked before the new fields are filled.
        modal.respond("Dialog3", [=](Form& d) {
            d.get<TextBox>("altPass").setText(current);
            if (!d.visible()) return; // closed by the lock-out
            if (!fresh.empty()) d.get<TextBox>("neuPass1").setText(fresh);
            if (!repeat.empty()) d.get<TextBox>("neuPass2").setText(repeat);
            // OK is clicked only when the dialog has enabled it; otherwise the answer cancels.
            if (ok && d.control("OKButton").enabled())
                d.control("OKButton").operatorClick();
            else
                d.control("CancelButton").operatorClick();
        });
    }
    // Each call opens Dialog3 modally, and the response set by answer or modal.respond runs inside
    // it.
    std::optional<std::array<int, 3>> change() { return parts.pins.GeheimzahlAendern(kStored, "Geheimzahl vom Tor"); }
};

} // namespace

// "214365" packs to 0x12 0x34 0x56. The caption comes from the second argument of
// GeheimzahlAendern, and the dialog is unloaded once the call returns.
TEST(PinDialogs, NewPinTypedTwiceReplacesTheBytes) {
    PinFixture fx;
    fx.answer("123456", "214365", "214365");
    const auto bytes = fx.change();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::array<int, 3>{0x12, 0x34, 0x56}));
    EXPECT_EQ(fx.windows["Dialog3"].caption(), "Geheimzahl vom Tor");
    EXPECT_FALSE(fx.windows["Dialog3"].loaded());
}

TEST(PinDialogs, CancelKeepsThePin) {
    PinFixture fx;
    fx.answer("123456", "999999", "999999", false);
    EXPECT_FALSE(fx.change().has_value());
    // Bytes still holds the PIN that was handed in.
    EXPECT_EQ(fx.parts.pins.Bytes, kStored);
}

// Walks the gating in order: neuPass1 opens only after the right current PIN, neuPass2 only after
// a six-digit new PIN, and OK only after both new PINs match.
TEST(PinDialogs, NewFieldsOpenOnlyAfterTheCurrentPin) {
    PinFixture fx;
    fx.modal.respond("Dialog3", [&](Form& d) {
        EXPECT_FALSE(d.control("neuPass1").enabled());
        EXPECT_FALSE(d.control("Frame2").enabled());
        EXPECT_FALSE(d.control("OKButton").enabled());
        d.get<TextBox>("altPass").setText("123456");
        EXPECT_TRUE(d.control("neuPass1").enabled());
        EXPECT_TRUE(d.control("neuPass1").hasFocus());
        // A non-digit empties the new PIN.
        d.get<TextBox>("neuPass1").setText("12345x");
        EXPECT_EQ(d.get<TextBox>("neuPass1").text(), "");
        EXPECT_FALSE(d.control("neuPass2").enabled());
        d.get<TextBox>("neuPass1").setText("111111");
        EXPECT_TRUE(d.control("neuPass2").hasFocus());
        // A repeat that differs empties both and leaves OK off.
        d.get<TextBox>("neuPass2").setText("111112");
        EXPECT_EQ(d.get<TextBox>("neuPass1").text(), "");
        EXPECT_EQ(d.get<TextBox>("neuPass2").text(), "");
        EXPECT_FALSE(d.control("neuPass2").enabled());
        EXPECT_FALSE(d.control("OKButton").enabled());
        d.control("OKButton").operatorClick(); // disabled: nothing
        d.get<TextBox>("neuPass1").setText("222222");
        d.get<TextBox>("neuPass2").setText("222222");
        EXPECT_TRUE(d.control("OKButton").enabled());
        d.control("OKButton").operatorClick();
    });
    EXPECT_EQ(fx.change(), (std::array<int, 3>{0x22, 0x22, 0x22}));
}

TEST(PinDialogs, OkWithoutTwoEqualNewPinsStoresNothing) {
    PinFixture fx;
    fx.modal.respond("Dialog3", [&](Form& d) {
        d.get<TextBox>("altPass").setText("123456");
        // Calling the handler directly bypasses the disabled button, so the handler itself must
        // refuse without two equal new PINs.
        fx.parts.pins.Dialog3_OKButton_Click(); // pressed from code with empty new fields
        EXPECT_TRUE(d.visible());
        d.control("CancelButton").operatorClick();
    });
    EXPECT_FALSE(fx.change().has_value());
}

TEST(PinDialogs, WrongCurrentPinsCountDownToTheLockOut) {
    PinFixture fx;
    // The random draw 0.25 is what sets the lock-out counter to 250 below.
    fx.doubles.random = platform::SequenceRandom({0.25});
    for (const char* left : {"Noch  4 versuche!", "Noch  3 versuche!", "Noch  2 versuche!", "Noch  1 versuche!"})
        fx.doubles.messages.expect(left, Answer::OK);
    fx.doubles.messages.expect("Versuchen Sie es nach ein paar Minuten wieder!", Answer::OK);
    fx.modal.respond("Dialog3", [&](Form& d) {
        auto& current = d.get<TextBox>("altPass");
        // Five wrong six-digit PINs are entered. Each of the first four is emptied after its
        // countdown message. The fifth starts the lock-out and hides the dialog, which ends the
        // loop.
        for (int i = 0; i < 5 && d.visible(); ++i) {
            current.setText("65432" + std::to_string(i));
            if (i < 4) {
                EXPECT_EQ(current.text(), "");
            }
        }
    });
    EXPECT_FALSE(fx.change().has_value());
    EXPECT_TRUE(fx.doubles.messages.allExpectationsMet()) << fx.doubles.messages.report();
    EXPECT_EQ(fx.doubles.messages.shown().back().icon, platform::Icon::Exclamation);
    // The lock-out sets the shell's Sperrzaehler from the draw and enables the PWsperre timer on
    // the main form.
    EXPECT_EQ(fx.shell.Sperrzaehler, 250);
    EXPECT_TRUE(fx.Form1().control("PWsperre").enabled());
    EXPECT_FALSE(fx.windows["Dialog3"].visible());
}

TEST(PinDialogs, ReopeningGivesNoFreshTries) {
    PinFixture fx;
    fx.doubles.messages.allowInformational();
    fx.answer("000000");
    // One wrong try per opening. Fehlversuche carries over between openings, so the fourth opening
    // still brings no lock-out and the fifth starts it.
    for (int i = 0; i < 3; ++i) fx.change();
    EXPECT_EQ(fx.parts.pins.Fehlversuche, 3);
    fx.change();
    EXPECT_EQ(fx.shell.Sperrzaehler, 0);
    fx.change();
    EXPECT_NE(fx.shell.Sperrzaehler, 0);
}

TEST(PinDialogs, TheCorrectPinStartsTheCountAgain) {
    PinFixture fx;
    fx.doubles.messages.allowInformational();
    fx.answer("000000");
    for (int i = 0; i < 4; ++i) fx.change();
    // The right PIN followed by cancel resets the count to 0, so one more wrong try afterwards
    // does not lock out.
    fx.answer("123456", "", "", false);
    fx.change();
    EXPECT_EQ(fx.parts.pins.Fehlversuche, 0);
    fx.answer("000000");
    fx.change();
    EXPECT_EQ(fx.shell.Sperrzaehler, 0);
}

TEST(PinDialogs, LockOutLastsAtLeastOneTickOfTheTimer) {
    PinFixture fx;
    // A draw of 0.0 gives the minimum lock-out of one tick.
    fx.doubles.random = platform::SequenceRandom({0.0});
    fx.doubles.messages.allowInformational();
    auto& timer = fx.Form1().get<platform::Timer>("PWsperre");
    int ticks = 0;
    // Counts Sperrzaehler down on each tick and switches the timer off at 0, as this test drives
    // it.
    timer.TimerEvent = [&] {
        ++ticks;
        if (fx.shell.Sperrzaehler > 0) --fx.shell.Sperrzaehler;
        if (fx.shell.Sperrzaehler == 0) timer.setEnabled(false);
    };
    fx.answer("000000");
    for (int i = 0; i < 5; ++i) fx.change();
    ASSERT_EQ(fx.shell.Sperrzaehler, 1);
    // The first tick comes 10000 ms after the lock-out and none before it. The tick switches the
    // timer off, so 60 s more add no tick.
    fx.loop.advance(9999);
    EXPECT_EQ(ticks, 0);
    fx.loop.advance(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(fx.shell.Sperrzaehler, 0);
    fx.loop.advance(60000);
    EXPECT_EQ(ticks, 1);
}

// At every opening "Aktuell" has the focus from the start, before Timer1 ticks, and the tick
// leaves it there: also at the second opening, after the first ended on OK. While a lock-out
// runs, neither gives it the focus.
TEST(PinDialogs, TheCurrentPinHasTheFocusFromTheOpeningOn) {
    // Runs once without and once with a running lock-out. Each run opens the dialog twice and
    // records the focus at the opening and after a 200 ms tick, giving four values per run.
    for (const int sperrzaehler : {0, 250}) {
        PinFixture fx;
        fx.shell.Sperrzaehler = sperrzaehler;
        std::vector<bool> focused; // at the opening, after the tick, at each opening
        fx.modal.respond("Dialog3", [&](Form& d) {
            focused.push_back(d.control("altPass").hasFocus());
            fx.loop.advance(200);
            focused.push_back(d.control("altPass").hasFocus());
            d.get<TextBox>("altPass").setText("123456");
            d.get<TextBox>("neuPass1").setText("123456");
            d.get<TextBox>("neuPass2").setText("123456");
            // Equal new PINs move the focus on to OK, and the entries go through even while the
            // counter runs.
            ASSERT_TRUE(d.control("OKButton").hasFocus());
            d.control("OKButton").operatorClick();
        });
        EXPECT_TRUE(fx.change().has_value());
        EXPECT_TRUE(fx.change().has_value());
        EXPECT_EQ(focused, std::vector<bool>(4, sperrzaehler == 0)) << "Sperrzaehler " << sperrzaehler;
    }
}

// The current PIN typed at once, before the tick: the keys moved on to the new PIN's field,
// and the tick leaves them there.
TEST(PinDialogs, TheTickLeavesTheKeysInTheNewPinsField) {
    PinFixture fx;
    std::string focusedAfterTick;
    fx.modal.respond("Dialog3", [&](Form& d) {
        // Typing the right PIN at once moves the focus to neuPass1 before the first tick.
        d.get<TextBox>("altPass").setText("123456");
        ASSERT_TRUE(d.control("neuPass1").hasFocus());
        fx.loop.advance(200);
        focusedAfterTick = d.focused() ? d.focused()->name() : "nothing";
        d.get<TextBox>("neuPass1").setText("654321");
        d.get<TextBox>("neuPass2").setText("654321");
        d.control("OKButton").operatorClick();
    });
    const auto changed = fx.change();
    EXPECT_EQ(focusedAfterTick, "neuPass1");
    ASSERT_TRUE(changed.has_value());
    // "654321" packs to 0x56 0x34 0x12.
    EXPECT_EQ(*changed, (std::array<int, 3>{0x56, 0x34, 0x12}));
}

TEST(PinDialogs, PromptHandsThePinToTheCaller) {
    PinFixture fx;
    fx.modal.respond("Geheimzahl", [&](Form& p) {
        auto& text = p.get<TextBox>("Text1");
        text.setFocus();
        SettingsFixture::type(text, "12345");
        SettingsFixture::enter(text); // five characters: nothing
        EXPECT_TRUE(p.visible());
        SettingsFixture::type(text, "6");
        SettingsFixture::enter(text);
    });
    // A confirmed six-character PIN makes the prompt return 6 and leaves the same result and the
    // text in the plant's GeheimzahlErgebnis and GeheimzahlText.
    EXPECT_EQ(fx.parts.pins.GeheimzahlAbfragen(), 6);
    EXPECT_EQ(fx.plant.GeheimzahlErgebnis, 6);
    EXPECT_EQ(fx.plant.GeheimzahlText, "123456");
}

TEST(PinDialogs, PromptCancelAndEmptyOk) {
    PinFixture fx;
    fx.plant.GeheimzahlText = "vorher";
    // GeheimzahlVorbereiten empties Text1 and selects Option2 before the opening, as the response
    // checks. A cancel keeps the previous GeheimzahlText.
    fx.parts.pins.GeheimzahlVorbereiten();
    fx.modal.respond("Geheimzahl", [&](Form& p) {
        EXPECT_EQ(p.get<TextBox>("Text1").text(), "");
        EXPECT_TRUE(p.get<platform::OptionButton>("Option2").value());
        p.control("OKButton").operatorClick(); // empty: nothing
        EXPECT_TRUE(p.visible());
        p.control("CancelButton").operatorClick();
    });
    // Cancel gives the result 2.
    EXPECT_EQ(fx.parts.pins.GeheimzahlAbfragen(), 2);
    EXPECT_EQ(fx.plant.GeheimzahlText, "vorher");
}

TEST(PinDialogs, PromptKeepsTheCaretAtTheEndWhileThePinIsShort) {
    PinFixture fx;
    fx.modal.respond("Geheimzahl", [&](Form& p) {
        auto& text = p.get<TextBox>("Text1");
        // Sets up a short PIN with the caret at 0 and the focus on OK. Within 300 ms the prompt
        // gives Text1 the focus back with the caret after the last digit, and its timer then runs
        // at 900 ms.
        text.setText("12");
        text.setSelStart(0);
        p.control("OKButton").setFocus();
        fx.loop.advance(300);
        EXPECT_TRUE(text.hasFocus());
        EXPECT_EQ(text.selStart(), 2);
        EXPECT_EQ(p.get<platform::Timer>("Timer1").interval(), 900);
        p.control("CancelButton").operatorClick();
    });
    fx.parts.pins.GeheimzahlAbfragen();
    // Hidden, the prompt leaves the focus alone.
    fx.loop.advance(5000);
    // After cancel the result stays 2.
    EXPECT_EQ(fx.plant.GeheimzahlErgebnis, 2);
}

// At every opening the field has the focus with its text selected: typed digits replace a text
// kept from before (a PIN refused as too short, here; OK left the focus on OK), Enter alone
// confirms a kept PIN. The ticks that bring the focus back leave the selection alone while the
// field has the focus.
TEST(PinDialogs, PromptOpensWithTheFieldFocusedAndItsTextSelected) {
    PinFixture fx;
    std::vector<std::string> opened;
    fx.modal.respond("Geheimzahl", [&](Form& p) {
        auto& text = p.get<TextBox>("Text1");
        opened.push_back(std::string(text.hasFocus() ? "focus " : "no focus ") + text.text() + " [" +
                         text.selText() + "]");
        fx.loop.advance(2000); // the focus ticks
        EXPECT_EQ(text.selText(), text.text());
        // The first opening types five digits and presses OK. The second replaces the kept text by
        // typing, and the third confirms the kept text with Enter alone.
        switch (opened.size()) {
        case 1:
            SettingsFixture::type(text, "12345");
            p.control("OKButton").setFocus();
            p.control("OKButton").operatorClick();
            break;
        case 2:
            SettingsFixture::type(text, "654321");
            SettingsFixture::enter(text);
            break;
        default: SettingsFixture::enter(text); break;
        }
    });
    fx.parts.pins.GeheimzahlVorbereiten();
    EXPECT_EQ(fx.parts.pins.GeheimzahlAbfragen(), 6);
    EXPECT_EQ(fx.plant.GeheimzahlText, "12345");
    EXPECT_EQ(fx.parts.pins.GeheimzahlAbfragen(), 6);
    EXPECT_EQ(fx.plant.GeheimzahlText, "654321");
    EXPECT_EQ(fx.parts.pins.GeheimzahlAbfragen(), 6);
    EXPECT_EQ(fx.plant.GeheimzahlText, "654321");
    // At each opening the field has the focus with the whole kept text selected: empty first, then
    // "12345", then "654321".
    EXPECT_EQ(opened, (std::vector<std::string>{"focus  []", "focus 12345 [12345]", "focus 654321 [654321]"}));
}

TEST(PinDialogs, PromptClosedAnyOtherWayCountsAsCancelled) {
    PinFixture fx;
    fx.plant.GeheimzahlErgebnis = 6;
    // Unloading the window from code is neither OK nor Cancel, yet the result is reset from 6 to
    // 2.
    fx.modal.respond("Geheimzahl", [&](Form& p) { p.unload(); });
    fx.windows["Geheimzahl"].showModal();
    EXPECT_EQ(fx.plant.GeheimzahlErgebnis, 2);
}
