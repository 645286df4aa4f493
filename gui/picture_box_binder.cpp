// The picture box: its bitmap at the top left, then what the program drew on it; it may
// hold other controls.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/drawing.h"
#include "gui/icon_image.h"

#include <QFrame>
#include <QPainter>

namespace korvant::gui {
namespace {

// The border is the frame's, drawn over the picture's edge: what the program draws stays
// where its twips say, from the box's top left.
class PictureWidget : public QFrame {
public:
    PictureWidget(platform::PictureBox& box, QWidget* parent) : QFrame(parent), box_(box) {}

    void showBorder() {
        const int style = box_.borderStyle() == 1 ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame;
        if (frameStyle() != style) setFrameStyle(style);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (const QColor back = toQColor(box_.backColour()); back.isValid()) p.fillRect(rect(), back);
        if (const QImage img = iconImage(box_.picture()); !img.isNull()) p.drawImage(0, 0, img);
        paintDrawing(p, box_.drawing());
        drawFrame(&p);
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
        if (p == platform::Prop::Picture) static_cast<PictureWidget*>(widget())->showBorder();
        if (p == platform::Prop::Picture || p == platform::Prop::Drawing || p == platform::Prop::Colours)
            widget()->update();
    }
};

} // namespace

std::unique_ptr<Binder> makePictureBoxBinder(platform::PictureBox& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<PictureBoxBinder>(c, parent, w);
}

} // namespace korvant::gui
