// The tab strip: a row of tabs along its top and, for controls placed on a page
// ("SSTab1:2"), one page per tab, of which the model's current tab is shown. A click on a
// tab asks the model, which refuses disabled tabs.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/form_window.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <map>

namespace korvant::gui {
namespace {

class TabStripWidget : public QWidget {
public:
    explicit TabStripWidget(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
        bar_->setExpanding(true);
        bar_->setDrawBase(false);
        bar_->setUsesScrollButtons(false);
    }
    QTabBar* bar() const { return bar_; }
    QWidget* page(int t) {
        auto& p = pages_[t];
        if (!p) {
            p = new QWidget(this);
            p->setGeometry(rect());
            bar_->raise();
        }
        return p;
    }
    const std::map<int, QWidget*>& pages() const { return pages_; }

protected:
    void resizeEvent(QResizeEvent*) override {
        bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
        for (auto& [t, p] : pages_) p->setGeometry(rect());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        const int top = bar_->height() - 1;
        frame.rect = QRect(0, top, width(), height() - top);
        frame.tabBarSize = bar_->size();
        frame.shape = QTabBar::RoundedNorth;
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
    }

private:
    QTabBar* bar_;
    std::map<int, QWidget*> pages_;
};

class TabStripBinder : public Binder {
public:
    TabStripBinder(platform::TabStrip& c, QWidget* parent, FormWindow& w)
        : Binder(c, new TabStripWidget(parent), w), strip_(c) {
        QTabBar* bar = stripWidget()->bar();
        std::weak_ptr<int> alive = lifeToken();
        QObject::connect(bar, &QTabBar::tabBarClicked, [this, alive](int t) {
            if (alive.expired() || t < 0) return;
            strip_.operatorSelectTab(t);
            if (!alive.expired()) apply(platform::Prop::Tabs);
        });
        // The bar may switch by itself (keys): the model's tab is what stays shown.
        QObject::connect(bar, &QTabBar::currentChanged, [this, alive](int t) {
            if (alive.expired() || applying_ || t == strip_.tab()) return;
            strip_.operatorSelectTab(t);
            if (!alive.expired()) apply(platform::Prop::Tabs);
        });
        forwardInput(bar, Mouse | Focus | Keys);
    }

    QWidget* childHost(const std::string& container) override {
        const std::string prefix = control().name() + ":";
        if (container.rfind(prefix, 0) != 0) return nullptr;
        const int t = std::atoi(container.c_str() + prefix.size());
        QWidget* page = stripWidget()->page(t);
        page->setVisible(t == strip_.tab());
        return page;
    }

protected:
    void apply(platform::Prop p) override {
        if (p != platform::Prop::Tabs && p != platform::Prop::Caption) return;
        QTabBar* bar = stripWidget()->bar();
        applying_ = true;
        while (bar->count() > strip_.tabs()) bar->removeTab(bar->count() - 1);
        while (bar->count() < strip_.tabs()) bar->addTab(QString());
        for (int t = 0; t < strip_.tabs(); ++t) {
            bar->setTabText(t, qs(strip_.tabCaption(t)));
            bar->setTabEnabled(t, strip_.tabEnabled(t));
            bar->setTabVisible(t, strip_.tabVisible(t));
        }
        if (strip_.tab() < bar->count()) bar->setCurrentIndex(strip_.tab());
        for (auto& [t, page] : stripWidget()->pages()) page->setVisible(t == strip_.tab());
        window().updateCovers(); // a frame on the page shown may lie over others
        bar->setGeometry(0, 0, widget()->width(), bar->sizeHint().height());
        // Never shorter than its row of tabs: a squeezed strip shows whole tabs, cut below.
        widget()->setMinimumHeight(bar->sizeHint().height());
        applying_ = false;
    }

private:
    TabStripWidget* stripWidget() const { return static_cast<TabStripWidget*>(widget()); }
    platform::TabStrip& strip_;
    bool applying_ = false;
};

} // namespace

std::unique_ptr<Binder> makeTabStripBinder(platform::TabStrip& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<TabStripBinder>(c, parent, w);
}

} // namespace korvant::gui
