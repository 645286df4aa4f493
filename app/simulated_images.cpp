#include "app/simulated_images.h"

#include "plant/fitting.h"
#include "plant/plant_file.h"
#include "plant/s2d_file.h"

namespace korvant::app {
namespace {

constexpr int kAddressByte = 8;
constexpr int kConversion1 = 14, kConversion2 = 15;
constexpr int kDash = '-';

} // namespace

std::array<std::optional<sim::Image>, 8> simulatedImages(const platform::DataFolder& data,
                                                         const std::vector<std::string>& plantFileLines,
                                                         const std::string& kinds) {
    std::array<std::optional<sim::Image>, 8> out;
    for (const std::string& line : plantFileLines) {
        const plant::Anlagezeile z = plant::anlagezeileLesen(line);
        if (z.art != plant::Anlagezeile::Korvant || z.wert.empty() || plant::istAuslesenEintrag(z.wert)) continue;
        const auto file = plant::bildDateiFinden(data, z.wert);
        const auto bytes = file.empty() ? std::nullopt : platform::readFileBytes(file);
        if (!bytes) continue;
        const plant::S2dInhalt inhalt = plant::s2dLesen(*bytes);
        if (inhalt.ungueltig || inhalt.werte.size() <= static_cast<std::size_t>(kAddressByte)) continue;
        const int slot = inhalt.werte[kAddressByte] - '0';
        if (slot < 0 || slot > 7) continue;
        plant::Image image;
        for (std::size_t i = 0; i < inhalt.werte.size(); ++i) image.set(static_cast<int>(i), inhalt.werte[i]);
        image.set(kConversion1, kDash);
        image.set(kConversion2, kDash);
        const auto s = static_cast<std::size_t>(slot);
        if (s < kinds.size()) plant::bildAnModusAnpassen(image, kinds[s]);
        const auto b = image.bytes();
        sim::Image img{};
        std::copy(b.begin(), b.end(), img.begin());
        out[s] = img;
    }
    return out;
}

} // namespace korvant::app
