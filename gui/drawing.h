#pragma once
// Paints what the program drew on a surface (a window, a picture box): lines, outlined and
// filled boxes and texts, in twips of the surface.
#include "platform/controls/draw_surface.h"

#include <QPainter>

#include <vector>

namespace korvant::gui {

void paintDrawing(QPainter& painter, const std::vector<platform::DrawOp>& ops);

} // namespace korvant::gui
