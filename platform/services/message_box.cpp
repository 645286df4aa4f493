/*
 * Helpers shared by message box implementations: the title fallback, the check that an answer
 * belongs to the buttons shown, and readable names for the enumerators.
 */
#include "platform/services/message_box.h"

namespace korvant::platform {

std::string boxTitle(const std::string& title) {
    return title.empty() ? std::string(kApplicationTitle) : title;
}

// Example: Cancel belongs to OKCancel, YesNoCancel and RetryCancel, but not to YesNo.
bool isButtonOf(Answer a, Buttons b) {
    switch (b) {
    case Buttons::OK: return a == Answer::OK;
    case Buttons::OKCancel: return a == Answer::OK || a == Answer::Cancel;
    case Buttons::AbortRetryIgnore:
        return a == Answer::Abort || a == Answer::Retry || a == Answer::Ignore;
    case Buttons::YesNoCancel: return a == Answer::Yes || a == Answer::No || a == Answer::Cancel;
    case Buttons::YesNo: return a == Answer::Yes || a == Answer::No;
    case Buttons::RetryCancel: return a == Answer::Retry || a == Answer::Cancel;
    }
    // A value outside the enumerators never counts as a button of the box.
    return false;
}

const char* toString(Buttons b) {
    switch (b) {
    case Buttons::OK: return "OK";
    case Buttons::OKCancel: return "OKCancel";
    case Buttons::AbortRetryIgnore: return "AbortRetryIgnore";
    case Buttons::YesNoCancel: return "YesNoCancel";
    case Buttons::YesNo: return "YesNo";
    case Buttons::RetryCancel: return "RetryCancel";
    }
    // "?" covers a value cast from a number outside the enumerators; the other two toString
    // functions do the same.
    return "?";
}

const char* toString(Icon i) {
    switch (i) {
    case Icon::None: return "None";
    case Icon::Critical: return "Critical";
    case Icon::Question: return "Question";
    case Icon::Exclamation: return "Exclamation";
    case Icon::Information: return "Information";
    }
    return "?";
}

const char* toString(Answer a) {
    switch (a) {
    case Answer::OK: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Abort: return "Abort";
    case Answer::Retry: return "Retry";
    case Answer::Ignore: return "Ignore";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    }
    return "?";
}

} // namespace korvant::platform
