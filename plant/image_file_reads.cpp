/*
 * Reads image files and keeps each reading by path. lesen hands back the kept reading while the
 * path was looked at less than kNachsehen ago, or while its stat state (device, inode, size,
 * change and modification times) is unchanged; otherwise it reads again through einzeln and marks
 * the reading as new. einzeln reads the bytes, parses them with s2dLesen and copies the values
 * into an Image. adresse reads the terminal address from value 8 of a parsed file.
 */
#include "plant/image_file_reads.h"


#include <sys/stat.h>

namespace korvant::plant {

namespace {
constexpr std::size_t kAdressbyte = 8;
} // namespace

int GeleseneBilddatei::adresse() const {
    // Gives -1 for an unread or invalid file or one with too few values; otherwise the character
    // minus '0', e.g. '3' gives 3.
    if (!gelesen.read() || inhalt.ungueltig || inhalt.werte.size() <= kAdressbyte) return -1;
    return inhalt.werte[kAdressbyte] - '0';
}

std::optional<Bilddateilesungen::Stand> Bilddateilesungen::standVon(const std::filesystem::path& pfad) {
    struct stat st {};
    // A failed stat gives no state. A path missing at both looks compares equal (empty optional to
    // empty optional), so its kept reading is reused.
    if (::stat(pfad.c_str(), &st) != 0) return std::nullopt;
    return Stand{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                 static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                 static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ctim.tv_sec),
                 static_cast<long long>(st.st_ctim.tv_nsec)};
}

std::shared_ptr<const GeleseneBilddatei> Bilddateilesungen::einzeln(const std::filesystem::path& pfad) {
    auto d = std::make_shared<GeleseneBilddatei>();
    std::string bytes;
    d->gelesen = platform::readWholeFile(pfad, bytes);
    if (!d->gelesen.read()) return d;
    d->inhalt = s2dLesen(bytes);
    if (d->inhalt.ungueltig) return d;
    for (std::size_t i = 0; i < d->inhalt.werte.size(); ++i) d->bild.set(static_cast<int>(i), d->inhalt.werte[i]);
    return d;
}

Bilddateilesungen::Lesung Bilddateilesungen::lesen(const std::filesystem::path& pfad, platform::Millis jetzt) {
    auto it = dateien_.find(pfad.native());
    // Within the look interval not even stat is called.
    if (it != dateien_.end() && jetzt - it->second.nachgesehen < kNachsehen) return {it->second.datei, false};
    const auto stand = standVon(pfad);
    if (it != dateien_.end() && it->second.stand == stand) {
        it->second.nachgesehen = jetzt;
        return {it->second.datei, false};
    }
    if (it == dateien_.end()) {
        // At kHoechstens entries every kept reading is dropped, not only the oldest.
        if (dateien_.size() >= kHoechstens) dateien_.clear();
        it = dateien_.emplace(pfad.native(), Eintrag{}).first;
    }
    // The state is taken before the reading: a change meanwhile is seen at the next look.
    it->second = {stand, jetzt, einzeln(pfad)};
    return {it->second.datei, true};
}

void Bilddateilesungen::vergessen() { dateien_.clear(); }

} // namespace korvant::plant
