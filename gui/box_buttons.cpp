/*
 * Turns a message box's button set into its answers in display order, each with a caption in
 * English or German, and picks the answer a box gives when closed without a button. answersOf maps
 * the set to answers, textOf gives each caption, and boxButtons pairs them. Every language other
 * than German gets the English captions.
 */
#include "gui/box_buttons.h"

namespace korvant::gui {
namespace {

// OK reads the same in both languages; in German, Cancel and Abort share the caption "Abbrechen".
std::string textOf(platform::Answer a, resources::Language l) {
    const bool de = l == resources::Language::German;
    switch (a) {
    case platform::Answer::OK: return "OK";
    case platform::Answer::Cancel: return de ? "Abbrechen" : "Cancel";
    case platform::Answer::Abort: return de ? "Abbrechen" : "Abort";
    case platform::Answer::Retry: return de ? "Wiederholen" : "Retry";
    case platform::Answer::Ignore: return de ? "Ignorieren" : "Ignore";
    case platform::Answer::Yes: return de ? "Ja" : "Yes";
    case platform::Answer::No: return de ? "Nein" : "No";
    }
    // Reached only for an Answer value outside the enumerators, which gets an empty caption.
    return {};
}

std::vector<platform::Answer> answersOf(platform::Buttons b) {
    using A = platform::Answer;
    switch (b) {
    case platform::Buttons::OK: return {A::OK};
    case platform::Buttons::OKCancel: return {A::OK, A::Cancel};
    case platform::Buttons::AbortRetryIgnore: return {A::Abort, A::Retry, A::Ignore};
    case platform::Buttons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
    case platform::Buttons::YesNo: return {A::Yes, A::No};
    case platform::Buttons::RetryCancel: return {A::Retry, A::Cancel};
    }
    // A Buttons value outside the listed sets shows a single OK button.
    return {A::OK};
}

} // namespace

std::vector<BoxButton> boxButtons(platform::Buttons buttons, resources::Language language) {
    std::vector<BoxButton> out;
    // The order of answersOf is kept, so YesNoCancel gives Yes, No, Cancel.
    for (platform::Answer a : answersOf(buttons)) out.push_back({a, textOf(a, language)});
    return out;
}

// For example, YesNo has no Cancel, so closing gives No, and AbortRetryIgnore gives Abort.
platform::Answer closedAnswer(platform::Buttons buttons) {
    switch (buttons) {
    case platform::Buttons::OK: return platform::Answer::OK;
    case platform::Buttons::YesNo: return platform::Answer::No;
    case platform::Buttons::AbortRetryIgnore: return platform::Answer::Abort;
    case platform::Buttons::OKCancel:
    case platform::Buttons::YesNoCancel:
    case platform::Buttons::RetryCancel: return platform::Answer::Cancel;
    }
    // An unlisted Buttons value closes as Cancel.
    return platform::Answer::Cancel;
}

} // namespace korvant::gui
