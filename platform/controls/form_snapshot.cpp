// A window's copy of itself, and the way back to it (Form::snapshot, Form::restore).
#include "platform/controls/form.h"

#include <new>
#include <stdexcept>

namespace korvant::platform {

namespace {

// Calls f.template operator()<T>() with the class that makeControl builds for the kind.
template <class F> void asBuilt(Kind k, F&& f) {
    switch (k) {
    case Kind::Label: return f.template operator()<Label>();
    case Kind::TextBox: return f.template operator()<TextBox>();
    case Kind::ComboBox: return f.template operator()<ComboBox>();
    case Kind::ListBox: return f.template operator()<ListBox>();
    case Kind::CheckBox: return f.template operator()<CheckBox>();
    case Kind::OptionButton: return f.template operator()<OptionButton>();
    case Kind::CommandButton: return f.template operator()<CommandButton>();
    case Kind::Frame: return f.template operator()<Frame>();
    case Kind::PictureBox: return f.template operator()<PictureBox>();
    case Kind::FlexGrid: return f.template operator()<FlexGrid>();
    case Kind::TabStrip: return f.template operator()<TabStrip>();
    case Kind::StatusBar: return f.template operator()<StatusBar>();
    case Kind::ProgressBar: return f.template operator()<ProgressBar>();
    case Kind::Menu: return f.template operator()<Menu>();
    case Kind::Timer: return f.template operator()<Timer>();
    case Kind::CommonDialog: return f.template operator()<CommonDialog>();
    case Kind::HScrollBar:
    case Kind::VScrollBar: return f.template operator()<ScrollBar>();
    case Kind::Line:
    case Kind::Shape:
    case Kind::Image: return f.template operator()<Decoration>();
    case Kind::SerialPort:
    case Kind::Form: return f.template operator()<Control>();
    }
}

// The drawing of the window itself, kept apart from the window.
struct SurfaceCopy : DrawSurface {
    void drawingChanged() override {}
};

} // namespace

struct Form::Saved {
    std::unique_ptr<Control> self; // the window's own properties and handlers
    SurfaceCopy surface;
    // The window's own state, under the window's names, so that one copy serves both ways.
    WindowState state_;
    bool loaded_, modal_;
    Control* focused_;
    std::function<void()> Load, Resize, Activate, Paint;
    std::function<void(bool&)> Unload;
    std::function<void(bool&, int)> QueryUnload;
    std::vector<std::unique_ptr<Control>> controls; // in the order of controls_

    template <class To, class From> static void copyOwn(To& to, const From& from) {
        to.state_ = from.state_;
        to.loaded_ = from.loaded_;
        to.modal_ = from.modal_;
        to.focused_ = from.focused_;
        to.Load = from.Load;
        to.Resize = from.Resize;
        to.Activate = from.Activate;
        to.Paint = from.Paint;
        to.Unload = from.Unload;
        to.QueryUnload = from.QueryUnload;
    }
};

void Form::snapshot() {
    auto s = std::make_unique<Saved>();
    s->self.reset(new Control(static_cast<const Control&>(*this)));
    static_cast<DrawSurface&>(s->surface) = static_cast<const DrawSurface&>(*this);
    Saved::copyOwn(*s, *this);
    for (const auto& c : controls_) {
        asBuilt(c->kind(), [&]<class T>() {
            if constexpr (std::is_same_v<T, Control>) s->controls.emplace_back(new Control(*c));
            else s->controls.push_back(std::make_unique<T>(static_cast<const T&>(*c)));
        });
        // A copy never ticks: the loop's call belongs to the live timer.
        if (c->kind() == Kind::Timer) {
            auto& t = static_cast<Timer&>(*s->controls.back());
            t.loop_ = nullptr;
            t.pending_ = 0;
        }
    }
    saved_ = std::move(s);
    forgetReached();
}

void Form::restore() {
    if (!saved_) throw std::logic_error("window " + name() + " restored without a snapshot");
    const Saved& s = *saved_;
    Observers listeners = std::move(observers);
    static_cast<Control&>(*this) = *s.self;
    observers = std::move(listeners);
    static_cast<DrawSurface&>(*this) = static_cast<const DrawSurface&>(s.surface);
    Saved::copyOwn(*this, s);

    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Control& c = *controls_[i];
        auto* timer = c.kind() == Kind::Timer ? static_cast<Timer*>(&c) : nullptr;
        if (!allReached_ && !c.reached_) {
            if (timer) timer->attach(ui_.loop);
            continue;
        }
        const Control& was = *s.controls[i];
        unsigned long generation = 0;
        if (timer) {
            timer->attach(nullptr); // its pending tick goes with the old count
            generation = timer->generation_;
        }
        auto* grid = c.kind() == Kind::FlexGrid ? static_cast<FlexGrid*>(&c) : nullptr;
        auto gridView = grid ? std::move(grid->onGridChange) : nullptr;
        auto cellOnView = grid ? std::move(grid->cellOnView) : nullptr;
        listeners = std::move(c.observers);
        // Made anew from the copy rather than assigned: assignment would keep what the control
        // grew to hold as spare room in its strings and lists; a fuzz process would count that
        // as memory never freed, and each such input would cost it a leak check.
        asBuilt(c.kind(), [&]<class T>() {
            T& live = static_cast<T&>(c);
            live.~T();
            new (&live) T(static_cast<const T&>(was));
        });
        c.observers = std::move(listeners);
        if (grid) {
            grid->onGridChange = std::move(gridView);
            grid->cellOnView = std::move(cellOnView);
        }
        if (timer) {
            timer->generation_ = generation; // ticks of the count before never match again
            timer->attach(ui_.loop);
        }
    }
    forgetReached();
}

void Form::forgetReached() {
    for (auto& c : controls_) c->reached_ = false;
    allReached_ = false;
}

} // namespace korvant::platform
