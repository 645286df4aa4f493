/*
 * Decides whether a card row's text fits one terminal. Track 2 and track 3 rows are measured
 * against TrackLength::required, and a track that is not active refuses every card. A "BIN" row
 * passes unchecked, and any other track value asks the operator to choose one.
 */
#include "shell/view/card_length.h"

#include "platform/text/vbstring.h"

namespace korvant::shell {

namespace {

using platform::str;

CardFit refused(std::string warning) { return {CardFit::Refused, std::move(warning)}; }

} // namespace

CardFit checkCardLength(const std::string& karte, const std::string& spur, const TrackLength& track2,
                        const TrackLength& track3, const std::string& name, bool binary) {
    const long long length = static_cast<long long>(platform::charCount(karte));
    const int track = platform::valInt(spur);
    if (track == 2) {
        if (track2.satzlaenge == -1) return refused("Am KORVANT " + name + " " + "Spur2 nicht aktiviert! ");
        // With satzlaenge 20 and paritaet 1 the text must be 39 characters long.
        const int required = track2.required();
        // A binary terminal accepts a shorter track-2 text but still refuses a longer one.
        if (length < required && !binary)
            return refused("Für Spur 2 Karteneintrag zu kurz! \r" + karte + "\rAm KORVANT " + name +
                           " muss Datensatz " + str(required) + " lang sein.");
        if (length > required)
            return refused("Für Spur 2 Karteneintrag zu lang! \r" + karte + "\rAm KORVANT " + name +
                           " muss Datensatz " + str(required) + " lang sein.");
        return {};
    }
    if (track == 3) {
        if (track3.satzlaenge == -1) return refused("Am KORVANT " + name + " " + "Spur3 nicht aktiviert! ");
        const int required = track3.required();
        if (length < required)
            return refused("Für Spur 3 Karteneintrag zu kurz! \r\n" + karte + "\r\nAm KORVANT " + name +
                           " muss Datensatz " + str(required) + " lang sein. Ist " + str(length));
        if (length > required)
            return refused("Für Spur 3 Karte eintrag zu lang! \r" + karte + "\rAm KORVANT " + name +
                           " muss Datensatz " + str(required) + " lang sein.");
        return {};
    }
    // Reached for every track value other than 2 or 3; only the exact text "BIN" passes.
    if (spur == "BIN") return {};
    return {CardFit::ChooseTrack, "Spur auswählen!"};
}

} // namespace korvant::shell
