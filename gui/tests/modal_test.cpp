// Modal runs, message boxes, popup menus and the file dialog on the real loop. The
// operator's part is played by calls scheduled on the loop before the modal call starts.
#include "gui/qt_file_dialog.h"
#include "gui/qt_message_box.h"
#include "gui/tests/gui_fixture.h"
#include "platform/services/scripted_file_dialog.h"
#include "resources/strings.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace korvant::gui::testing {
namespace {

using resources::Kind;

struct Modal : GuiFixture {
    platform::Form& main = add(window("Haupt", 4000, 2000,
                                      {control(Kind::CommandButton, "Command1", 120, 120, 1500, 375, {}, "", "Dialog"),
                                       control(Kind::Timer, "Timer1", 0, 0, 0, 0, {{"Interval", "5"}, {"Enabled", "False"}})}));
    platform::Form& dialog = add(window("Frage", 3000, 1500,
                                        {control(Kind::TextBox, "Text1", 120, 120, 2000, 285),
                                         control(Kind::CommandButton, "OKButton", 120, 600, 1200, 375, {}, "", "OK")}));
    platform::Form& popups = add(window("Befehle", 2000, 500,
                                        {menu("mnBefehle", "Befehle"), menu("mnOffen", "Offen", "mnBefehle"),
                                         menu("mnDauer", "Dauer", "mnBefehle"), menu("mnZu", "Geschlossen", "mnDauer")}));
    std::vector<std::string> order;
    bool timedOut = false;
    // The operator's steps not yet taken, by what each waits for.
    std::vector<std::string> awaited;

    Modal() {
        // A run that goes wrong fails the test instead of hanging it.
        loop.callLater(kBound, [this] { giveUp(); });
        dialog.control("OKButton").Click = [this] {
            order.push_back("OK with " + dialog.get<platform::TextBox>("Text1").text());
            dialog.hide();
        };
        main.control("Command1").Click = [this] {
            order.push_back("dialog opens");
            dialog.showModal();
            order.push_back("caller goes on");
        };
    }
    ~Modal() override {
        for (const auto& what : awaited) ADD_FAILURE() << "never happened: " << what;
    }
    static constexpr platform::Millis kBound = 10000;

    // Runs fn on the loop as soon as cond holds (the modal window or box is there); what names
    // the step in a failure's message. Each try schedules the next itself: a step that held
    // itself would never be freed.
    void whenReady(const std::string& what, std::function<bool()> cond, std::function<void()> fn) {
        awaited.push_back(what);
        tryStep(what, std::move(cond), std::move(fn), 0);
    }
    bool dialogShown() const { return host.existingWindow(dialog) && host.existingWindow(dialog)->isVisible(); }
    static bool boxShown() { return QtMessageBox::active() && QtMessageBox::active()->isVisible(); }
    void taken(const std::string& what) {
        if (auto it = std::find(awaited.begin(), awaited.end(), what); it != awaited.end()) awaited.erase(it);
    }

private:
    void tryStep(const std::string& what, std::function<bool()> cond, std::function<void()> fn,
                 platform::Millis delay) {
        loop.callLater(delay, [this, what, cond, fn] {
            if (timedOut) return;
            if (!cond()) return tryStep(what, cond, fn, 5);
            taken(what);
            fn();
        });
    }
    // Fails for each step not taken, or else for what was still open, and ends every modal run
    // still open; from then on, every run the test opens is ended at once: the test goes on to
    // its end instead of waiting.
    void giveUp() {
        timedOut = true;
        const std::string ended = endModalRuns();
        const std::string after = std::to_string(kBound / 1000) + " s";
        if (awaited.empty()) ADD_FAILURE() << "every step taken, but still open after " << after << ": " << ended;
        for (const auto& what : awaited)
            ADD_FAILURE() << "did not happen within " << after << ": " << what << " (ended: " << ended << ")";
        awaited.clear(); // steps set later are told as never happened
        keepEnding();
    }
    void keepEnding() {
        loop.callLater(5, [this] {
            endModalRuns();
            keepEnding();
        });
    }
    // The fixture's forms hidden, boxes, file dialogs and popup menus closed; what was open.
    std::string endModalRuns() {
        std::string ended = closeDialogsAndPopups();
        for (const auto& f : forms)
            if (f->visible()) {
                ended += (ended.empty() ? "" : ", ") + ("the form \"" + f->name() + "\"");
                f->hide();
            }
        return ended;
    }
};

TEST_F(Modal, AModalDialogEndsWithOKAndItsCallerGoesOn) {
    FormWindow& mainWindow = show(main);
    auto& ticker = main.get<platform::Timer>("Timer1");
    int ticksDuringModal = 0;
    ticker.TimerEvent = [&] {
        if (dialog.visible()) ++ticksDuringModal;
    };
    ticker.setEnabled(true);
    whenReady("the dialog shown, two ticks meanwhile: \"42\" and OK",
              [&] { return dialogShown() && ticksDuringModal >= 2; },
              [&] {
                  FormWindow& d = host.windowOf(dialog);
                  EXPECT_TRUE(d.isModal());
                  auto* edit = d.widgetOf(dialog.control("Text1"));
                  edit->setFocus();
                  QTest::keyClicks(edit, "42");
                  QTest::mouseClick(d.widgetOf(dialog.control("OKButton")), Qt::LeftButton);
              });
    QTest::mouseClick(mainWindow.widgetOf(main.control("Command1")), Qt::LeftButton);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(order, (std::vector<std::string>{"dialog opens", "OK with 42", "caller goes on"}));
    EXPECT_GE(ticksDuringModal, 2); // the program's timers went on meanwhile
    EXPECT_FALSE(host.windowOf(dialog).isVisible());
    EXPECT_FALSE(host.windowOf(dialog).isModal());
}

// A window manager that is still handling a map can lose a window that is unmapped and mapped
// again at once: a modal window is mapped once, already modal, at every opening, whether its
// window is new, was last closed by the program, or by the operator.
TEST_F(Modal, AModalWindowIsShownOnceAlreadyModalAndHiddenOnlyAtItsEnd) {
    show(main);
    ShowsAndHides seen;
    std::vector<std::vector<std::string>> whileOpen;
    auto closeBy = [&](int how) {
        whenReady(how == 0 ? "the dialog shown: OK" : "the dialog shown: closed", [&] { return dialogShown(); },
                  [&, how] {
                      whileOpen.push_back(seen.events);
                      FormWindow& d = host.windowOf(dialog);
                      if (how == 0) QTest::mouseClick(d.widgetOf(dialog.control("OKButton")), Qt::LeftButton);
                      else d.close();
                  });
    };
    for (int how : {0, 0, 1, 0}) {
        SCOPED_TRACE(how);
        seen.events.clear();
        closeBy(how);
        dialog.showModal();
        if (FormWindow* d = host.existingWindow(dialog)) d->installEventFilter(&seen); // once made
        ASSERT_FALSE(timedOut);
        EXPECT_FALSE(host.windowOf(dialog).isVisible());
    }
    // A window shown before without a modal run becomes modal for the run, once it is mapped.
    dialog.show();
    settle();
    seen.events.clear();
    closeBy(0);
    dialog.showModal();
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(whileOpen.back(), (std::vector<std::string>{"hidden", "shown modal"}));
    whileOpen.pop_back();
    ASSERT_EQ(whileOpen.size(), 4u);
    // The first opening made the window before the filter could watch it.
    for (size_t i = 1; i < whileOpen.size(); ++i) EXPECT_EQ(whileOpen[i], (std::vector<std::string>{"shown modal"})) << i;
    EXPECT_EQ(seen.events, (std::vector<std::string>{"hidden", "shown modal", "hidden"}));
    EXPECT_FALSE(host.windowOf(dialog).isModal());
}

TEST_F(Modal, ClosingAModalWindowUnloadsItAndEndsTheRun) {
    bool unloaded = false;
    dialog.Unload = [&](bool&) { unloaded = true; };
    whenReady("the dialog shown: closed", [&] { return dialogShown(); }, [&] { host.windowOf(dialog).close(); });
    dialog.showModal();
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(dialog.loaded());
}

TEST_F(Modal, AMessageBoxReturnsTheButtonClickedWithGermanTexts) {
    QtMessageBox boxes;
    QStringList texts;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenReady("the box shown: \"Nein\"", boxShown, [&] {
        QMessageBox* box = QtMessageBox::active();
        for (auto* b : box->buttons()) texts << b->text();
        title = box->windowTitle();
        icon = box->icon();
        for (auto* b : box->buttons())
            if (b->text() == "Nein") QTest::mouseClick(b, Qt::LeftButton);
    });
    resources::setLanguage(resources::Language::German);
    const auto answer = boxes.show("Programm verlassen?", platform::Buttons::YesNoCancel, platform::Icon::Question, "");
    EXPECT_EQ(answer, platform::Answer::No);
    EXPECT_EQ(texts, (QStringList{"Ja", "Nein", "Abbrechen"}));
    EXPECT_EQ(title, "KORVANT VAVEDE");
    EXPECT_EQ(icon, QMessageBox::Question);
}

TEST_F(Modal, MessageBoxesSpeakEnglishUnderAnEnglishInterfaceAndEscapeCancels) {
    QtMessageBox boxes;
    QStringList texts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenReady("the box shown: Escape", boxShown, [&] {
        QMessageBox* box = QtMessageBox::active();
        for (auto* b : box->buttons()) texts << b->text();
        icon = box->icon();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    resources::setLanguage(resources::Language::English);
    const auto answer = boxes.show("Retry?", platform::Buttons::RetryCancel, platform::Icon::Exclamation, "Title");
    resources::setLanguage(resources::Language::German);
    EXPECT_EQ(answer, platform::Answer::Cancel);
    EXPECT_EQ(texts, (QStringList{"Retry", "Cancel"}));
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST_F(Modal, APopupMenuRunsTheChosenEntrysClickBeforeItReturns) {
    FormWindow& mainWindow = show(main);
    (void)mainWindow;
    std::vector<std::string> clicks;
    popups.control("mnZu").Click = [&] { clicks.push_back("mnZu"); };
    popups.control("mnOffen").Click = [&] { clicks.push_back("mnOffen"); };
    whenReady("the popup menu shown: \"Geschlossen\" in \"Dauer\"",
              [] { return WindowHost::activePopup() && WindowHost::activePopup()->isVisible(); }, [&] {
        QMenu* popup = WindowHost::activePopup();
        ASSERT_EQ(popup->actions().size(), 2);
        EXPECT_EQ(popup->actions().at(0)->text(), "Offen");
        QMenu* sub = popup->actions().at(1)->menu();
        ASSERT_NE(sub, nullptr);
        sub->actions().at(0)->trigger(); // the entry of the submenu
    });
    main.popupMenu(popups.get<platform::Menu>("mnBefehle"), 600, 600);
    EXPECT_EQ(clicks, (std::vector<std::string>{"mnZu"}));
    EXPECT_FALSE(timedOut);
}

TEST_F(Modal, TheFileDialogReturnsTheChosenPathOrACancel) {
    const auto folder = std::filesystem::temp_directory_path() / ("korvant-dialog-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Anlage.anl") << "x";
    QtFileDialog dialogs;
    whenReady("the open dialog shown: \"Anlage.anl\" chosen",
              [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        EXPECT_EQ(d->nameFilters().front(), "Anlagen datei *.anl (*.anl)");
        d->selectFile(QString::fromStdString((folder / "Anlage.anl").string()));
        QMetaObject::invokeMethod(d, "accept");
    });
    auto r = dialogs.showOpen({"Anlagen datei *.anl|*.anl|Alle Dateien     *.*|*.*", folder.string(), "", "Öffnen"});
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.fileName, (folder / "Anlage.anl").string());
    EXPECT_EQ(r.fileTitle, "Anlage.anl");
    whenReady("the save dialog shown: cancelled",
              [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
              [&] { qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->reject(); });
    r = dialogs.showSave({"Text Datei|*.txt", folder.string(), "export.txt", ""});
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.fileName, "");
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(timedOut);
}

// Choosing a file that exists in the save dialog: the dialog asks whether to replace it only
// where the program asks nothing itself; the export asks its own question (append or not).
TEST_F(Modal, TheSaveDialogAsksBeforeReplacingOnlyWhereTheProgramDoesNot) {
    const auto folder = std::filesystem::temp_directory_path() / ("korvant-replace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string existing = (folder / "export.txt").string();
    std::ofstream(existing) << "x";
    struct Case {
        bool confirmReplace;
        int questions;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.confirmReplace);
        QtFileDialog dialogs;
        int questions = 0;
        bool returned = false;
        // The operator chooses the existing file and says Yes to any question about it.
        const std::string choice = "the save dialog shown: the existing file chosen";
        awaited.push_back(choice);
        std::function<void()> answer = [&] {
            if (returned || timedOut) return;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++questions;
                box->button(QMessageBox::Yes)->click();
            } else if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                       d && d->property("chosen").isNull()) {
                d->setProperty("chosen", true);
                taken(choice);
                d->selectFile(QString::fromStdString(existing));
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            }
            loop.callLater(5, answer);
        };
        loop.callLater(0, answer);
        platform::FileDialogRequest request{"Text Datei|*.txt", folder.string(), "", ""};
        request.confirmReplace = c.confirmReplace;
        const auto r = dialogs.showSave(request);
        returned = true;
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(r.fileName, existing);
        EXPECT_EQ(questions, c.questions);
    }
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(timedOut);
}

TEST_F(Modal, CommonDialogControlsAskTheFileDialogService) {
    platform::Form& f = add(window("Export", 2000, 1000, {control(Kind::CommonDialog, "CommonDialog1", 0, 0, 0, 0)}));
    platform::ScriptedFileDialog dialogs;
    connectCommonDialogs(f, dialogs);
    auto& common = f.get<platform::CommonDialog>("CommonDialog1");
    common.filter = "Text Datei|*.txt";
    common.initDir = "/daten";
    common.fileName = "export.txt";
    dialogs.expectSave("/daten/liste.txt").expectOpenCancelled();
    EXPECT_TRUE(common.showSave());
    EXPECT_EQ(common.fileName, "/daten/liste.txt");
    EXPECT_EQ(common.fileTitle, "liste.txt");
    EXPECT_FALSE(common.showOpen());
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].request.filter, "Text Datei|*.txt");
    EXPECT_EQ(dialogs.calls()[0].request.initDir, "/daten");
    EXPECT_EQ(dialogs.calls()[0].request.fileName, "export.txt");
    EXPECT_TRUE(dialogs.allExpectationsMet());
}

} // namespace
} // namespace korvant::gui::testing
