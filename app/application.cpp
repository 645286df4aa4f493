#include "app/application.h"

#include "gui/qt_file_dialog.h"
#include "platform/services/settings_store.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace korvant::app {
namespace {

constexpr int kLoggedOutHeight = 3200;
constexpr const char* kLoginMenu = "mnPasswortein";

platform::UiContext uiFor(platform::EventLoop& loop, platform::ModalHost& host) {
    platform::UiContext ui{&loop, &host, {}};
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        ui.screen.width = s->geometry().width() * ui.screen.twipsPerPixelX;
        ui.screen.height = s->geometry().height() * ui.screen.twipsPerPixelY;
    }
    return ui;
}

} // namespace

void showLoggedOut(platform::Form& form1) {
    for (platform::Menu* top : form1.topMenus()) top->setVisible(top->name() == kLoginMenu);
    form1.setWindowState(platform::WindowState::Normal);
    form1.move(form1.left(), form1.top(), form1.width(), kLoggedOutHeight);
    form1.show();
}

Application::Application(const Options& options)
    : options_(options), data_(options.dataDir), ui_(uiFor(loop_, host_)), desktop_(options.dataDir),
      clock_(loop_, !options.simulate),
      ctx_{loop_, clock_, desktop_.services, data_, port_, windows_, {}} {
    resources::setLanguage(options.language ? *options.language : resources::languageFromEnvironment());
    for (const auto& [name, form] : windows_.all()) gui::connectCommonDialogs(*form, desktop_.fileDialog);
    // Once a stop signal ends the program, no further question may wait for an operator.
    desktop_.messageBox.refuseWhen([this] { return loop_.stopped(); });
    desktop_.fileDialog.refuseWhen([this] { return loop_.stopped(); });
    desktop_.printer.onPdfWritten = [this](const std::string& path) {
        windows_.Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, "Ausdruck: " + path);
    };
}

Application::~Application() {
    signals_.reset();
    if (link_) {
        link_->plugTerminalJobs(nullptr);
        link_->plugPolling(nullptr);
        link_->plugBookingWriter(nullptr);
    }
    terminalJobs_.reset();
    polling_.reset();
    recorder_.reset();
    // The windows go before the forms they show.
    for (const auto& [name, form] : windows_.all()) host_.forget(*form);
}

void Application::startSimulation() {
    simulation_ = simulationFor(loop_, data_);
    if (!simulation_->start()) {
        std::fprintf(stderr, "korvant: simulator: %s\n", simulation_->error().c_str());
        return;
    }
    link_->setDeviceOverride(simulation_->devicePath());
}

void Application::stop() {
    // Asked by the system to end: the shut-down without questions (stop frames, port closed,
    // windows unloaded, log line), whether somebody is logged in or not.
    if (shell_) shell_->endeAufSignal();
    // A question the operator has not answered yet must not keep the program alive: every
    // open dialog ends as if cancelled, and every nested run returns.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
    loop_.stop();
}

int Application::run() {
    cards_ = std::make_unique<cards::Cards>(ctx_);
    ctx_.sub.cards = cards_.get();
    cardimage_ = std::make_unique<cardimage::CardImage>(ctx_);
    ctx_.sub.cardimage = cardimage_.get();
    schedule_ = std::make_unique<schedule::Schedule>(ctx_);
    ctx_.sub.schedule = schedule_.get();
    bookings_ = std::make_unique<bookings::Bookings>(ctx_);
    ctx_.sub.bookings = bookings_.get();
    link_ = std::make_unique<link::Link>(ctx_);
    ctx_.sub.link = link_.get();
    plant_ = std::make_unique<plant::Plant>(ctx_);
    ctx_.sub.plant = plant_.get();
    shell_ = std::make_unique<shell::Shell>(ctx_);
    ctx_.sub.shell = shell_.get();
    terminalJobs_ = std::make_unique<link::TerminalDialogue>(ctx_, *link_);
    link_->plugTerminalJobs(terminalJobs_.get());
    polling_ = std::make_unique<link::StatusPolling>(ctx_, *link_);
    link_->plugPolling(polling_.get());
    recorder_ = std::make_unique<link::BookingRecorder>(ctx_, *link_);
    link_->plugBookingWriter(recorder_.get());
    if (options_.simulate)
        startSimulation();
    else if (!options_.device.empty())
        link_->setDeviceOverride(options_.device);

    // A rewrite that a crash interrupted left its temporary file; the file it was to replace
    // is whole. Removed before anything is written.
    data_.removeLeftoverTemporaries();

    platform::Form& form1 = windows_.Form1();
    signals_ = std::make_unique<StopSignals>(loop_, [this] { stop(); });
    form1.load(); // Form_Load: port, plant file, lists, users; ends logged out
    if (!shell_->beendet() && form1.loaded()) form1.show();
    loop_.runUntil([&] { return shell_->beendet() || !form1.loaded(); });
    signals_.reset();
    if (port_.isOpen()) port_.close();
    simulation_.reset();
    return 0;
}

} // namespace korvant::app
