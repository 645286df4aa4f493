// The status bar (its panels side by side, each a sunken box with its text, read out to
// assistive technology box by box) and the progress bar.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/status_bar_accessible.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace korvant::gui {
namespace {

class StatusBarWidget : public QWidget, public StatusBoxes {
public:
    // Calls exposeStatusBars each time a bar is built. bar_ is a reference, so the model bar must
    // outlive this widget.
    StatusBarWidget(platform::StatusBar& bar, QWidget* parent) : QWidget(parent), bar_(bar) { exposeStatusBars(); }

    // Without panels the bar shows its simple text in one box.
    int boxCount() const override { return std::max(1, bar_.panelCount()); }
    // Box indices count from 0 and the model's panels from 1, so box b reads panel b + 1. With no
    // panels, every index reads the caption.
    QString boxText(int box) const override {
        return bar_.panelCount() == 0 ? qs(bar_.caption()) : qs(bar_.panel(box + 1).text);
    }
    // With panels, box must be below panelCount, because panelRects returns exactly one rect per
    // panel.
    QRect boxRect(int box) const override {
        if (bar_.panelCount() == 0) return rect();
        return panelRects()[static_cast<std::size_t>(box)];
    }

    // The panels' boxes in pixels: fixed widths from the left; a panel with autoSize
    // takes what the others leave over.
    std::vector<QRect> panelRects() const {
        // Worked example: the widget is 400 px wide, with panels of 100 px fixed, 50 px autoSize
        // and 80 px fixed. fixed becomes 180, the autoSize panel gets max(50, 220) = 220, and the
        // rects start at x = 0, 100 and 320.
        std::vector<QRect> out;
        const int n = bar_.panelCount();
        int fixed = 0;
        for (int i = 1; i <= n; ++i)
            if (!bar_.panel(i).autoSize) fixed += toPixels(bar_.panel(i).width);
        int x = 0;
        for (int i = 1; i <= n; ++i) {
            const auto& p = bar_.panel(i);
            // Each autoSize panel is given the whole leftover width, not a share of it. The
            // panel's own width is its lower bound.
            const int w = p.autoSize ? std::max(toPixels(p.width), width() - fixed) : toPixels(p.width);
            // A rect's width is never negative, while x advances by the unclamped w.
            out.emplace_back(x, 0, std::max(0, w), height());
            x += w;
        }
        return out;
    }

protected:
    // Paints the background, then each box as a sunken frame inset 1 px. Its text is inset 4 px on
    // each side and elided on the right, so long texts never spill into the next panel.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        auto box = [&](const QRect& r, const QString& text) {
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = r.adjusted(1, 1, -1, -1);
            frame.frameShape = QFrame::Panel;
            frame.state |= QStyle::State_Sunken;
            frame.lineWidth = 1;
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
            const QRect inner = r.adjusted(4, 1, -4, -1);
            p.setPen(palette().windowText().color());
            p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                       fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
        };
        // Mirrors boxCount: with no panels, one box spans the whole widget and shows the caption.
        if (bar_.panelCount() == 0) {
            box(rect(), qs(bar_.caption()));
            return;
        }
        const auto rects = panelRects();
        // rects is 0-based, so panel i uses rects[i - 1].
        for (int i = 1; i <= bar_.panelCount(); ++i) box(rects[static_cast<std::size_t>(i - 1)], qs(bar_.panel(i).text));
    }

private:
    platform::StatusBar& bar_;
};

// Keeps in shown_ the box texts last reported to assistive technology. apply compares the new
// texts against it, so only real changes are announced.
class StatusBarBinder : public Binder {
public:
    StatusBarBinder(platform::StatusBar& c, QWidget* parent, FormWindow& w)
        : Binder(c, new StatusBarWidget(c, parent), w) {
        forwardInput(widget(), Mouse | Click);
        // Seeds the snapshot, so the first apply reports only what changed after construction.
        shown_ = texts();
    }

protected:
    void apply(platform::Prop p) override {
        // Only panel and caption changes alter what the boxes show. Every other property is
        // ignored here.
        if (p != platform::Prop::Panels && p != platform::Prop::Caption) return;
        widget()->update();
        // A screen reader hears of each box whose text changed, as an operator sees it.
        const std::vector<QString> now = texts();
        // A change in the number of boxes is announced first. The per-box text changes follow it.
        if (now.size() != shown_.size()) announceStatusBoxes(widget());
        for (int box : changedBoxes(shown_, now)) announceStatusBoxText(widget(), box);
        // The new texts become the baseline for the next comparison.
        shown_ = now;
    }

private:
    std::vector<QString> texts() const {
        // widget() is the StatusBarWidget this binder created in its constructor.
        const auto& boxes = *static_cast<const StatusBarWidget*>(widget());
        std::vector<QString> out;
        for (int i = 0; i < boxes.boxCount(); ++i) out.push_back(boxes.boxText(i));
        return out;
    }
    std::vector<QString> shown_;
};

class ProgressBarBinder : public Binder {
public:
    // Qt's bar counts in whole steps: the model's range is shown in thousandths of it.
    static constexpr int kSteps = 1000;

    ProgressBarBinder(platform::ProgressBar& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QProgressBar(parent), w), progress_(c) {
        auto* b = static_cast<QProgressBar*>(widget());
        // Example: with min 0, max 200 and value 50, the part is 0.25, so the bar shows 250 of
        // 1000.
        b->setRange(0, kSteps);
        b->setTextVisible(false);
        forwardInput(b, Mouse | Click);
    }

protected:
    void apply(platform::Prop p) override {
        if (p != platform::Prop::Value && p != platform::Prop::Range) return;
        const double span = progress_.max() - progress_.min();
        // If max is not above min, the bar shows empty rather than dividing by zero or a negative
        // span.
        const double part = span > 0 ? (progress_.value() - progress_.min()) / span : 0;
        // Values outside the model's range are clamped to 0 or 1000 before rounding to the nearest
        // step.
        static_cast<QProgressBar*>(widget())->setValue(static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * kSteps)));
    }

private:
    platform::ProgressBar& progress_;
};

} // namespace

std::unique_ptr<Binder> makeStatusBarBinder(platform::StatusBar& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<StatusBarBinder>(c, parent, w);
}
std::unique_ptr<Binder> makeProgressBarBinder(platform::ProgressBar& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<ProgressBarBinder>(c, parent, w);
}

} // namespace korvant::gui
