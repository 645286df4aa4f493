#include "app/simulated_images.h"

#include "plant/fitting.h"
#include "plant/plant_file.h"
#include "plant/s2d_file.h"
#include "platform/text/codec.h"

namespace korvant::app {
namespace {

constexpr int kAddressByte = 8;
constexpr int kConversion1 = 14, kConversion2 = 15;
constexpr int kDash = '-';
// Values of many different names would fill the memory: beyond this many they are looked up anew.
constexpr std::size_t kKnownValues = 4096;
constexpr std::size_t kLongestKnown = 4096;

} // namespace

SimulatedImages::SimulatedImages(const platform::DataFolder& data) : lookup_(data) {}

void SimulatedImages::line(std::string_view plantFileLine) {
    const plant::Anlagezeile z = plant::anlagezeileLesen(plantFileLine);
    if (z.art != plant::Anlagezeile::Korvant) return;
    const std::string value = platform::cp1252ToUtf8(z.wert);
    if (value.empty() || plant::istAuslesenEintrag(value)) return;
    const auto it = known_.find(value);
    const Found found = it != known_.end() ? it->second : find(value);
    // Only a file found is kept, not one that is not there: looking for it again costs little.
    // Nor is a value no file name can be long enough for.
    if (it == known_.end() && found.file && value.size() <= kLongestKnown) {
        if (known_.size() >= kKnownValues) known_.clear();
        known_.emplace(value, found);
    }
    if (found.slot >= 0) last_[static_cast<std::size_t>(found.slot)] = found.image;
}

SimulatedImages::Found SimulatedImages::find(const std::string& value) const {
    const auto file = lookup_.finden(value);
    if (file.empty()) return {};
    const Found none{true, -1, nullptr};
    const auto bytes = platform::readFileBytes(file);
    if (!bytes) return none;
    const plant::S2dInhalt inhalt = plant::s2dLesen(*bytes);
    if (inhalt.ungueltig || inhalt.werte.size() <= static_cast<std::size_t>(kAddressByte)) return none;
    const int slot = inhalt.werte[kAddressByte] - '0';
    if (slot < 0 || slot > 7) return none;
    auto image = std::make_shared<plant::Image>();
    for (std::size_t i = 0; i < inhalt.werte.size(); ++i) image->set(static_cast<int>(i), inhalt.werte[i]);
    return {true, slot, std::move(image)};
}

std::array<std::optional<sim::Image>, 8> SimulatedImages::images(const std::string& kinds) const {
    std::array<std::optional<sim::Image>, 8> out;
    for (std::size_t s = 0; s < out.size(); ++s) {
        if (!last_[s]) continue;
        plant::Image image = *last_[s];
        image.set(kConversion1, kDash);
        image.set(kConversion2, kDash);
        if (s < kinds.size()) plant::bildAnModusAnpassen(image, kinds[s]);
        const auto b = image.bytes();
        sim::Image img{};
        std::copy(b.begin(), b.end(), img.begin());
        out[s] = img;
    }
    return out;
}

} // namespace korvant::app
