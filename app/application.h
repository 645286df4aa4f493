#pragma once
// One run of the program: the data folder, the loop, the windows and their Qt host, the
// desktop services, the serial port (or the simulator's pseudo-terminal) and the stop
// signals, wired together. The main window starts in its logged-out look.
#include "app/desktop_services.h"
#include "app/program_clock.h"
#include "app/options.h"
#include "app/simulation.h"
#include "app/stop_signals.h"
#include "bookings/bookings.h"
#include "cardimage/card_image.h"
#include "cards/cards.h"
#include "gui/qt_loop.h"
#include "gui/window_host.h"
#include "platform/serial/termios_port.h"
#include "platform/text/data_folder.h"
#include "link/link.h"
#include "link/polling/booking_recorder.h"
#include "link/polling/status_polling.h"
#include "link/terminal/terminal_dialogue.h"
#include "plant/plant.h"
#include "program/context.h"
#include "schedule/schedule.h"
#include "shell/shell.h"

#include <memory>
#include <string>

namespace korvant::app {

// The main window as it opens: normal size, 3200 twips high, only "&BEARBEITEN" in its menu bar.
void showLoggedOut(platform::Form& form1);

class Application {
public:
    explicit Application(const Options& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the main window is closed or a stop signal ends the program; the exit code.
    int run();

private:
    void startSimulation();
    void stop();

    Options options_;
    platform::DataFolder data_;
    gui::QtLoop loop_;
    gui::WindowHost host_{loop_};
    platform::UiContext ui_;
    DesktopServices desktop_;
    program::Windows windows_{ui_};
    platform::TermiosPort port_{loop_};
    ProgramClock clock_;
    program::Context ctx_;
    // The program's subsystems.
    std::unique_ptr<link::Link> link_;
    std::unique_ptr<link::TerminalDialogue> terminalJobs_;
    std::unique_ptr<link::StatusPolling> polling_;
    std::unique_ptr<link::BookingRecorder> recorder_;
    std::unique_ptr<cardimage::CardImage> cardimage_;
    std::unique_ptr<plant::Plant> plant_;
    std::unique_ptr<bookings::Bookings> bookings_;
    std::unique_ptr<shell::Shell> shell_;
    std::unique_ptr<cards::Cards> cards_;
    // Goes first: it gives back the line it may hold.
    std::unique_ptr<schedule::Schedule> schedule_;
    std::unique_ptr<Simulation> simulation_;
    std::unique_ptr<StopSignals> signals_;
};

} // namespace korvant::app
