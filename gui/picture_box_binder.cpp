// The picture box: its bitmap at the top left, then what the program drew on it; it may
// hold other controls.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/drawing.h"
#include "gui/icon_image.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace korvant::gui {
namespace {

class PictureWidget : public QWidget {
public:
    PictureWidget(platform::PictureBox& box, QWidget* parent) : QWidget(parent), box_(box) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (const QColor back = toQColor(box_.backColour()); back.isValid()) p.fillRect(rect(), back);
        if (const QImage img = iconImage(box_.picture()); !img.isNull()) p.drawImage(0, 0, img);
        paintDrawing(p, box_.drawing());
        if (box_.borderStyle() == 1) {
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.frameShape = QFrame::StyledPanel;
            frame.state |= QStyle::State_Sunken;
            frame.lineWidth = 1;
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
        }
    }

private:
    platform::PictureBox& box_;
};

class PictureBoxBinder : public Binder {
public:
    PictureBoxBinder(platform::PictureBox& c, QWidget* parent, FormWindow& w)
        : Binder(c, new PictureWidget(c, parent), w) {
        forwardInput(widget(), Mouse | Click);
    }
    QWidget* childHost(const std::string& container) override {
        return container == control().name() ? widget() : nullptr;
    }

protected:
    void apply(platform::Prop p) override {
        if (p == platform::Prop::Picture || p == platform::Prop::Drawing || p == platform::Prop::Colours)
            widget()->update();
    }
};

} // namespace

std::unique_ptr<Binder> makePictureBoxBinder(platform::PictureBox& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<PictureBoxBinder>(c, parent, w);
}

} // namespace korvant::gui
