#include "plant/image_file_lookup.h"

#include "plant/plant_file.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

#include <algorithm>
#include <system_error>

namespace korvant::plant {

Bilddateisuche::Bilddateisuche(const platform::DataFolder& data)
    : data_(&data), programmpfad_(shell::Programmpfad(data)) {
    std::error_code ec;
    std::filesystem::directory_iterator it(data.root(), ec), ende;
    for (; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        laengster_ = std::max(laengster_, name.size());
        namen_.insert(platform::lcase(name));
    }
}

std::filesystem::path Bilddateisuche::finden(std::string_view wert) const {
    if (auto p = vorhanden(wert); !p.empty()) return p;
    const auto sep = letzterTrenner(wert);
    if (sep == std::string_view::npos) return {};
    return vorhanden(wert.substr(sep + 1));
}

std::filesystem::path Bilddateisuche::vorhanden(std::string_view name) const {
    // As shell::Dateipfad takes a name: Programmpfad or a bare name in the data folder, any
    // other absolute path as it stands.
    if (name.empty()) return {};
    std::string_view imOrdner = name;
    if (name.starts_with(programmpfad_)) imOrdner = name.substr(programmpfad_.size());
    else if (name.starts_with('/')) imOrdner = {};
    if (!imOrdner.empty() && !koennteDaSein(imOrdner)) return {};
    // A name the disk was asked for in vain is not asked for again.
    std::string gesucht(name);
    if (fehlend_.contains(gesucht)) return {};
    const auto pfad = shell::Dateipfad(*data_, gesucht);
    std::error_code ec;
    if (std::filesystem::exists(pfad, ec)) return pfad;
    constexpr std::size_t kHoechstens = 4096;
    if (fehlend_.size() >= kHoechstens) fehlend_.clear();
    fehlend_.insert(std::move(gesucht));
    return {};
}

bool Bilddateisuche::koennteDaSein(std::string_view imOrdner) const {
    // The folder's part of the name is looked up part by part; its first part must be there.
    std::size_t von = 0;
    while (von < imOrdner.size()) {
        const std::size_t bis = std::min({imOrdner.find('\\', von), imOrdner.find('/', von), imOrdner.size()});
        const std::string_view teil = imOrdner.substr(von, bis - von);
        von = bis + 1;
        if (teil.empty() || teil == ".") continue;
        if (teil == "..") return true;
        // Small letters take no more bytes than a name's own (4 for any character).
        return teil.size() <= 4 * laengster_ && namen_.contains(kleingeschrieben(teil));
    }
    return true;
}

const std::string& Bilddateisuche::kleingeschrieben(std::string_view teil) const {
    // Millions of entries may name a file that is not there: a name of ASCII letters, the
    // usual one, is made small in place of a copy.
    klein_.assign(teil);
    for (char& c : klein_) {
        if (static_cast<unsigned char>(c) >= 0x80) return klein_ = platform::lcase(teil);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return klein_;
}

} // namespace korvant::plant
