#pragma once
// The message box on the desktop: a modal Qt box with the program's button texts (German,
// or English under an English user interface) and the requested icon. It waits in a nested
// event loop, so timers and the serial port go on meanwhile.
#include "platform/services/message_box.h"

#include <functional>

class QMessageBox;

namespace korvant::gui {

class QtMessageBox : public platform::MessageBox {
public:
    platform::Answer show(const std::string& prompt, platform::Buttons buttons, platform::Icon icon,
                          const std::string& title) override;

    // The box being shown, if any (for tests that play the operator).
    static QMessageBox* active();

    // While ending() holds (the program is being ended), no box opens: each is answered at
    // once as if closed, so nothing waits for an operator any more.
    void refuseWhen(std::function<bool()> ending) { ending_ = std::move(ending); }

private:
    std::function<bool()> ending_;
};

} // namespace korvant::gui
