#include "gui/qt_message_box.h"

#include "gui/box_buttons.h"
#include "gui/convert.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <map>

namespace korvant::gui {
namespace {

QPointer<QMessageBox> activeBox;

QMessageBox::Icon qtIcon(platform::Icon i) {
    switch (i) {
    case platform::Icon::Critical: return QMessageBox::Critical;
    case platform::Icon::Question: return QMessageBox::Question;
    case platform::Icon::Exclamation: return QMessageBox::Warning;
    case platform::Icon::Information: return QMessageBox::Information;
    case platform::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

platform::Answer QtMessageBox::show(const std::string& prompt, platform::Buttons buttons, platform::Icon icon,
                                    const std::string& title) {
    if (ending_ && ending_()) return closedAnswer(buttons);
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(parent);
    box.setWindowTitle(qs(platform::boxTitle(title)));
    box.setText(qs(prompt));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIcon(icon));
    std::map<QAbstractButton*, platform::Answer> answers;
    QAbstractButton* escape = nullptr;
    const platform::Answer onClose = closedAnswer(buttons);
    bool first = true;
    for (const auto& b : boxButtons(buttons, resources::currentLanguage())) {
        // One role for all: the box keeps the classic order instead of the desktop's.
        QPushButton* button = box.addButton(qs(b.text), QMessageBox::ActionRole);
        answers[button] = b.answer;
        if (first) box.setDefaultButton(button); // the first button is the default, as on the classic box
        first = false;
        if (b.answer == onClose) escape = button;
    }
    box.setEscapeButton(escape);
    const QPointer<QMessageBox> outer = activeBox; // a box may open while another waits
    // The window the operator typed into gets the keys back when the box closes: without a
    // window manager (or with one that does not do it) no window would be active, and the
    // focus its handler gives a control after the box would take no key.
    const QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    activeBox = &box;
    box.exec();
    activeBox = outer;
    if (owner && owner->isVisible() && !QApplication::activeWindow()) owner->activateWindow();
    auto it = answers.find(box.clickedButton());
    // Closed in any other way: an answer the box offers, never one it does not.
    return it == answers.end() ? onClose : it->second;
}

QMessageBox* QtMessageBox::active() { return activeBox; }

} // namespace korvant::gui
