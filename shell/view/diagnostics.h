#pragma once
// The diagnostics window "Diagnose": a list of lines that can be cleared and printed, three
// boxes ticked when it opens, and a list that keeps 1500 twips of room below it. Closing it
// takes the check mark off the menu entry "Monitor".
#include "program/context.h"

namespace korvant::shell {

class Diagnostics {
public:
    explicit Diagnostics(program::Context& ctx);

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void Command1_Click(); // "Löschen"
    void Command2_Click(); // "Drucken"

private:
    platform::Form& window() const { return ctx_.windows["Diagnose"]; }
    program::Context& ctx_;
};

} // namespace korvant::shell
