#pragma once
// What a PDF file written by the Qt printer holds, for the tests: its page count and the
// texts drawn on its pages (the content streams' glyphs through the fonts' ToUnicode maps).
// Only as much PDF as the Qt writer uses is read.
#include <filesystem>
#include <string>

namespace korvant::bookings {

struct PdfText {
    int pages = 0;
    std::string text; // the texts in the order drawn, each ended by "\n"
    // Whether a text holds s. Blanks are not compared: the writer's font maps them to tabs.
    bool holds(const std::string& s) const;
};

PdfText readPdfText(const std::filesystem::path& pdf);

} // namespace korvant::bookings
