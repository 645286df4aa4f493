// The PIN prompt on its Qt window, in a read-out of two terminals against the module simulator
// (virtual time): the operator types the PIN the moment each prompt shows, with real key
// events to the widget that has the keys, and Enter. The PIN frames on the line carry what was
// typed: at the first prompt of the job, at the prompt for the next terminal (which opens with
// the PIN typed before, selected), and after a PIN the terminal refused. Enter alone at the
// next prompt confirms the PIN kept from before.
#include "app/tests/shown_program.h"
#include "link/terminal/tests/terminal_fixture.h"
#include "platform/loop/virtual_loop.h"
#include "program/testing/whole_program.h"
#include "sim/installation.h"

#include <memory>
#include <string>
#include <vector>

namespace korvant::app::testing {
namespace {

using namespace program::testing;
using link::testing::TerminalFixture;

constexpr const char* kKinds = "33000000"; // Tuer1 and Tuer2

struct PromptCase {
    const char* name;
    const char* pins[2];             // the terminals' own PINs
    std::vector<std::string> typed;  // what the operator types at each opening; "\r" is Enter
    std::vector<std::string> frames; // the PIN frames on the line, in order: "Tuer<n> <pin>"
    // Before typing, the operator clicks the prompt's text "Geheimzahl für ..." and free space
    // of the window (to bring it forward, or missing the field).
    bool clicksBeside = false;
};

const PromptCase kCases[] = {
    {"DifferentPins", {"123456", "654321"}, {"123456\r", "654321\r"}, {"Tuer1 123456", "Tuer2 654321"}},
    {"SharedPinConfirmedWithEnter", {"123456", "123456"}, {"123456\r", "\r"}, {"Tuer1 123456", "Tuer2 123456"}},
    {"RefusedPinTypedOver",
     {"123456", "654321"},
     {"111111\r", "123456\r", "654321\r"},
     {"Tuer1 111111", "Tuer1 123456", "Tuer2 654321"}},
    {"TextAndFreeSpaceClickedFirst",
     {"123456", "654321"},
     {"123456\r", "654321\r"},
     {"Tuer1 123456", "Tuer2 654321"},
     true},
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

struct PinPromptKeys : QtReady,
                       Surroundings<platform::VirtualLoop, gui::WindowHost>,
                       WholeProgram,
                       ::testing::TestWithParam<PromptCase> {
    std::unique_ptr<sim::Installation> module;
    std::size_t openings = 0;
    std::vector<std::string> focusAtOpening; // the widget with the keys as each prompt showed

    PinPromptKeys() : WholeProgram(ctx) {
        const PromptCase& c = GetParam();
        const plant::Image tuer1 = blankTerminalImage(0, 0x11, 0x01, 8, 0, c.pins[0]);
        const plant::Image tuer2 = blankTerminalImage(1, 0x11, 0x01, 8, 0, c.pins[1]);
        writePlant(data, kKinds, {{"Tuer1.S2D", tuer1}, {"Tuer2.S2D", tuer2}});
        doubles.messages.allowInformational();
        module = std::make_unique<sim::Installation>(loop, simulatedModule(kKinds, c.pins[0]));
        module->terminal(1).image = TerminalFixture::bytesOf(tuer1);
        module->terminal(2).image = TerminalFixture::bytesOf(tuer2);
        module->attach(line.farEnd());
    }
    ~PinPromptKeys() override {
        module->detach();
        for (const auto& [name, form] : windows.all()) modal.forget(*form);
    }

    bool advanceUntil(const std::function<bool()>& done, platform::Millis limit) {
        for (platform::Millis m = 0; m < limit && !done(); ++m) loop.advance(1);
        return done();
    }

    // The operator at the prompt: each time its window shows, the window manager makes it the
    // active window and the operator types at once, key by key, to whatever has the keys.
    void operatorAtPrompt() {
        platform::Form& prompt = windows["Geheimzahl"];
        loop.callLater(1, [this, &prompt] {
            gui::FormWindow* w = modal.existingWindow(prompt);
            if (!w || !w->isVisible()) return operatorAtPrompt();
            QApplication::setActiveWindow(w);
            gui::testing::settle();
            QWidget* keys = QApplication::focusWidget();
            focusAtOpening.push_back(keys ? keys->objectName().toStdString() : "nothing");
            if (GetParam().clicksBeside) clickBeside(prompt, *w);
            const auto& typed = GetParam().typed;
            const std::string text = typed[std::min(openings, typed.size() - 1)];
            ++openings;
            ShownProgram::type(text);
            awaitHidden(prompt);
        });
    }
    // Real clicks on the prompt's text and on free space below the buttons.
    void clickBeside(platform::Form& prompt, gui::FormWindow& w) {
        QWidget* text = w.widgetOf(prompt.control("Label1"));
        ASSERT_NE(text, nullptr);
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(4, text->height() / 2));
        gui::testing::settle();
        QTest::mouseClick(w.clientArea(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
        gui::testing::settle();
    }
    void awaitHidden(platform::Form& prompt) {
        loop.callLater(1, [this, &prompt] {
            gui::FormWindow* w = modal.existingWindow(prompt);
            if (w && w->isVisible()) return awaitHidden(prompt);
            operatorAtPrompt();
        });
    }

    // The PIN frames the program sent, in order, as "Tuer<n> <pin>" for the PINs of the case.
    std::vector<std::string> pinFrames() const {
        std::vector<std::string> pins;
        for (const std::string& typed : GetParam().typed)
            if (const std::string pin = typed.substr(0, typed.find('\r')); pin.size() == 6) pins.push_back(pin);
        return TerminalFixture::pinFramesIn(line.sentBy(platform::LineSide::Port), pins);
    }
    bool readOutAsked(int t) const {
        return line.sentBy(platform::LineSide::Port).find(TerminalFixture::toTerminal(t, "E")) !=
               std::string::npos;
    }
};

TEST_P(PinPromptKeys, ThePinFramesCarryWhatWasTypedAtEachPrompt) {
    Form1().load();
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit && !Form1().get<platform::Timer>("Timer2").enabled(); },
                             20'000));
    operatorAtPrompt();
    Form1().control("Command14").operatorClick(); // "Auslesen": every terminal, one after the other
    EXPECT_TRUE(advanceUntil([&] { return readOutAsked(2) && !Form1().get<platform::Timer>("TimerMles").enabled() &&
                                          !windows["Geheimzahl"].visible(); },
                             120'000));
    advanceUntil([] { return false; }, 15'000); // the second image comes in
    EXPECT_EQ(pinFrames(), GetParam().frames);
    EXPECT_EQ(openings, GetParam().typed.size());
    EXPECT_EQ(focusAtOpening, std::vector<std::string>(GetParam().typed.size(), "Text1"));
    EXPECT_TRUE(readOutAsked(1));
    EXPECT_TRUE(readOutAsked(2));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

INSTANTIATE_TEST_SUITE_P(Prompts, PinPromptKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PromptCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace korvant::app::testing
