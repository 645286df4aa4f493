// The whole program (with --simulate) on a data folder, driven as an operator would: log in,
// open one page of the main window once it is enabled, and end by SIGTERM. It prints on
// stderr when each step was done, so that a run under /usr/bin/time -v gives the page's time
// and the program's peak memory on big data files:
//   page_open_driver DIR PAGE [--stay] [--convert]
// PAGE is the tab of the main window (2 "Zeiten", 3 "Berechtigungen / Sperrliste", ...).
// PAGE_LOGIN="name:password" logs in as that user (else the users file must be empty), and
// PAGE_SHOT=file.png saves the window once the page shows. With --stay the program is not
// ended: a stop signal sent from outside ends it. With --convert (page 3) the Zugang cell of
// the card list's first row is double-clicked twice once the page shows, so the conversion
// run rewrites "sperrl.dat" twice.
#include "app/application.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using Steady = std::chrono::steady_clock;
const Steady::time_point kStart = Steady::now();

double seconds() { return std::chrono::duration<double>(Steady::now() - kStart).count(); }

void say(const char* what) { std::fprintf(stderr, "%8.3f s  %s\n", seconds(), what); }

// The first widget of type W among all widgets that passes the test.
template <class W> W* find(const std::function<bool(W*)>& test) {
    for (QWidget* top : QApplication::allWidgets())
        if (auto* w = qobject_cast<W*>(top); w && test(w)) return w;
    return nullptr;
}

QTabBar* mainTabs() {
    return find<QTabBar>([](QTabBar* b) { return b->count() == 5; });
}

// Runs step every 100 ms until it returns true.
void until(std::function<bool()> step) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (!step()) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(100);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: page_open_driver DIR PAGE [--stay] [--convert]\n");
        return 2;
    }
    QApplication qt(argc, argv);
    korvant::app::Options options;
    options.dataDir = argv[1];
    options.simulate = true;
    const int page = std::atoi(argv[2]);
    bool stay = false, convert = false;
    for (int i = 3; i < argc; ++i) {
        stay = stay || std::strcmp(argv[i], "--stay") == 0;
        convert = convert || std::strcmp(argv[i], "--convert") == 0;
    }
    korvant::app::Application app(options);

    until([page, stay, convert] {
        // The login dialog's OK, pressed once it is up: with PAGE_LOGIN="name:password" typed
        // into its boxes first, else as it is (an empty users file lets anybody in).
        if (auto* ok = find<QPushButton>([](QPushButton* b) { return b->text() == "OK" && b->isVisible(); })) {
            static int tries = 0;
            if (++tries > 3) {
                say("login refused");
                std::raise(SIGTERM);
                return true;
            }
            say(("login: " + ok->window()->windowTitle().toStdString()).c_str());
            if (const char* login = std::getenv("PAGE_LOGIN")) {
                const QString both = QString::fromUtf8(login);
                QList<QLineEdit*> boxes = ok->window()->findChildren<QLineEdit*>();
                boxes.removeIf([](QLineEdit* e) { return !e->isVisible(); });
                std::sort(boxes.begin(), boxes.end(), [](QLineEdit* a, QLineEdit* b) { return a->y() < b->y(); });
                if (boxes.size() >= 2) {
                    boxes[0]->selectAll();
                    QTest::keyClick(boxes[0], Qt::Key_Delete);
                    QTest::keyClicks(boxes[0], both.section(':', 0, 0));
                    QTest::keyClicks(boxes[1], both.section(':', 1));
                }
            }
            ok->click();
            return false;
        }
        // Logged out: open the login from the main window's menu (other windows have menu
        // bars too). Before it is there, nothing else: the page of a logged-out window is
        // not shown.
        QAction* login = nullptr;
        find<QMenuBar>([&login](QMenuBar* bar) {
            for (QAction* a : bar->actions())
                if (a->text() == "&BEARBEITEN" && a->isVisible() && bar->isVisible()) login = a;
            return login != nullptr;
        });
        if (login) {
            say("login asked");
            QTimer::singleShot(0, [login] { login->trigger(); });
            return false;
        }
        QTabBar* tabs = mainTabs();
        if (tabs && tabs->window()->windowState() != Qt::WindowMaximized) return false; // logged out
        if (!tabs || !tabs->isVisible() || !tabs->isEnabled()) return false;
        if (!tabs->isTabEnabled(page)) return false; // the module is not ready yet
        say("page asked");
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        tabs->window()->repaint();
        say("page shown");
        if (const char* shot = std::getenv("PAGE_SHOT")) tabs->window()->grab().save(shot);
        if (convert) {
            auto* grid = find<QTableView>([](QTableView* v) { return v->isVisible() && v->model()->columnCount() == 10; });
            if (grid) {
                const QRect cell = grid->visualRect(grid->model()->index(0, 5));
                for (int i = 0; i < 2; ++i) {
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                    QApplication::processEvents();
                    say("converted");
                }
            }
        }
        if (!stay) QTimer::singleShot(0, [] { say("SIGTERM"), std::raise(SIGTERM); });
        return true;
    });
    const int rc = app.run();
    say("ended");
    return rc;
}
