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
#include "program/context.h"
#include "shell/shell.h"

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

} // namespace korvant::program::testing
