#pragma once
// The flow trace line: which parts the trace boxes of the "Logbuch" page ask for, and where
// the line goes. Pure: the caller hands in the ticked boxes and the time of day.
#include <string>

namespace korvant::shell {

struct TraceBoxes {
    bool detailiert = false; // "detailierte Ereignisse": the master switch
    bool funktionen = false; // "Funktionen"
    bool variablen = false;  // "Variablen"
    bool fehler = false;     // "Fehler"
    bool datei = false;      // "in Datei Speichern"
};

struct TraceLine {
    bool aktiv = false;    // the master switch was on; nothing at all happens otherwise
    std::string zeile;     // the line as the trace file receives it
    bool inDatei = false;  // append the line to the trace file
    bool inListe = false;  // put it on top of the event list and into the activity log
};

// uhrzeit is the time of day "hh:mm:ss", read once for the whole call, so that the test
// "did anything get added to the bare time" cannot be fooled by a second passing.
TraceLine traceZeile(const TraceBoxes& boxes, const std::string& uhrzeit, const std::string& funktion,
                     const std::string& variable, const std::string& wert, const std::string& fehler);

// A value as the trace writes it: a whole number as the program's number text (" 3", "-2");
// any other text as given, with the leading blank of a number that is not negative.
std::string traceWert(const std::string& wert);

} // namespace korvant::shell
