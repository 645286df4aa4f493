#pragma once
// The built-in module simulator of --simulate: the VAVEDE module with the plant's terminals
// on a pseudo-terminal, run on the program's own loop, with the demo's card holders and
// doors. The program opens the pseudo-terminal as its serial device.
#include "platform/loop/event_loop.h"
#include "platform/text/data_folder.h"
#include "sim/demo.h"
#include "sim/installation.h"
#include "sim/pty_line.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvant::app {

// The terminals of the plant file ("Betriebsart =11130000" in "[Optionen]"); the
// simulator's own choice when the file names none that is valid.
std::string terminalKinds(const std::vector<std::string>& plantFileLines);

class Simulation {
public:
    // The card holders of the card list "sperrl.dat" as it stands now (demo_card_holders.h).
    using CardList = std::function<std::vector<sim::CardHolder>()>;

    // images: what each terminal holds at start (simulated_images.h); the simulator's own
    // image where there is none. cardList: whose cards the demo holds to the terminals,
    // besides the binary cards of the images; without it, the cards the images hold.
    Simulation(platform::EventLoop& loop, const std::string& kinds,
               const std::array<std::optional<sim::Image>, 8>& images = {}, CardList cardList = {});
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Opens the pseudo-terminal and starts the demo; false with error() telling why.
    bool start();
    // The demo's card holders and doors, on whatever line the installation is attached to.
    void startDemo(unsigned seed);
    const std::string& error() const { return line_.error(); }
    const std::string& devicePath() const { return line_.slavePath(); }
    sim::Installation& installation() { return installation_; }

private:
    platform::EventLoop& loop_;
    sim::Installation installation_;
    sim::PtyLine line_;
    CardList cardList_;
    std::unique_ptr<sim::Demo> demo_;
};

// The simulator as the program makes it for its data folder: the terminals of the plant file
// "Anlage.ini", their images from the image files it lists (simulated_images.h), the card
// holders from the card list "sperrl.dat". Not started; data must outlive it.
std::unique_ptr<Simulation> simulationFor(platform::EventLoop& loop, const platform::DataFolder& data);

} // namespace korvant::app
