#include "resources/icons/canvas.h"
#include "resources/icons/icon_sets.h"

namespace korvant::resources::icons {

namespace {

constexpr int kSize = 32;

// A door in its frame on a white ground: the frame in dark grey, the leaf in the colour of
// the door's state.
Canvas closedDoor(uint32_t leaf) {
    Canvas c(kSize, kSize, colour::kWhite);
    c.fill(7, 2, 18, 28, colour::kDarkGrey);
    c.fill(9, 4, 14, 26, leaf);
    c.outline(9, 4, 14, 26, colour::kBlack);
    c.disc(20, 17, 1, colour::kBlack); // knob
    return c;
}

// A terminal: grey housing with a display and a card slot.
void terminal(Canvas& c, uint32_t housing, uint32_t display) {
    c.fill(8, 3, 16, 26, housing);
    c.outline(8, 3, 16, 26, colour::kBlack);
    c.fill(11, 6, 10, 6, display);
    c.outline(11, 6, 10, 6, colour::kBlack);
    c.fill(11, 20, 10, 2, colour::kBlack); // card slot
}

Icon asked() {
    Canvas c(kSize, kSize, colour::kYellow);
    terminal(c, colour::kGrey, colour::kGreen);
    return std::move(c).finish(109, "terminal present; asked for its state and not answered yet");
}

Icon closed() {
    Canvas c = closedDoor(colour::kRed);
    c.fill(14, 13, 4, 3, colour::kBlack); // padlock body over the leaf
    c.outline(14, 10, 4, 4, colour::kBlack);
    return std::move(c).finish(110, "door closed (Geschlossen)");
}

Icon absent() {
    Canvas c(kSize, kSize, colour::kWhite);
    terminal(c, colour::kLightGrey, colour::kLightGrey);
    c.line(4, 4, 27, 27, colour::kDarkGrey);
    c.line(27, 4, 4, 27, colour::kDarkGrey);
    return std::move(c).finish(111, "no terminal: none configured, removed or not present");
}

Icon fault() {
    Canvas c(kSize, kSize, colour::kWhite);
    for (int y = 0; y < 26; ++y) // warning triangle, apex at the top
        c.fill(16 - y / 2 - 1, 3 + y, y + 2, 1, colour::kRed);
    c.fill(15, 12, 2, 10, colour::kWhite); // exclamation mark
    c.fill(15, 24, 2, 2, colour::kWhite);
    return std::move(c).finish(112, "terminal reports a fault (Störung)");
}

Icon controlled() {
    Canvas c = closedDoor(colour::kYellow);
    c.fill(1, 12, 5, 9, colour::kDarkGrey); // card reader beside the door
    c.fill(2, 14, 3, 1, colour::kGreen);
    c.fill(2, 18, 3, 1, colour::kBlack);
    return std::move(c).finish(115, "door controlled by card within the time zones (Kontrolliert)");
}

Icon open() {
    Canvas c(kSize, kSize, colour::kWhite);
    c.fill(7, 2, 18, 28, colour::kDarkGrey);
    c.fill(9, 4, 14, 26, colour::kBlack); // the opening
    for (int x = 0; x < 7; ++x)           // the leaf swung towards the viewer
        c.fill(9 + x, 4 + x / 2, 1, 26 - x, colour::kGreen);
    c.line(9, 4, 15, 7, colour::kBlack);
    c.line(15, 7, 15, 29, colour::kBlack);
    return std::move(c).finish(116, "door open (Offen, Geöffnet)");
}

Icon spare() {
    Canvas c(kSize, kSize, colour::kWhite);
    terminal(c, colour::kLightGrey, colour::kWhite);
    c.text(14, 13, "?", colour::kBlue, 1);
    return std::move(c).finish(117, "terminal of unknown state (not used by the program)");
}

// Manual control: the terminal with an orange "H" (Handsteuerung); a bar for a lasting
// override, a clock for one that ends with the next switching command.
Canvas manual() {
    Canvas c(kSize, kSize, colour::kWhite);
    terminal(c, colour::kGrey, colour::kGreen);
    c.disc(22, 22, 8, colour::kOrange);
    c.text(20, 19, "H", colour::kWhite, 1);
    return c;
}

Icon manualLasting() {
    Canvas c = manual();
    c.fill(1, 29, 30, 3, colour::kOrange);
    return std::move(c).finish(125, "door under lasting manual control (Dauer Steuerung)");
}

Icon manualUntilNextCommand() {
    Canvas c = manual();
    c.disc(6, 6, 5, colour::kWhite);
    c.arc(6, 6, 5, 0, 360, colour::kBlack);
    c.line(6, 6, 6, 3, colour::kBlack);
    c.line(6, 6, 8, 7, colour::kBlack);
    return std::move(c).finish(126, "door under manual control until the next switching command");
}

} // namespace

std::vector<Icon> terminalIcons() {
    return {asked(), closed(), absent(), fault(), controlled(), open(), spare(), manualLasting(),
            manualUntilNextCommand()};
}

} // namespace korvant::resources::icons
