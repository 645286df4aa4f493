/*
 * Converts between the model's units and Qt's. Twip rectangles become pixel rectangles, 0x00BBGGRR
 * colours map to and from QColor, model fonts become QFonts with fallback families, pointers
 * become cursor shapes, and captions lose their access-key marks.
 */
#include "gui/convert.h"

#include <QStringList>

namespace korvant::gui {

QRect toPixels(int left, int top, int width, int height) {
    // Edges are rounded, not sizes, so that touching controls stay touching.
    const int x0 = toPixels(left), y0 = toPixels(top);
    // Touching controls stay touching: with A at left 0 and width 22, and B at left 22, A's right
    // edge is round(22/15) = 1, which is B's left edge. The doubles also keep left + width from
    // overflowing int.
    const int x1 = toPixels(static_cast<double>(left) + width);
    const int y1 = toPixels(static_cast<double>(top) + height);
    // Inverted edges give width 0, not a negative one.
    return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

QColor toQColor(platform::Colour c) {
    if (c == platform::kDefaultColour) return {};
    // The low byte is red: 0x0000FF gives red 255, and 0xFF0000 gives blue 255.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

platform::Colour fromQColor(const QColor& c) {
    if (!c.isValid()) return platform::kDefaultColour;
    return static_cast<platform::Colour>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QFont toQFont(const platform::Font& f) {
    QFont font;
    QStringList families{qs(f.name)};
    const QString name = qs(f.name).toLower();
    // Matched on the lowercased name, so "Courier New" picks the monospace fallbacks.
    if (name.contains("courier") || name.contains("mono")) {
        families << "Liberation Mono" << "DejaVu Sans Mono";
        font.setStyleHint(QFont::TypeWriter);
    } else if (name.contains("times") || (name.contains("serif") && !name.contains("sans"))) {
        families << "Liberation Serif" << "DejaVu Serif";
        font.setStyleHint(QFont::Serif);
    } else {
        // The dialog font the windows were laid out for is narrow; where it is missing, the
        // condensed face keeps captions inside their controls.
        families << "Microsoft Sans Serif" << "Liberation Sans" << "Arial" << "DejaVu Sans Condensed"
                 << "DejaVu Sans";
        font.setStyleHint(QFont::SansSerif);
    }
    font.setFamilies(families);
    // A size of zero or less falls back to 8.25 points.
    font.setPointSizeF(f.size > 0 ? f.size : 8.25);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

Qt::CursorShape cursorShape(platform::MousePointer p) {
    switch (p) {
    case platform::MousePointer::Hourglass: return Qt::WaitCursor;
    case platform::MousePointer::NoDrop: return Qt::ForbiddenCursor;
    case platform::MousePointer::Arrow:
    case platform::MousePointer::Default: break;
    }
    return Qt::ArrowCursor;
}

QString withoutMnemonic(const std::string& caption) {
    const QString in = qs(caption);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '&') {
            // A lone "&" at the end of the caption is dropped.
            if (i + 1 < in.size()) out += in[++i]; // "&x" shows x, "&&" shows &
            continue;
        }
        out += in[i];
    }
    return out;
}

} // namespace korvant::gui
