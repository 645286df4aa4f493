#pragma once
// The operator's message box: a prompt, a set of buttons, an icon and a title; the call
// waits until the operator has answered and returns the button pressed.
#include <string>

namespace korvant::platform {

// The program's title, shown on every box that names no title of its own.
inline constexpr const char* kApplicationTitle = "KORVANT VAVEDE";

enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
// The classic answer codes; the program compares answers with these numbers.
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // title "" means the application's title (boxTitle).
    virtual Answer show(const std::string& prompt, Buttons buttons, Icon icon,
                        const std::string& title) = 0;
};

// The title a box carries: the given one, or the application's title for "".
std::string boxTitle(const std::string& title);

// Whether the box offers a button that gives this answer. A real box must never return
// anything else, or the caller would act on an answer the operator could not have given.
bool isButtonOf(Answer answer, Buttons buttons);

const char* toString(Buttons b);
const char* toString(Icon i);
const char* toString(Answer a);

} // namespace korvant::platform
