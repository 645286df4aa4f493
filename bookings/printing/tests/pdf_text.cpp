/*
 * Reads back a PDF file written by the Qt printer so tests can check its page count and drawn
 * text. readPdfText loads the whole file, counts page objects and splits the bytes into stream
 * bodies with streams(), which inflates zlib bodies through qUncompress. Every stream holding a
 * CMap goes to readCMap first, which fills one shared table from glyph code to UTF-16 code out of
 * its bfrange and bfchar sections. Only then are the content streams scanned. Each line with Tj or
 * TJ yields 4-digit hex glyph codes through hexStrings and hexCodes, which the table turns into
 * UTF-8 text.
 */
#include "bookings/printing/tests/pdf_text.h"

#include "platform/text/codec.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace korvant::bookings {
namespace {

// The writer's font maps the blank to a tab: neither is compared.
std::string withoutBlanks(std::string s) {
    // Strips every blank and tab, so "Seite  1" and "Seite 1" both become "Seite1" and compare
    // equal.
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; }), s.end());
    return s;
}

// The streams of the file, inflated where they are compressed.
std::vector<std::string> streams(const std::string& pdf) {
    std::vector<std::string> out;
    // After a body is read, at is set to its endstream, and the step of six lands past that
    // keyword's own "stream" at end+3, so it is not taken as a new body.
    for (std::size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 6)) {
        // Any other "stream" preceded by "end" is an endstream keyword and opens nothing.
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
        std::size_t start = at + 6;
        // One CR and one LF after the keyword end the keyword line and are not part of the body.
        if (pdf[start] == '\r') ++start;
        if (pdf[start] == '\n') ++start;
        const std::size_t end = pdf.find("endstream", start);
        // A body without endstream ends the scan, and the streams found so far are returned.
        if (end == std::string::npos) break;
        const std::string raw = pdf.substr(start, end - start);
        // A body whose first byte is not 0x78 is kept as plain content or CMap text.
        if (raw.empty() || static_cast<unsigned char>(raw[0]) != 0x78) { // not zlib data: as it stands
            out.push_back(raw);
            at = end;
            continue;
        }
        // qUncompress takes the zlib data after the expected length, four bytes big-endian.
        QByteArray z(4, '\0');
        // The length field is only an estimate: 64 times the compressed size, capped at 64 MiB. A
        // 1000-byte body gives 64000.
        const std::uint32_t hint = static_cast<std::uint32_t>(std::min<std::size_t>(raw.size() * 64, 64u << 20));
        for (int i = 0; i < 4; ++i) z[i] = static_cast<char>((hint >> (24 - 8 * i)) & 0xFF);
        z.append(raw.data(), static_cast<qsizetype>(raw.size()));
        const QByteArray inflated = qUncompress(z);
        // When qUncompress returns nothing, the body is kept as it was read.
        out.push_back(inflated.isEmpty() ? raw : std::string(inflated.constData(), static_cast<std::size_t>(inflated.size())));
        at = end;
    }
    return out;
}

// Cuts a hex string into 4-digit codes: "00410042" gives 0x41 and 0x42. A tail shorter than four
// digits is dropped.
std::vector<unsigned> hexCodes(const std::string& hex) {
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) codes.push_back(static_cast<unsigned>(std::stoul(hex.substr(i, 4), nullptr, 16)));
    return codes;
}

// The hex strings "<...>" of text, in order, from position at up to the word stop.
std::vector<std::string> hexStrings(const std::string& text, std::size_t at, std::size_t stop) {
    std::vector<std::string> out;
    // After each pair the search restarts behind the '>'. A '<' at or past stop, or a '>' past
    // stop, ends the list. Example: "<0003> <0005> <0041>" gives "0003", "0005" and "0041".
    for (std::size_t open = text.find('<', at); open != std::string::npos && open < stop; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos || close > stop) break;
        out.push_back(text.substr(open + 1, close - open - 1));
        open = close;
    }
    return out;
}

// A ToUnicode map: glyph code -> UTF-16 code.
void readCMap(const std::string& cmap, std::map<unsigned, unsigned>& map) {
    for (std::size_t at = cmap.find("beginbfrange"); at != std::string::npos; at = cmap.find("beginbfrange", at + 1)) {
        const std::size_t stop = cmap.find("endbfrange", at);
        // Takes the section text after the 12-letter keyword "beginbfrange" and reads it one line
        // per range.
        std::istringstream lines(cmap.substr(at + 12, stop - at - 12));
        for (std::string line; std::getline(lines, line);) {
            const auto parts = hexStrings(line, 0, line.size());
            // A range line needs a low code, a high code and at least one target.
            if (parts.size() < 3) continue;
            const unsigned lo = hexCodes(parts[0])[0], hi = hexCodes(parts[1])[0];
            if (line.find('[') != std::string::npos) {
                // Array form: each code from lo to hi takes its own target from parts[2] on,
                // stopping early when the array runs out.
                for (unsigned c = lo; c <= hi && c - lo + 2 < parts.size(); ++c) map[c] = hexCodes(parts[c - lo + 2])[0];
            } else {
                const unsigned first = hexCodes(parts[2])[0];
                // Offset form: <0003> <0005> <0041> maps 3, 4 and 5 to 0x41, 0x42 and 0x43.
                for (unsigned c = lo; c <= hi; ++c) map[c] = first + (c - lo);
            }
        }
    }
    // bfchar sections are read after all bfrange sections, so a code named in both keeps its
    // bfchar target.
    for (std::size_t at = cmap.find("beginbfchar"); at != std::string::npos; at = cmap.find("beginbfchar", at + 1)) {
        const std::size_t stop = cmap.find("endbfchar", at);
        const auto parts = hexStrings(cmap, at, stop);
        // Source and target codes alternate, and an odd last string is ignored.
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) map[hexCodes(parts[i])[0]] = hexCodes(parts[i + 1])[0];
    }
}

} // namespace

// Both sides lose their blanks and tabs before the substring search.
bool PdfText::holds(const std::string& s) const { return withoutBlanks(text).find(withoutBlanks(s)) != std::string::npos; }

PdfText readPdfText(const std::filesystem::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    PdfText out;
    // Every "/Type /Page" not followed by "s" counts as one page, which leaves out the page tree's
    // "/Type /Pages".
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++out.pages;

    const std::vector<std::string> all = streams(bytes);
    std::map<unsigned, unsigned> toUnicode;
    // All CMaps go into one table before any content stream is read, so a code that two fonts map
    // differently keeps the target read last.
    for (const auto& st : all)
        if (st.find("begincmap") != std::string::npos) readCMap(st, toUnicode);
    for (const auto& st : all) {
        // Only streams with a text-showing operator are scanned, so the CMap streams are skipped
        // here.
        if (st.find(" Tj") == std::string::npos && st.find("TJ") == std::string::npos) continue;
        std::istringstream ops(st);
        std::string line;
        while (std::getline(ops, line)) {
            // Each ET line closes a text object and ends the text collected so far with a newline.
            if (line == "ET") {
                out.text += '\n';
                continue;
            }
            if (line.find("Tj") == std::string::npos && line.find("TJ") == std::string::npos) continue;
            for (const std::string& hex : hexStrings(line, 0, line.size()))
                for (unsigned code : hexCodes(hex)) {
                    const auto it = toUnicode.find(code);
                    // A code with no ToUnicode entry adds nothing.
                    if (it == toUnicode.end()) continue;
                    // The font joins "ff", "fi", "fl", "ffi", "ffl" into one glyph.
                    static const char* const ligatures[] = {"ff", "fi", "fl", "ffi", "ffl"};
                    // U+FB00 to U+FB04 become their letters: 0xFB03 is index 3, giving "ffi". Any
                    // other code is appended as UTF-8.
                    if (it->second >= 0xFB00 && it->second <= 0xFB04) out.text += ligatures[it->second - 0xFB00];
                    else platform::appendUtf8(out.text, static_cast<char32_t>(it->second));
                }
        }
    }
    return out;
}

} // namespace korvant::bookings
