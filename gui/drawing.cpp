/*
 * Replays the program's draw operations in order, so later ones paint over earlier ones,
 * converting twips to pixels. The painter's state is saved and restored, so the caller's pen,
 * brush and font are unchanged afterwards. Operations in the default colour are drawn in black.
 */
#include "gui/drawing.h"

#include "gui/convert.h"

#include <QFontMetrics>

#include <algorithm>

namespace korvant::gui {
namespace {

// The box between two corners given in either order, its edges on whole pixels.
QRect boxBetween(double x1, double y1, double x2, double y2) {
    // The corners are truncated to whole twips before toPixels rounds the edges.
    const double left = std::min(x1, x2), top = std::min(y1, y2);
    return toPixels(static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::abs(x2 - x1)),
                    static_cast<int>(std::abs(y2 - y1)));
}

} // namespace

void paintDrawing(QPainter& painter, const std::vector<platform::DrawOp>& ops) {
    painter.save();
    for (const auto& op : ops) {
        const QColor colour = op.colour == platform::kDefaultColour ? QColor(Qt::black) : toQColor(op.colour);
        switch (op.kind) {
        case platform::DrawOp::Line:
            painter.setPen(colour);
            painter.drawLine(QPoint(toPixels(op.x1), toPixels(op.y1)), QPoint(toPixels(op.x2), toPixels(op.y2)));
            break;
        case platform::DrawOp::Box: {
            painter.setPen(colour);
            painter.setBrush(Qt::NoBrush);
            const QRect r = boxBetween(op.x1, op.y1, op.x2, op.y2);
            // With a one-pixel pen, drawRect covers one pixel beyond the rectangle's width and
            // height; shrinking by one keeps the outline on the same pixels a filled box would
            // fill.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        }
        case platform::DrawOp::FilledBox:
            painter.fillRect(boxBetween(op.x1, op.y1, op.x2, op.y2), colour);
            break;
        case platform::DrawOp::Text: {
            painter.setPen(colour);
            painter.setFont(toQFont(op.font));
            const QFontMetrics m(painter.font());
            // y1 is the top of the text, so the baseline is placed one ascent lower.
            painter.drawText(QPoint(toPixels(op.x1), toPixels(op.y1) + m.ascent()), qs(op.text));
            break;
        }
        }
    }
    painter.restore();
}

} // namespace korvant::gui
