#pragma once
// A form on the real Qt loop and window host, built from a description the test writes,
// with helpers to find the widget of a control.
#include "gui/form_window.h"
#include "gui/qt_loop.h"
#include "gui/tests/qt_app.h"
#include "gui/window_host.h"
#include "platform/controls/form.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvant::gui::testing {

inline resources::ControlDescription control(resources::Kind k, const std::string& name, int left, int top,
                                             int width, int height, std::map<std::string, std::string> props = {},
                                             const std::string& container = "", const std::string& caption = "",
                                             int index = -1) {
    resources::ControlDescription d;
    d.kind = k;
    d.name = name;
    d.index = index;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    d.props = std::move(props);
    d.container = container;
    d.caption = caption;
    return d;
}

inline resources::ControlDescription menu(const std::string& name, const std::string& caption,
                                          const std::string& parent = "") {
    return control(resources::Kind::Menu, name, 0, 0, 0, 0, {}, parent, caption);
}

inline resources::WindowDescription window(const std::string& name, int clientWidth, int clientHeight,
                                           std::vector<resources::ControlDescription> controls) {
    resources::WindowDescription w;
    w.name = name;
    w.caption = name;
    w.width = clientWidth + 120;
    bool menus = false;
    for (const auto& c : controls) menus = menus || c.kind == resources::Kind::Menu;
    w.height = clientHeight + 405 + (menus ? 300 : 0);
    w.props["ClientWidth"] = std::to_string(clientWidth);
    w.props["ClientHeight"] = std::to_string(clientHeight);
    w.controls = std::move(controls);
    return w;
}

// The window as it looks now, saved as "windows/<name>.png" under the test output folder
// for a person to look at. The file's path.
inline std::string savedShot(QWidget& w, const std::string& name) {
    const auto folder = std::filesystem::path(outputFolder()) / "windows";
    std::filesystem::create_directories(folder);
    const auto file = folder / (name + ".png");
    const QImage shot = w.grab().toImage();
    EXPECT_FALSE(shot.isNull()) << name;
    EXPECT_TRUE(shot.save(QString::fromStdString(file.string()))) << file;
    return file.string();
}

// What a window went through: each Show and Hide, and whether it was modal when shown.
class ShowsAndHides : public QObject {
public:
    std::vector<std::string> events;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            events.push_back(static_cast<QWidget*>(o)->isModal() ? "shown modal" : "shown");
        if (e->type() == QEvent::Hide) events.push_back("hidden");
        return false;
    }
};

struct GuiFixture : ::testing::Test {
    ~GuiFixture() override {
        for (auto& f : forms) host.forget(*f);
    }

    platform::Form& add(const resources::WindowDescription& d) {
        forms.push_back(std::make_unique<platform::Form>(ui, d));
        return *forms.back();
    }
    // Shows the form (not modal) and lets Qt lay it out.
    FormWindow& show(platform::Form& f) {
        f.show();
        settle();
        return host.windowOf(f);
    }
    template <class W = QWidget> W* widget(platform::Form& f, const std::string& name, int index = -1) {
        return dynamic_cast<W*>(host.windowOf(f).widgetOf(f.control(name, index)));
    }

    bool appReady = (qtApp(), true); // before the loop, which needs Qt's event dispatcher
    QtLoop loop;
    WindowHost host{loop};
    platform::UiContext ui{&loop, &host, {}};
    std::vector<std::unique_ptr<platform::Form>> forms;
};

} // namespace korvant::gui::testing
