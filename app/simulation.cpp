/*
 * Builds the --simulate module simulator from the data folder's files and runs it on the program's
 * loop. simulationFor streams "Anlage.ini" once: it takes the first Betriebsart line for the
 * terminal kinds and gives every line to SimulatedImages for the start images. The Simulation then
 * gets a callback that rereads "sperrl.dat" whenever the demo asks for card holders. start opens
 * the pseudo-terminal and attaches the installation before the demo begins.
 */
#include "app/simulation.h"

#include "app/demo_card_holders.h"
#include "app/simulated_images.h"
#include "platform/text/codec.h"

#include <ctime>
#include <utility>

namespace korvant::app {
namespace {

long long localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    // struct tm counts years from 1900 and months from 0, so both are shifted to calendar values.
    return sim::toSeconds({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // The length runs from the first to the last non-blank character inclusive: for "  ab " first
    // is 2 and last is 3, so substr(2, 2) gives "ab".
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

sim::InstallationConfig configFor(const std::string& kinds) {
    sim::InstallationConfig c;
    c.kinds = kinds;
    c.trueTime = localTimeNow();
    return c;
}

} // namespace

std::string terminalKinds(const std::vector<std::string>& lines) {
    const std::string fallback = sim::InstallationConfig{}.kinds;
    for (const auto& line : lines) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || !sameNoCase(trimmed(line.substr(0, eq)), "Betriebsart")) continue;
        const std::string value = trimmed(line.substr(eq + 1));
        // Only the first Betriebsart line decides. A value that is not exactly eight digits from 0
        // to 4 gives the simulator's default, and later lines are not tried.
        if (value.size() != 8 || value.find_first_not_of("01234") != std::string::npos) return fallback;
        return value;
    }
    return fallback;
}

Simulation::Simulation(platform::EventLoop& loop, const std::string& kinds,
                       const std::array<std::optional<sim::Image>, 8>& images, CardList cardList)
    : loop_(loop), installation_(loop, configFor(kinds)), line_(loop, [this] { return installation_.baud(); }),
      cardList_(std::move(cardList)) {
    // Index 0..7 of images holds terminals 1..8; a terminal without an image keeps the simulator's
    // own.
    for (int t = 1; t <= 8; ++t)
        if (const auto& image = images[static_cast<std::size_t>(t - 1)]) installation_.terminal(t).image = *image;
}

Simulation::~Simulation() {
    if (demo_) demo_->stop();
    installation_.detach();
}

bool Simulation::start() {
    if (!line_.open()) return false;
    installation_.attach(line_);
    startDemo(static_cast<unsigned>(std::time(nullptr)));
    return true;
}

void Simulation::startDemo(unsigned seed) {
    sim::Demo::CardHolders holders;
    // Gathered anew each time the demo asks: the card list as it stands now, plus only the binary
    // cards found in the images.
    if (cardList_)
        holders = [this] {
            std::vector<sim::CardHolder> all = cardList_();
            for (sim::CardHolder& c : sim::cardsInImages(installation_))
                if (c.binary) all.push_back(std::move(c));
            return all;
        };
    demo_ = std::make_unique<sim::Demo>(loop_, installation_, seed, sim::DemoPace{}, std::move(holders));
    demo_->start();
}

std::unique_ptr<Simulation> simulationFor(platform::EventLoop& loop, const platform::DataFolder& data) {
    // Of the plant file only the first line of the operating modes and the image files count;
    // the file is read line by line, so a big one is never held whole.
    std::vector<std::string> modes;
    SimulatedImages images(data);
    data.forEachLine("Anlage.ini", [&modes, &images](std::string_view raw) {
        const auto eq = raw.find('=');
        if (eq == std::string_view::npos) return true;
        // modes keeps the first Betriebsart line only, so terminalKinds sees at most one.
        if (modes.empty() && sameNoCase(trimmed(std::string(raw.substr(0, eq))), "Betriebsart"))
            modes.push_back(platform::cp1252ToUtf8(raw));
        images.line(raw);
        return true;
    });
    const std::string kinds = terminalKinds(modes);
    // The demo holds the cards of the list's first lines only: a card list of a million
    // lines would cost the memory of a million holders at every card held.
    constexpr std::size_t kDemoHolders = 10'000;
    return std::make_unique<Simulation>(loop, kinds, images.images(kinds), [&data] {
        std::vector<sim::CardHolder> holders;
        data.forEachLine("sperrl.dat", [&holders](std::string_view line) {
            addCardListHolders(platform::cp1252ToUtf8(line), holders);
            // Returning false stops the read once 10,000 holders are held. One line may add two
            // holders, so the count can reach 10,001.
            return holders.size() < kDemoHolders;
        });
        return holders;
    });
}

} // namespace korvant::app
