#pragma once
// Misbehaviour a test or the demo can switch on and off. Each switch acts on every answer
// while it is on; one-off events (a restart message, noise, a line break, a tag-34 message)
// are calls of the installation.
#include "platform/loop/event_loop.h"
#include "sim/terminal_dialogue.h"

#include <functional>
#include <string>
#include <string_view>

namespace korvant::sim {

struct Faults {
    bool silent = false;    // the line is dead: nothing is taken, nothing is answered
    bool refuse = false;    // every command the module would acknowledge gets a NAK instead
    bool noise = false;     // a burst of garbage bytes goes before every answer
    bool lineBreak = false; // every answer is lost in a line break
    bool wrongPin = false;  // terminals answer every PIN with "N"
    ImageEcho imageEcho = ImageEcho::Whole; // how a downloaded image is sent back
    int corruptEchoOf = 0; // terminal 1..8 that returns every downloaded image with a byte changed; 0: none
    bool echoCheckByte = false;              // a check byte follows the echo of a downloaded image
    platform::Millis extraDelay = 0;         // added to every answer's delay (slow answers)
    // A test's own pause before one answer, given its bytes; added to the delays above.
    std::function<platform::Millis(std::string_view answer)> answerPause;
    int refuseBlockList = 0; // the next n block-list frames (entries and end marks) get a NAK
    // The "ATO" of the switch to 2400 baud that comes after this many answered ones is lost
    // (the module switches all the same); once, then it is -1 again. -1: none is lost.
    int atoLostAfter = -1;
    std::string refuseOnce;  // the next command whose text holds this gets a NAK, once
    // A test's own choice, given a command's text: true refuses it with a NAK.
    std::function<bool(std::string_view command)> refuseCommand;
    int loseAnswers = 0; // the next n answers are lost on the way to the PC (the command was taken)
};

} // namespace korvant::sim
