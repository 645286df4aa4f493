/*
 * Tests the scripted message box double and the free helpers it relies on. A ScriptedMessageBox is
 * first loaded with expectations through chained expect calls. Each show call is then checked
 * against the head of that queue. A matching prompt consumes the expectation and returns its
 * scripted answer; anything else is recorded and thrown as UnexpectedMessageBox. A refused box
 * still appears in shown() with no answer, and report() and allExpectationsMet() decide the
 * outcome at the end. The last three tests cover button sets, title fallback and the escaping of
 * control characters.
 */
#include "platform/services/scripted_message_box.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace korvant::platform {
namespace {

TEST(ScriptedMessageBox, AnswersExpectedBoxesInOrderAndRecordsEach) {
    ScriptedMessageBox box;
    // expect returns the box itself, so the second expectation queues behind the first; the \r
    // inside the prompt is part of the text that must match.
    box.expect("Programm verlassen?", Answer::Yes)
        .expect("Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?", Answer::Cancel);

    EXPECT_EQ(box.show("Programm verlassen?", Buttons::YesNo, Icon::Question, ""), Answer::Yes);
    EXPECT_EQ(box.show("Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?",
                       Buttons::YesNoCancel, Icon::Exclamation, "Meldung"),
              Answer::Cancel);

    // report() is streamed only on failure, listing what was missing or unexpected.
    EXPECT_TRUE(box.allExpectationsMet()) << box.report();
    ASSERT_EQ(box.shown().size(), 2u);
    const ShownBox& first = box.shown()[0];
    EXPECT_EQ(first.prompt, "Programm verlassen?");
    EXPECT_EQ(first.buttons, Buttons::YesNo);
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.title, "KORVANT VAVEDE"); // "" is shown as the program's title
    EXPECT_EQ(first.answer, Answer::Yes);
    // A non-empty title passes through unchanged.
    EXPECT_EQ(box.shown()[1].title, "Meldung");
}

TEST(ScriptedMessageBox, UnexpectedBoxThrowsAndIsRecorded) {
    ScriptedMessageBox box;
    try {
        box.show("1.Schnitstelle überprüfen!", Buttons::OK, Icon::Exclamation, "");
        // Reached only if show returned normally; with no expectations queued it has to throw
        // instead.
        FAIL() << "an unexpected box must not be answered";
    } catch (const UnexpectedMessageBox& e) {
        EXPECT_NE(std::string(e.what()).find("1.Schnitstelle überprüfen!"), std::string::npos);
    }
    // A single unexpected box fails the whole script even though nothing was left pending.
    EXPECT_FALSE(box.allExpectationsMet());
    ASSERT_EQ(box.unexpected().size(), 1u);
    // The recorded line gives the prompt, buttons, icon and the already resolved title, then says
    // what was expected instead; here the queue was empty.
    EXPECT_EQ(box.unexpected()[0],
              "unexpected message box \"1.Schnitstelle überprüfen!\" [OK, Exclamation, "
              "\"KORVANT VAVEDE\"]; no box was expected");
    ASSERT_EQ(box.shown().size(), 1u);
    // The box is still logged, but without an answer because none was given.
    EXPECT_FALSE(box.shown()[0].answer.has_value());
}

TEST(ScriptedMessageBox, BoxOutOfOrderDoesNotSkipAhead) {
    ScriptedMessageBox box;
    box.expect("Eintrag löschen?", Answer::Yes).expect("Name Löschen?", Answer::No);

    // Only the head of the queue can match, so the second prompt is refused rather than consumed
    // ahead of the first.
    EXPECT_THROW(box.show("Name Löschen?", Buttons::YesNo, Icon::Question, ""), UnexpectedMessageBox);
    // The refused show leaves both expectations in place, in their original order.
    EXPECT_EQ(box.pending(), (std::vector<std::string>{"Eintrag löschen?", "Name Löschen?"}));
    EXPECT_NE(box.unexpected().at(0).find("expected next: \"Eintrag löschen?\""), std::string::npos);
    // Each pending expectation is reported with its prompt and the answer it would have given.
    EXPECT_NE(box.report().find("expected but never shown: \"Name Löschen?\" (No)"), std::string::npos);
}

TEST(ScriptedMessageBox, ScriptedAnswerMustBeAButtonOfTheBox) {
    ScriptedMessageBox box;
    box.expect("Falsche Eingabe!", Answer::Yes);
    // The prompt matches, but an OK-only box has no Yes button, so the scripted answer is refused
    // and show throws.
    EXPECT_THROW(box.show("Falsche Eingabe!", Buttons::OK, Icon::None, ""), UnexpectedMessageBox);
    EXPECT_NE(box.unexpected().at(0).find("cannot be answered Yes"), std::string::npos);
    EXPECT_FALSE(box.allExpectationsMet());
}

TEST(ScriptedMessageBox, ExpectationNeverShownIsReported) {
    ScriptedMessageBox box;
    box.expect("Programm verlassen?", Answer::No);
    EXPECT_FALSE(box.allExpectationsMet());
    // With nothing shown, the report ends with an explicit none line after the pending list,
    // separated by a newline.
    EXPECT_EQ(box.report(),
              "expected but never shown: \"Programm verlassen?\" (No)\nboxes shown: none");
}

TEST(ScriptedMessageBox, InformationalModeAnswersOnlyOkBoxesNobodyExpected) {
    ScriptedMessageBox box;
    // Switches on answering unexpected OK-only boxes with OK instead of throwing.
    box.allowInformational();
    box.expect("Eintrag löschen?", Answer::No);

    // An OK box before the expected question is let through without using the expectation.
    EXPECT_EQ(box.show("eingabe fertig 1", Buttons::OK, Icon::None, ""), Answer::OK);
    // The expectation is still waiting, so the let-through box did not use it.
    EXPECT_EQ(box.pending().size(), 1u);
    EXPECT_EQ(box.show("Eintrag löschen?", Buttons::YesNo, Icon::Question, ""), Answer::No);
    // A question is never answered by default.
    EXPECT_THROW(box.show("Name Löschen?", Buttons::YesNo, Icon::Question, ""), UnexpectedMessageBox);
    // The let-through box is recorded with the OK it was given.
    EXPECT_EQ(box.shown()[0].answer, Answer::OK);
}

TEST(ScriptedMessageBox, InformationalModeStillLetsAnOkBoxMatchItsExpectation) {
    ScriptedMessageBox box;
    box.allowInformational();
    box.expect(" 3 Datensätze exportiert.", Answer::OK);
    // Here the OK box equals the head expectation, so it consumes that expectation instead of
    // being passed over as informational.
    box.show(" 3 Datensätze exportiert.", Buttons::OK, Icon::Information, "KORVANT VAVEDE");
    EXPECT_TRUE(box.allExpectationsMet()) << box.report();
}

TEST(ScriptedMessageBox, AnExpectedTextMustBeThePromptWholeUnlessContainmentIsAskedFor) {
    ScriptedMessageBox box;
    box.expect("Programm verlassen?", Answer::Yes);
    // An extra trailing character fails here and a missing one fails on the next line, since plain
    // expect compares the whole prompt.
    EXPECT_THROW(box.show("Programm verlassen??", Buttons::YesNo, Icon::Question, ""), UnexpectedMessageBox);
    EXPECT_THROW(box.show("Programm verlassen", Buttons::YesNo, Icon::Question, ""), UnexpectedMessageBox);
    ScriptedMessageBox part;
    // expectContaining matches any prompt that holds the text, so the varying count in front does
    // not matter.
    part.expectContaining("Datensätze exportiert.", Answer::OK);
    EXPECT_EQ(part.show(" 12 Datensätze exportiert.", Buttons::OK, Icon::Information, ""), Answer::OK);
    EXPECT_TRUE(part.allExpectationsMet()) << part.report();
}

TEST(MessageBox, ButtonsGiveExactlyTheirAnswers) {
    using A = Answer;
    // Each button set paired with the exact answers its box can return.
    const std::vector<std::pair<Buttons, std::set<Answer>>> table = {
        {Buttons::OK, {A::OK}},
        {Buttons::OKCancel, {A::OK, A::Cancel}},
        {Buttons::AbortRetryIgnore, {A::Abort, A::Retry, A::Ignore}},
        {Buttons::YesNoCancel, {A::Yes, A::No, A::Cancel}},
        {Buttons::YesNo, {A::Yes, A::No}},
        {Buttons::RetryCancel, {A::Retry, A::Cancel}},
    };
    // Every code from 1 through 7 is cast to an Answer and must be accepted exactly when it is in
    // the row's set, so both missing and extra answers fail.
    for (const auto& [buttons, answers] : table)
        for (int code = 1; code <= 7; ++code)
            EXPECT_EQ(isButtonOf(static_cast<A>(code), buttons), answers.count(static_cast<A>(code)) == 1)
                << toString(buttons) << " / " << toString(static_cast<A>(code));
}

TEST(MessageBox, TitleFallsBackOnTheProgramsTitle) {
    // An empty title resolves to the program's name.
    EXPECT_EQ(boxTitle(""), "KORVANT VAVEDE");
    EXPECT_EQ(boxTitle("Meldung"), "Meldung");
}

TEST(MessageBox, FailureMessagesShowLineBreaks) {
    // \r\n escapes as two sequences. A NUL becomes \x00; that input is built with an explicit
    // length because a C string would end at the NUL. Non-ASCII letters pass through as they are.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"a\rb", "a\\rb"},
        {"a\r\nb", "a\\r\\nb"},
        {"x\ty", "x\\ty"},
        {std::string("n\0ul", 4), "n\\x00ul"},
        {"Türöffnungszeit", "Türöffnungszeit"},
    };
    for (const auto& [in, out] : table) EXPECT_EQ(visibleText(in), out);
}

} // namespace
} // namespace korvant::platform
