/*
 * Builds one trace line from the ticked boxes and decides whether it reaches the trace file and
 * the event list.
 */
#include "shell/trace_line.h"

#include "platform/text/vbstring.h"

namespace korvant::shell {

std::string traceWert(const std::string& wert) {
    long long n = 0;
    if (platform::parseInt(wert, n)) return platform::str(n);
    if (!wert.empty() && wert.front() == '-') return wert;
    return " " + wert;
}

TraceLine traceZeile(const TraceBoxes& b, const std::string& uhrzeit, const std::string& funktion,
                     const std::string& variable, const std::string& wert, const std::string& fehler) {
    TraceLine t;
    // Master box off: inactive, empty, sent nowhere.
    if (!b.detailiert) return t;
    t.aktiv = true;
    if (b.funktionen || b.variablen || b.fehler) t.zeile = uhrzeit;
    if (b.funktionen && !funktion.empty()) t.zeile += " F = " + funktion;
    if (b.variablen && !variable.empty()) t.zeile += " V = " + variable + " V:" + traceWert(wert) + " ";
    if (b.fehler && !fehler.empty()) t.zeile += " Err " + fehler;
    // A bare time goes nowhere, while an empty line, with no part ticked, differs from the time
    // and so still reaches the file.
    const bool mehrAlsZeit = t.zeile != uhrzeit;
    t.inDatei = b.datei && mehrAlsZeit;
    t.inListe = !t.zeile.empty() && mehrAlsZeit;
    return t;
}

} // namespace korvant::shell
