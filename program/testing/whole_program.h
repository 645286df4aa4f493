#pragma once
// The real subsystems of the program on a fixture's context, wired as the program wires them:
// shell, plant, the link with its terminal jobs, polling and booking writer, the card lists
// and the card record conversion. Switching times and bookings stay stand-ins. A scenario
// fixture takes it beside the program fixture:
//   struct Scenario : ::testing::Test, ProgramFixture, WholeProgram {
//       Scenario() : WholeProgram(ctx) {}
//   };
#include "cardimage/card_image.h"
#include "cards/cards.h"
#include "link/link.h"
#include "link/polling/booking_recorder.h"
#include "link/polling/status_polling.h"
#include "link/terminal/terminal_dialogue.h"
#include "plant/plant.h"
#include "plant/s2d_file.h"
#include "platform/controls/scripted_modal_host.h"
#include "platform/text/data_folder.h"
#include "program/context.h"
#include "shell/shell.h"
#include "shell/utilities.h"
#include "sim/frame_codec.h"
#include "sim/installation.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvant::program::testing {

struct WholeProgram {
    shell::Shell sh;
    plant::Plant anlage;
    link::Link verbindung;
    link::TerminalDialogue jobs;
    link::StatusPolling polling;
    link::BookingRecorder recorder;
    cardimage::CardImage conversion;
    cards::Cards karten;

    explicit WholeProgram(Context& ctx)
        : sh(ctx), anlage(ctx), verbindung(ctx), jobs(ctx, verbindung), polling(ctx, verbindung),
          recorder(ctx, verbindung), conversion(ctx), karten(ctx) {
        ctx.sub.shell = &sh;
        ctx.sub.plant = &anlage;
        ctx.sub.link = &verbindung;
        ctx.sub.cardimage = &conversion;
        ctx.sub.cards = &karten;
        verbindung.plugTerminalJobs(&jobs);
        verbindung.plugPolling(&polling);
        verbindung.plugBookingWriter(&recorder);
    }
    ~WholeProgram() {
        verbindung.plugTerminalJobs(nullptr);
        verbindung.plugPolling(nullptr);
        verbindung.plugBookingWriter(nullptr);
    }
    WholeProgram(const WholeProgram&) = delete;
    WholeProgram& operator=(const WholeProgram&) = delete;
};

// A terminal's image before any card: its settings bytes (record length 5, the flags, the
// tracks and their record lengths), the PIN, its place digit, blank display lines and no
// records.
inline plant::Image blankTerminalImage(int place, int flags, int tracks, int length2, int length3,
                                       const std::string& pin) {
    plant::Image b;
    for (int i = 0; i < plant::kImageBytes; ++i) b.set(i, i >= 16 && i < 272 ? ' ' : 255);
    for (int i = 0; i < 16; ++i) b.set(i, 0);
    const int settings[] = {5, flags, tracks, length2, length3};
    for (int i = 0; i < 5; ++i) b.set(i, settings[i]);
    const auto packed = sim::packPin(pin);
    for (int i = 0; i < 3; ++i) b.set(5 + i, packed[static_cast<std::size_t>(i)]);
    b.set(8, '0' + place);
    b.set(14, '-');
    b.set(15, '-');
    return b;
}

// "Anlage.ini" with these operating modes and one image file per present terminal, in order,
// then the entries of terminals marked for read-out ("AUSLESEN 48 NAME Tuer1").
inline void writePlant(platform::DataFolder& data, const std::string& betriebsart,
                       const std::vector<std::pair<std::string, plant::Image>>& files,
                       const std::vector<std::string>& marked = {}) {
    std::vector<std::string> ini = {"[Optionen]",       "  Betriebsart =" + betriebsart,
                                    "  BERECHTIGTE =11111111", "  GESPERRTE =11111111",
                                    "  IDNUMMER =4711", "  TIMEPREC =NO",
                                    "  GROUPCODE =1234", "  BINTRACK =2",
                                    "  TAKT = 1",       "",
                                    "",                 "[KORVANT Dateien]"};
    for (const auto& [name, image] : files) {
        if (!data.rewriteBytes(name, plant::s2dBytes(image)).ok) throw std::runtime_error("cannot write " + name);
        ini.push_back("  KORVANT =" + shell::Programmpfad(data) + name);
    }
    for (const std::string& entry : marked) ini.push_back("  KORVANT =" + entry);
    ini.insert(ini.end(), {"", ""});
    if (!data.rewriteLines("Anlage.ini", ini).ok) throw std::runtime_error("cannot write Anlage.ini");
}

// The module at the far end of the line: these terminal kinds ("34000000"), all with this
// PIN, the plant's module number 4711, its clock at the fixture's start.
inline sim::InstallationConfig simulatedModule(const std::string& kinds, const std::string& pin) {
    sim::InstallationConfig c;
    c.kinds = kinds;
    c.deviceId = "4711";
    c.pin = pin;
    c.trueTime = sim::toSeconds({2026, 12, 12, 10, 0, 0});
    return c;
}

// The module answered a status request at 19200 baud since this moment. A round of polling
// asks each terminal once in about 15 s.
inline bool pollingAnsweredSince(const sim::Installation& module, platform::Millis from) {
    for (const auto& e : module.traffic())
        if (e.at >= from && e.kind == sim::TrafficEntry::Kind::ToPc && e.baud == 19200 &&
            e.bytes.find("~01:0~02:") != std::string::npos)
            return true;
    return false;
}

// The operator at the PIN prompt: the terminals' PIN, for all of them at once.
inline void answerPinPrompts(platform::ScriptedModalHost& modal, const std::string& pin) {
    modal.respond("Geheimzahl", [pin](platform::Form& f) {
        f.get<platform::TextBox>("Text1").setText(pin);
        f.get<platform::CheckBox>("Check1").setValue(1);
        f.control("OKButton").operatorClick();
    });
}

} // namespace korvant::program::testing
