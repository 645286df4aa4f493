#pragma once
// The door states of a status answer and how the plant view shows each one.
#include <string_view>

namespace korvant::link {

struct DoorState {
    char code;                  // character 5 of field 4 of the status answer
    std::string_view listText;  // after the terminal's name in List1
    std::string_view logText;   // after the terminal's name in the activity log
    int picture;                // bitmap resource of the terminal icon
    std::string_view labelText; // after the terminal number under the icon
    bool fault;                 // the terminal's time-zone cells show the fault picture
};

// nullptr for a state the table does not list (the display then stays as it is).
const DoorState* doorState(char code);

} // namespace korvant::link
