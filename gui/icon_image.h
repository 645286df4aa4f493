#pragma once
// The program's bitmap resources as Qt images.
#include <QImage>

namespace korvant::gui {

// The bitmap of resource id; a null image for an id without one.
QImage iconImage(int id);

} // namespace korvant::gui
