#pragma once
// Small helpers that keep the window descriptions readable: one line per control.
#include "resources/window_description.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace korvant::resources::build {

using Props = std::map<std::string, std::string>;

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

// A window of the given client size; the outer size adds the frame, the title bar and,
// for a window with a menu bar, the menu line.
WindowDescription window(std::string name, std::string caption, int clientWidth,
                         int clientHeight, bool menuBar = false, Props props = {});

ControlDescription control(Kind kind, std::string name, std::string caption, Box box,
                           std::string container = {}, Props props = {});
ControlDescription element(Kind kind, std::string name, int index, std::string caption, Box box,
                           std::string container = {}, Props props = {});
// A menu entry; parent is the menu it drops down from ("" for the menu bar).
ControlDescription menu(std::string name, std::string caption, std::string parent = {},
                        Props props = {});
ControlDescription timer(std::string name, int intervalMs, bool enabled);

// Grid columns: heading text and width in twips, one per column.
Props gridProps(int rows, int fixedRows, const std::vector<std::pair<std::string, int>>& columns);
Props tabProps(const std::vector<std::string>& captions);

// Props of b added to a (b wins on a clash).
Props with(Props a, const Props& b);

} // namespace korvant::resources::build
