#include "schedule/chart/chart_walk.h"

#include "platform/text/vbstring.h"

#include <algorithm>

namespace korvant::schedule {
namespace {

constexpr int kTagesende = 1440;
// A box that goes on from the day before starts at minute 1, below the midnight line.
constexpr int kFolgetag = 1;

int minuten(const std::string& text, std::size_t stunde, std::size_t minute) {
    return platform::valInt(platform::mid(text, stunde, 2)) * 60 +
           platform::valInt(platform::mid(text, minute, 2));
}

struct Stueck {
    int spalte, von, bis;
};

// The pieces of one interval: from its begin on the day the interval before ended, over
// every day in between, to its end on its own day.
std::vector<Stueck> stueckeVon(int vomTag, const Abschnitt& a) {
    if (a.tag <= vomTag) return {{vomTag, a.beginn, a.ende}};
    std::vector<Stueck> s{{vomTag, a.beginn, kTagesende}};
    for (int d = vomTag + 1; d < a.tag; ++d) s.push_back({d, kFolgetag, kTagesende});
    s.push_back({a.tag, kFolgetag, a.ende});
    return s;
}

} // namespace

Abschnitt abschnittAus(const std::string& text) {
    Abschnitt a;
    a.beginn = minuten(text, 1, 4);
    a.ende = minuten(text, 10, 13);
    a.tag = platform::valInt(platform::mid(text, 21, 2));
    // Tested in this order, a later match winning.
    if (text.find("warKO") != std::string::npos) a.funktion = farbe::kGelb;
    if (text.find("warGE") != std::string::npos) a.funktion = farbe::kRot;
    if (text.find("warOF") != std::string::npos) a.funktion = farbe::kGruen;
    const std::string z = platform::right(text, 3);
    for (std::size_t k = 0; k < 3; ++k)
        a.zonen[k] = k < z.size() && z[k] == '1' ? farbe::kGruen : farbe::kRot;
    return a;
}

std::vector<Kasten> kaestenDerWoche(const Zeitentabelle& t) {
    std::vector<Kasten> out;
    platform::Colour letzteFunktion = farbe::kHellblau;
    std::array<platform::Colour, 3> letzteZonen{};
    std::vector<Stueck> ersterAbschnitt;
    int tag = 0;
    const int zahl = std::clamp(t.Abschnittzahl, 0, kAbschnitte);
    for (int i = 0; i < zahl; ++i) {
        const std::string& text = t.Zeitabschnitt[static_cast<std::size_t>(i)];
        Abschnitt a = abschnittAus(text);
        if (a.funktion) letzteFunktion = *a.funktion;
        if (!text.empty()) letzteZonen = a.zonen;
        a.tag = std::clamp(a.tag, tag, 6); // days never run backwards
        const auto stuecke = stueckeVon(tag, a);
        if (i == 0) ersterAbschnitt = stuecke;
        tag = a.tag;
        if (a.beginn == -1 || a.ende == 1500) continue; // unreadable times
        for (const auto& s : stuecke)
            out.push_back({s.spalte, s.von, s.bis, a.funktion.value_or(farbe::kWeiss), letzteZonen});
    }
    // The week runs on into the next Monday: what stood before the first switching time is
    // the state the week ends with.
    for (std::size_t i = 0; i < ersterAbschnitt.size(); ++i) {
        const auto& s = ersterAbschnitt[i];
        out.push_back({s.spalte, i == 0 ? 0 : s.von, s.bis, letzteFunktion, letzteZonen});
    }
    return out;
}

} // namespace korvant::schedule
