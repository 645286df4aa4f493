#pragma once
// The card record conversion on the program's surroundings: virtual time, the service
// doubles, a fresh data folder, stand-ins for the other subsystems (the plant stand-in
// holds the images), and helpers to set up terminals and card-list rows as the operator
// and the plant loader leave them.
#include "cardimage/card_image.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace korvant::cardimage::testing {

using Bytes = std::vector<int>;

// A decimal terminal's settings bytes as the settings page leaves them.
struct Settings {
    int flags = 0;   // byte 1 (0x40 block lists)
    int tracks = 0;  // byte 2 (0x01 track 2, 0x02 track 3, 0x80 binary)
    int length2 = 0; // byte 3
    int length3 = 0; // byte 4
    int parity = 0;  // byte 9
};

struct CardImageFixture : ::testing::Test, program::testing::ProgramFixture {
    CardImage conversion{ctx};
    platform::ScriptedMessageBox& boxes = doubles.messages;

    CardImageFixture() { ctx.sub.cardimage = &conversion; }

    plant::Image& image(int t) { return plant.Speicherabbild[static_cast<std::size_t>(t - 1)]; }
    // Terminal t (1..8) of the given mode with a loaded image: every byte 0 but the
    // settings, the card area as an older run left it (filled with 0x11).
    void terminal(int t, char mode, Settings s, const std::string& name = "") {
        plant.optionen.Betriebsart[static_cast<std::size_t>(t - 1)] = mode;
        plant::Image& bild = image(t);
        for (int i = 0; i < plant::kImageBytes; ++i) bild.set(i, i >= 272 ? 0x11 : 0);
        bild.set(1, s.flags);
        bild.set(2, s.tracks);
        bild.set(3, s.length2);
        bild.set(4, s.length3);
        bild.set(9, s.parity);
        bild.set(8, '0' + t - 1);
        plant.Terminalabbild[static_cast<std::size_t>(t - 1)] = bild;
        Form1().control("Label6", t - 1).setCaption(name.empty() ? "Tür " + std::to_string(t) : name);
    }
    platform::FlexGrid& cardGrid() { return Form1().get<platform::FlexGrid>("MSFlexGrid2"); }
    // The card grid's rows, as the card list fills them (the header row stays).
    void cards(const std::vector<std::array<std::string, 10>>& rows) {
        auto& g = cardGrid();
        g.setRows(static_cast<int>(rows.size()) + 1);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 10; ++c) g.setTextMatrix(static_cast<int>(r) + 1, c, rows[r][static_cast<std::size_t>(c)]);
    }
    // A card row: number, mask, name, card, track, access, the three zones, text.
    static std::array<std::string, 10> row(const std::string& nr, const std::string& mask, const std::string& name,
                                           const std::string& card, const std::string& track = "2",
                                           const std::string& access = "Ja", const std::string& zones = "111") {
        auto z = [&](std::size_t i) { return std::string(1, i < zones.size() ? zones[i] : '-'); };
        return {nr, mask, name, card, track, access, z(0), z(1), z(2), ""};
    }

    std::vector<std::string> items(const std::string& listBox) {
        auto& l = Form1().get<platform::ListBox>(listBox);
        std::vector<std::string> out;
        for (int i = 0; i < l.listCount(); ++i) out.push_back(l.list(i));
        return out;
    }
    std::vector<std::string> list5() { return items("List5"); }
    std::vector<std::string> list1() { return items("List1"); }
    std::string label8(int k) { return Form1().control("Label8", k).caption(); }
    std::string fileBytes(const std::string& name) const { return data.readBytes(name).value_or("<missing>"); }

    // Bytes from..to (inclusive) of terminal t's image.
    Bytes bytes(int t, int from, int to) {
        Bytes out;
        for (int i = from; i <= to; ++i) out.push_back(image(t).byte(i));
        return out;
    }
    // The card area as it must stand: records back to back from each list start, 255
    // everywhere else.
    static Bytes cardArea(const std::vector<std::pair<int, Bytes>>& records) {
        Bytes area(2048 - 272, 255);
        for (const auto& [at, rec] : records)
            for (std::size_t i = 0; i < rec.size(); ++i) area[static_cast<std::size_t>(at - 272) + i] = rec[i];
        return area;
    }
};

} // namespace korvant::cardimage::testing
