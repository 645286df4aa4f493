#pragma once
// The program's windows on Qt (offscreen) with the parts whose keys the operator types into:
// the settings side of the plant, the card lists with the authorisation, the card record
// conversion, the switching times, the program users and the main window's pages; the rest
// are stand-ins (the module counts as ready). Keys are
// real Qt key events on the widget that has the focus, as the operator's are. Dialogs run
// modally as in the program: the operator's part in one is scheduled on the loop before it
// opens (whenShown, whenBoxShown).
#include "cardimage/card_image.h"
#include "cards/cards.h"
#include "gui/qt_loop.h"
#include "gui/qt_message_box.h"
#include "gui/tests/qt_app.h"
#include "gui/window_host.h"
#include "plant/settings/settings_parts.h"
#include "program/testing/program_fixture.h"
#include "resources/strings.h"
#include "schedule/schedule.h"
#include "shell/users/users.h"
#include "shell/view/tabs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvant::app::testing {

// Qt's application comes before the Qt loop.
struct QtReady {
    QtReady() { gui::testing::qtApp(); }
};

struct ShownProgram : QtReady, program::testing::Surroundings<gui::QtLoop, gui::WindowHost> {
    plant::SettingsParts settings{ctx};
    cardimage::CardImage conversion{ctx};
    cards::Cards karten{ctx};
    schedule::Schedule zeiten{ctx};
    shell::Users users{ctx};
    shell::Tabs tabs{ctx}; // the main window's pages

    // Eight terminals of the given modes with blank images (door-open time 11 to 18 s), named
    // "Tor 1" to "Tor 8"; every binary card number free; the main window in its logged-in look.
    explicit ShownProgram(const std::string& betriebsart = "44441111") {
        ctx.sub.cardimage = &conversion;
        ctx.sub.cards = &karten;
        ctx.sub.schedule = &zeiten;
        resources::setLanguage(resources::Language::German);
        doubles.messages.allowInformational();
        link.Modulbereit = true;
        plant.optionen.Betriebsart = betriebsart;
        plant.optionen.GROUPCODE = "531";
        for (int t = 0; t < 8; ++t) {
            plant::Image& image = plant.Speicherabbild[static_cast<std::size_t>(t)];
            for (int i = 0; i < plant::kImageBytes; ++i) image.set(i, 0);
            image.set(0, 11 + t);
            image.set(2, betriebsart[static_cast<std::size_t>(t)] == '4' ? 0x80 : 0x00);
            image.set(8, '0' + t);
            image.set(2047, 255);
            plant.Terminalabbild[static_cast<std::size_t>(t)] = image;
            Form1().control("Label6", t).setCaption("Tor " + std::to_string(t + 1));
        }
        for (auto& name : plant.Namensliste) name = "----------";
        auto& list2 = Form1().get<platform::ListBox>("List2");
        for (int id = 122; id <= 139; ++id) list2.addItem(resources::loadString(id));
        Form1().setWindowState(platform::WindowState::Maximised);
        show(Form1());
    }
    ~ShownProgram() {
        for (const auto& a : awaited_)
            if (!a->acted && !a->over) ADD_FAILURE() << a->what << " was never shown: its steps did not run";
        for (const auto& [name, form] : windows.all()) modal.forget(*form);
    }
    ShownProgram(const ShownProgram&) = delete;
    ShownProgram& operator=(const ShownProgram&) = delete;

    void show(platform::Form& f) {
        f.show();
        activate(f);
    }
    // The form's window becomes the active one, which takes the keys.
    void activate(platform::Form& f) {
        gui::testing::settle();
        QApplication::setActiveWindow(&modal.windowOf(f));
        gui::testing::settle();
    }
    // A page of the main window in front, the window active.
    void page(int tab) {
        Form1().get<platform::TabStrip>("SSTab1").setTab(tab);
        activate(Form1());
    }
    void mark(std::initializer_list<int> slots) {
        shell.marks.fill(false);
        for (int s : slots) shell.marks[static_cast<std::size_t>(s)] = true;
    }

    QWidget* widget(platform::Form& f, const std::string& name, int index = -1) {
        return modal.windowOf(f).widgetOf(f.control(name, index));
    }
    // The edit part of a combo box or the text box itself.
    QLineEdit* lineEdit(platform::Form& f, const std::string& name) {
        QWidget* w = widget(f, name);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
        return qobject_cast<QLineEdit*>(w);
    }
    // The control that holds the focus on its window, by name ("" for none).
    static std::string focusedName(const platform::Form& f) {
        const platform::Control* c = f.focused();
        if (!c) return "";
        return c->index() >= 0 ? c->name() + "(" + std::to_string(c->index()) + ")" : c->name();
    }

    // The operator's keys go to the widget that has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no widget has the focus";
        QTest::keyClick(w, key, modifiers);
    }
    // Typed one key after the other, each to the widget that has the focus then; "\b" is
    // Backspace, "\x7f" Delete, "\t" Tab, "\r" Enter.
    static void type(const std::string& text) {
        for (char ch : text) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << "no widget has the focus";
            if (ch == '\b') QTest::keyClick(w, Qt::Key_Backspace);
            else if (ch == '\x7f') QTest::keyClick(w, Qt::Key_Delete);
            else if (ch == '\t') QTest::keyClick(w, Qt::Key_Tab);
            else if (ch == '\r') QTest::keyClick(w, Qt::Key_Return);
            else QTest::keyClick(w, ch);
        }
    }
    // A double-click on the left of a box's text: the first click places the caret.
    void doubleClick(platform::Form& f, const std::string& name) {
        QLineEdit* e = lineEdit(f, name);
        ASSERT_NE(e, nullptr) << name;
        const QPoint at(6, e->height() / 2);
        QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(e, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Runs steps once the window of form is shown (a modal run has begun).
    void whenShown(platform::Form& form, std::function<void()> steps) {
        await("the window \"" + form.name() + "\"",
              [this, &form] {
                  gui::FormWindow* w = modal.existingWindow(form);
                  return w && w->isVisible();
              },
              [this, &form, steps] {
                  QApplication::setActiveWindow(&modal.windowOf(form));
                  gui::testing::settle();
                  steps();
              });
    }
    // Runs steps once a message box of the desktop (gui::QtMessageBox) is shown.
    void whenBoxShown(std::function<void(QMessageBox&)> steps) {
        await("a message box", [] { return gui::QtMessageBox::active() && gui::QtMessageBox::active()->isVisible(); },
              [steps] {
                  gui::testing::settle();
                  steps(*gui::QtMessageBox::active());
              });
    }

private:
    // Whatever a step waits for must be shown, and gone again after the step, within ten
    // seconds; else the test fails and every modal run is ended, so that it cannot hang.
    static constexpr platform::Millis kBound = 10'000;
    struct Awaited {
        std::string what;
        std::function<bool()> shown;
        bool acted = false;
        bool over = false;
    };
    std::vector<std::shared_ptr<Awaited>> awaited_;
    bool ending_ = false; // a bound passed: every modal run is ended at once

    void await(std::string what, std::function<bool()> shown, std::function<void()> act) {
        auto a = std::make_shared<Awaited>(Awaited{std::move(what), std::move(shown)});
        awaited_.push_back(a);
        const platform::CallId bound = loop.callLater(kBound, [this, a] { giveUp(*a); });
        tryStep(a, std::move(act), bound);
    }
    void tryStep(std::shared_ptr<Awaited> a, std::function<void()> act, platform::CallId bound) {
        loop.callLater(5, [this, a, act, bound] {
            if (a->over) return;
            if (!a->acted) {
                if (!a->shown()) return tryStep(a, act, bound);
                a->acted = true;
                act();
            }
            // Looked at right after the step: its run may end, and the same window open for
            // the next one, before a later try.
            if (a->shown()) return tryStep(a, act, bound);
            a->over = true;
            loop.cancel(bound);
        });
    }
    // Fails for the step and ends every modal run still open; from then on, every run the test
    // opens is ended at once: the test goes on to its end instead of waiting.
    void giveUp(Awaited& a) {
        if (a.over) return;
        a.over = true;
        const std::string ended = endModalRuns();
        const std::string within = std::to_string(kBound / 1000) + " s";
        ADD_FAILURE() << a.what
                      << (a.acted ? " still open after " + within + " (its steps ran)"
                                  : " not shown within " + within + ": its steps did not run")
                      << (ended.empty() ? "" : "; ended: " + ended);
        if (!ending_) keepEnding();
    }
    void keepEnding() {
        ending_ = true;
        loop.callLater(5, [this] {
            endModalRuns();
            keepEnding();
        });
    }
    // The windows in a modal run hidden, boxes, file dialogs and popup menus closed; what was open.
    std::string endModalRuns() {
        std::string ended = gui::testing::closeDialogsAndPopups();
        for (const auto& [name, form] : windows.all())
            if (form->isModal() && form->visible()) {
                ended += (ended.empty() ? "" : ", ") + ("the window \"" + name + "\"");
                form->hide();
            }
        return ended;
    }
};

} // namespace korvant::app::testing
