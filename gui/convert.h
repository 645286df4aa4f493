#pragma once
// Conversions between the control model and Qt: twips and pixels, colours, fonts, mouse
// pointers and texts.
#include "platform/controls/control.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cmath>
#include <string>

namespace korvant::gui {

// 1440 twips per inch at 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;

inline int toPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double toTwips(double pixels) { return pixels * kTwipsPerPixel; }
QRect toPixels(int left, int top, int width, int height);

inline QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// 0x00BBGGRR as the program writes colours; kDefaultColour gives an invalid QColor.
QColor toQColor(platform::Colour c);
platform::Colour fromQColor(const QColor& c);

// The model's font, with fallbacks for the desktop fonts the windows were designed with.
QFont toQFont(const platform::Font& f);

// The model's pointer as a Qt cursor shape; Default keeps the widget's own cursor.
Qt::CursorShape cursorShape(platform::MousePointer p);

// A label shows "&" as the mark of its access key: the mark itself is not shown, "&&" is one "&".
QString withoutMnemonic(const std::string& caption);

} // namespace korvant::gui
