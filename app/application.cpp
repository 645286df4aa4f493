#include "app/application.h"

#include "gui/qt_file_dialog.h"
#include "platform/services/settings_store.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace korvant::app {
namespace {

constexpr int kLoggedOutHeight = 3200;
constexpr const char* kLoginMenu = "mnPasswortein";
constexpr const char* kLineSettings = "19200,n,8,1";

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
    : options_(options), data_(options.dataDir), ui_(uiFor(loop_, host_)), desktop_(options.dataDir) {
    resources::setLanguage(options.language ? *options.language : resources::languageFromEnvironment());
    for (const auto& [name, form] : windows_.all()) gui::connectCommonDialogs(*form, desktop_.fileDialog);
    desktop_.printer.onPdfWritten = [this](const std::string& path) {
        windows_.Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, "Ausdruck: " + path);
    };
}

Application::~Application() {
    signals_.reset();
    // The windows go before the forms they show.
    for (const auto& [name, form] : windows_.all()) host_.forget(*form);
}

void Application::openPort() {
    if (options_.simulate) {
        const auto plant = data_.readLines("Anlage.ini");
        simulation_ = std::make_unique<Simulation>(loop_, terminalKinds(plant ? *plant : std::vector<std::string>{}));
        if (!simulation_->start()) {
            std::fprintf(stderr, "korvant: simulator: %s\n", simulation_->error().c_str());
            return;
        }
        port_.setDevicePath(simulation_->devicePath());
    } else {
        const std::string configured = desktop_.settings.get(platform::kSettingsApplication, platform::kComSection,
                                                             platform::kPortKey, platform::kDefaultPort);
        const int number = std::atoi(configured.c_str());
        port_.setCommPort(number >= 1 && number <= 4 ? number : 1);
        port_.setDevicePath(!options_.device.empty()
                                ? options_.device
                                : desktop_.settings.get(platform::kSettingsApplication, platform::kComSection,
                                                        platform::deviceKey(port_.commPort()), ""));
    }
    port_.setSettings(kLineSettings);
    if (!port_.open()) std::fprintf(stderr, "korvant: %s\n", port_.lastError().c_str());
}

void Application::stop() {
    // The normal way out: the main window is asked to close, as by its close box.
    windows_.Form1().unload();
}

int Application::run() {
    platform::Form& form1 = windows_.Form1();
    showLoggedOut(form1);
    openPort();
    signals_ = std::make_unique<StopSignals>(loop_, [this] { stop(); });
    loop_.runUntil([&] { return !form1.loaded(); });
    signals_.reset();
    port_.close();
    simulation_.reset();
    return 0;
}

} // namespace korvant::app
