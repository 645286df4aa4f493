// The window layer's conversions that need no window: anchoring, keys, message-box buttons,
// file filters, grid alignment, colours and captions.
#include "gui/anchors.h"
#include "gui/box_buttons.h"
#include "gui/convert.h"
#include "gui/grid_table_model.h"
#include "gui/keys.h"
#include "gui/qt_file_dialog.h"

#include <gtest/gtest.h>

namespace korvant::gui {
namespace {

TEST(Anchors, EachEdgeKeepsItsDistance) {
    // In the cases, the four values of a rect read as left, top, width and height. An anchored
    // edge keeps its distance to the parent's edge. Anchoring both sides of an axis grows the size
    // by the delta, and anchoring only the far side moves the position. With no anchor on an axis,
    // the control moves by half the delta: 100 + 300/2 = 250 and 200 + 400/2 = 400.
    const TwipsRect r{100, 200, 1000, 500};
    struct Case {
        const char* anchors;
        int dw, dh;
        TwipsRect expected;
    } cases[] = {
        {"LT", 300, 400, {100, 200, 1000, 500}},
        {"LTRB", 300, 400, {100, 200, 1300, 900}},
        {"TR", 300, 400, {400, 200, 1000, 500}},
        {"LRB", 300, 400, {100, 600, 1300, 500}},
        {"LTB", -100, -200, {100, 200, 1000, 300}},
        {"LTRB", -2000, -2000, {100, 200, 0, 0}}, // never below zero
        {"", 300, 400, {250, 400, 1000, 500}},    // neither side: keeps to the centre
        {"B", 0, 400, {100, 600, 1000, 500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(anchoredRect(r, c.anchors, c.dw, c.dh), c.expected) << c.anchors << " " << c.dw << "," << c.dh;
}

TEST(Keys, QtKeysBecomeTheProgramsCodes) {
    // The expected value holds a key code, a modifier mask (Shift 1, Ctrl 2, Alt 4, so Ctrl+Alt is
    // 6) and a character. Keypad 5 gets a code apart from 5 on the main keys. Return and Enter
    // both give 13. Ctrl with a letter gives the control character whether or not Qt's text
    // already is one, as Ctrl+A with text "a" gives 1. Delete, Tab and the arrows carry no
    // character.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        ModelKey expected;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", {65, 0, 'a'}},
        {Qt::Key_A, Qt::ShiftModifier, "A", {65, 1, 'A'}},
        {Qt::Key_5, Qt::NoModifier, "5", {53, 0, '5'}},
        {Qt::Key_5, Qt::KeypadModifier, "5", {101, 0, '5'}},
        {Qt::Key_Return, Qt::NoModifier, "\r", {13, 0, 13}},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", {13, 0, 13}},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", {8, 0, 8}},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", {27, 0, 27}},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", {46, 0, 0}},
        {Qt::Key_Left, Qt::NoModifier, "", {37, 0, 0}},
        {Qt::Key_F1, Qt::NoModifier, "", {112, 0, 0}},
        {Qt::Key_C, Qt::ControlModifier, "\x03", {67, 2, 3}},
        {Qt::Key_A, Qt::ControlModifier, "a", {65, 2, 1}},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", {81, 6, '@'}},
        {Qt::Key_Tab, Qt::NoModifier, "\t", {9, 0, 0}},
        {Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä"), {0, 0, 0xE4}},
        {Qt::Key_Shift, Qt::ShiftModifier, "", {16, 1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modelKey(c.key, c.mods, c.text), c.expected) << c.key;
}

TEST(BoxButtons, GermanAndEnglishTextsInTheClassicOrder) {
    using A = platform::Answer;
    using L = resources::Language;
    struct Case {
        platform::Buttons buttons;
        L language;
        std::vector<BoxButton> expected;
    } cases[] = {
        {platform::Buttons::OK, L::German, {{A::OK, "OK"}}},
        {platform::Buttons::OKCancel, L::German, {{A::OK, "OK"}, {A::Cancel, "Abbrechen"}}},
        {platform::Buttons::YesNo, L::German, {{A::Yes, "Ja"}, {A::No, "Nein"}}},
        {platform::Buttons::YesNoCancel, L::German, {{A::Yes, "Ja"}, {A::No, "Nein"}, {A::Cancel, "Abbrechen"}}},
        {platform::Buttons::AbortRetryIgnore, L::German,
         {{A::Abort, "Abbrechen"}, {A::Retry, "Wiederholen"}, {A::Ignore, "Ignorieren"}}},
        {platform::Buttons::RetryCancel, L::German, {{A::Retry, "Wiederholen"}, {A::Cancel, "Abbrechen"}}},
        {platform::Buttons::YesNoCancel, L::English, {{A::Yes, "Yes"}, {A::No, "No"}, {A::Cancel, "Cancel"}}},
        {platform::Buttons::AbortRetryIgnore, L::English, {{A::Abort, "Abort"}, {A::Retry, "Retry"}, {A::Ignore, "Ignore"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(boxButtons(c.buttons, c.language), c.expected) << toString(c.buttons);
}

TEST(BoxButtons, ClosingABoxGivesOneOfItsOwnAnswers) {
    using B = platform::Buttons;
    for (B b : {B::OK, B::OKCancel, B::AbortRetryIgnore, B::YesNoCancel, B::YesNo, B::RetryCancel})
        EXPECT_TRUE(platform::isButtonOf(closedAnswer(b), b)) << toString(b);
    EXPECT_EQ(closedAnswer(B::YesNoCancel), platform::Answer::Cancel);
    EXPECT_EQ(closedAnswer(B::YesNo), platform::Answer::No);
}

TEST(FileDialogFilters, ClassicFilterTextsBecomeQtNameFilters) {
    // Filter texts come in pairs of description and pattern separated by "|". Patterns joined by
    // ";" become one space-separated list in the parentheses. Parentheses inside a description
    // become brackets. A text without a pattern gives no filter.
    struct Case {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Anlagen datei *.anl|*.anl|Alle Dateien     *.*|*.*", {"Anlagen datei *.anl (*.anl)", "Alle Dateien     *.* (*.*)"}},
        {"Text Datei|*.txt;*.prn", {"Text Datei (*.txt *.prn)"}},
        {"Liste (alt)|*.dat", {"Liste [alt] (*.dat)"}},
        {"", {}},
        {"Ohne Muster", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(nameFilters(c.filter), c.expected) << c.filter;
}

TEST(GridAlignment, ThirdsAndGeneral) {
    // Alignment codes 0, 4 and 7 pick left, centre and right. Code 9 puts numbers right and other
    // text left. An unknown code, like 42, falls back to left. Every case is centred vertically.
    struct Case {
        int a;
        const char* text;
        Qt::Alignment expected;
    } cases[] = {
        {0, "x", Qt::AlignLeft | Qt::AlignVCenter},   {4, "x", Qt::AlignHCenter | Qt::AlignVCenter},
        {7, "x", Qt::AlignRight | Qt::AlignVCenter},  {9, "12.5", Qt::AlignRight | Qt::AlignVCenter},
        {9, "Karte", Qt::AlignLeft | Qt::AlignVCenter}, {42, "x", Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const auto& c : cases) EXPECT_EQ(cellAlignment(c.a, c.text), c.expected) << c.a << " " << c.text;
}

TEST(GridCells, ALongTextIsShownCutAtItsCharacters) {
    // The limit counts characters, not UTF-8 bytes: a999 plus "öü" is 1001 characters, so 1000 are
    // kept and "…" is added. A text of exactly the limit is shown whole, even though each "ö"
    // takes two bytes.
    const std::string a999(kShownCellChars - 1, 'a');
    const std::string a1000(kShownCellChars, 'a');
    const std::string oe1000 = [] {
        std::string s;
        for (std::size_t i = 0; i < kShownCellChars; ++i) s += "ö";
        return s;
    }();
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"", ""},
        {"Anna Berger", "Anna Berger"},
        {a1000, a1000},
        {a1000 + "b", a1000 + "…"},
        {a999 + "öü", a999 + "ö…"}, // characters, not bytes
        {oe1000, oe1000},
        {oe1000 + "x", oe1000 + "…"},
        {std::string(3'000'000, 'z'), std::string(kShownCellChars, 'z') + "…"},
    };
    for (const Case& c : cases) EXPECT_EQ(shownInCell(c.text), c.shown) << c.text.size();
}

TEST(Convert, ColoursCaptionsPointersAndPixels) {
    // Colours are packed with red in the low byte, so 0x0000FF is red. The default colour maps to
    // an invalid QColor, and the three samples survive the round trip.
    EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_FALSE(toQColor(platform::kDefaultColour).isValid());
    for (platform::Colour c : {0x000000u, 0x123456u, 0xFFFFFFu}) EXPECT_EQ(fromQColor(toQColor(c)), c);
    EXPECT_EQ(withoutMnemonic("&Öffnen"), QString::fromUtf8("Öffnen"));
    // A single "&" is dropped, "&&" becomes "&", and a trailing "&" disappears.
    EXPECT_EQ(withoutMnemonic("Drucken && Export"), "Drucken & Export");
    EXPECT_EQ(withoutMnemonic("Ende&"), "Ende");
    EXPECT_EQ(cursorShape(platform::MousePointer::Hourglass), Qt::WaitCursor);
    EXPECT_EQ(cursorShape(platform::MousePointer::NoDrop), Qt::ForbiddenCursor);
    EXPECT_EQ(cursorShape(platform::MousePointer::Arrow), Qt::ArrowCursor);
    EXPECT_EQ(toPixels(1440), 96);
    // Touching controls stay touching: edges are rounded, not sizes.
    EXPECT_EQ(toPixels(0, 0, 1007, 10).right() + 1, toPixels(1007, 0, 500, 10).left());
}

} // namespace
} // namespace korvant::gui
