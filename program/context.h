#pragma once
// What every part of the program reaches: the platform (loop, clock, services, data folder,
// serial port), the windows, and the other subsystems through their narrow interfaces.
// app/ builds one Context and hands it to every subsystem; tests build one with doubles and
// stand-ins.
#include "bookings/bookings_api.h"
#include "cardimage/cardimage_api.h"
#include "cards/cards_api.h"
#include "link/link_api.h"
#include "plant/plant_api.h"
#include "platform/controls/form.h"
#include "platform/loop/clock.h"
#include "platform/loop/event_loop.h"
#include "platform/serial/serial_port.h"
#include "platform/services/services.h"
#include "platform/text/data_folder.h"
#include "schedule/schedule_api.h"
#include "shell/shell_api.h"

#include <map>
#include <memory>
#include <string>

namespace korvant::program {

// Every window of the program, built once from its description.
class Windows {
public:
    explicit Windows(platform::UiContext& ui);
    platform::Form& operator[](const std::string& name) const; // throws for an unknown window
    platform::Form& Form1() const { return (*this)["Form1"]; }
    const std::map<std::string, std::unique_ptr<platform::Form>>& all() const;

    // Form::snapshot of every window, and Form::restore of the windows reached (by name or
    // through all()) since the snapshot or the last restore: a window nobody reached has not
    // changed, as long as nobody keeps a window from before the restore.
    void snapshot();
    void restore();

private:
    std::map<std::string, std::unique_ptr<platform::Form>> forms_;
    // Whether each window was reached; filled once, so that reaching allocates nothing.
    mutable std::map<const platform::Form*, bool> reached_;
};

struct Subsystems {
    shell::ShellApi* shell = nullptr;
    plant::PlantApi* plant = nullptr;
    link::LinkApi* link = nullptr;
    cards::CardsApi* cards = nullptr;
    cardimage::CardImageApi* cardimage = nullptr;
    schedule::ScheduleApi* schedule = nullptr;
    bookings::BookingsApi* bookings = nullptr;
};

struct Context {
    platform::EventLoop& loop;
    platform::Clock& clock;
    platform::Services& services;
    platform::DataFolder& data; // Programmpfad
    platform::SerialPort& port; // MSComm1
    Windows& windows;
    Subsystems sub;

    platform::Form& Form1() const { return windows.Form1(); }
};

} // namespace korvant::program
