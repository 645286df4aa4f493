// Labels, frames and drawn decorations: controls that show something and report clicks.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/icon_image.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>

namespace korvant::gui {
namespace {

class LabelBinder : public Binder {
public:
    LabelBinder(platform::Label& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QLabel(parent), w), label_(c) {
        auto* l = static_cast<QLabel*>(widget());
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        forwardInput(l, Mouse | Click);
    }

protected:
    void apply(platform::Prop p) override {
        auto* l = static_cast<QLabel*>(widget());
        if (p == platform::Prop::Caption) {
            l->setText(withoutMnemonic(label_.caption()));
            const int a = label_.alignment();
            const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            // Set only when they change: a label whose caption the program sets many times a
            // second (a run's progress) would lay its frame out anew each time.
            if (l->alignment() != (h | Qt::AlignTop)) l->setAlignment(h | Qt::AlignTop);
            const int frame = label_.borderStyle() == 1 ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame;
            if (l->frameStyle() != frame) l->setFrameStyle(frame);
        }
    }

private:
    platform::Label& label_;
};

class FrameBinder : public Binder {
public:
    FrameBinder(platform::Frame& c, QWidget* parent, FormWindow& w) : Binder(c, new QGroupBox(parent), w) {
        forwardInput(widget(), Mouse | Click);
    }
    QWidget* childHost(const std::string& container) override {
        return container == control().name() ? widget() : nullptr;
    }

protected:
    void apply(platform::Prop p) override {
        if (p == platform::Prop::Caption) static_cast<QGroupBox*>(widget())->setTitle(qs(control().caption()));
        // A frame is opaque, coloured or not: one shown over another hides it wholly, so
        // nothing of the frame under it shows through between its own controls.
        if (p == platform::Prop::Colours) widget()->setAutoFillBackground(true);
    }
};

// Lines, rectangles and plain images drawn on their container.
class DecorationWidget : public QWidget {
public:
    DecorationWidget(platform::Decoration& d, QWidget* parent) : QWidget(parent), d_(d) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor fore = toQColor(d_.foreColour());
        p.setPen(fore.isValid() ? fore : QColor(Qt::black));
        switch (d_.kind()) {
        case platform::Kind::Line: {
            // The line's ends are in the container's twips; this widget stands at its bounding box.
            const QPoint origin = geometry().topLeft();
            p.drawLine(QPoint(toPixels(d_.x1), toPixels(d_.y1)) - origin, QPoint(toPixels(d_.x2), toPixels(d_.y2)) - origin);
            break;
        }
        case platform::Kind::Shape:
            if (d_.shape == 2 || d_.shape == 3) p.drawEllipse(rect().adjusted(0, 0, -1, -1));
            else p.drawRect(rect().adjusted(0, 0, -1, -1));
            break;
        default:
            if (const QImage img = iconImage(d_.picture); !img.isNull()) p.drawImage(0, 0, img);
        }
    }

private:
    platform::Decoration& d_;
};

class DecorationBinder : public Binder {
public:
    DecorationBinder(platform::Decoration& c, QWidget* parent, FormWindow& w)
        : Binder(c, new DecorationWidget(c, parent), w) {}

protected:
    void apply(platform::Prop p) override {
        if (p == platform::Prop::Picture || p == platform::Prop::Colours || p == platform::Prop::Drawing)
            widget()->update();
    }
};

} // namespace

std::unique_ptr<Binder> makeLabelBinder(platform::Label& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<LabelBinder>(c, parent, w);
}
std::unique_ptr<Binder> makeFrameBinder(platform::Frame& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<FrameBinder>(c, parent, w);
}
std::unique_ptr<Binder> makeDecorationBinder(platform::Decoration& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<DecorationBinder>(c, parent, w);
}

} // namespace korvant::gui
