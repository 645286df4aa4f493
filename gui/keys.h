#pragma once
// A key the operator pressed, as the program sees it: the virtual key code, the shift
// state (1 Shift, 2 Ctrl, 4 Alt) and the character it types (0 for none).
#include <QString>
#include <Qt>

namespace korvant::gui {

struct ModelKey {
    int keyCode = 0;
    int shift = 0;
    int character = 0;
    friend bool operator==(const ModelKey&, const ModelKey&) = default;
};

ModelKey modelKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace korvant::gui
