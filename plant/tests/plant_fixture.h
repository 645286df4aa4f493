#pragma once
// The program's surroundings with the real plant part in place, and helpers to lay image,
// name and plant files into the data folder.
#include "plant/plant.h"
#include "plant/s2d_file.h"
#include "program/testing/program_fixture.h"
#include "shell/utilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvant::plant::testing {

// The shell stand-in that lets a test act when a line reaches the event list, in the middle
// of a load.
struct ShellMitEreignisliste : program::ShellStandIn {
    std::function<void(const std::string&)> gelistet;
    void ListeOben(const std::string& l) override {
        ShellStandIn::ListeOben(l);
        if (gelistet) gelistet(l);
    }
};

struct PlantFixture : ::testing::Test, program::testing::ProgramFixture {
    Plant anlage{ctx};
    platform::ScriptedMessageBox& boxes = doubles.messages;

    PlantFixture() { ctx.sub.plant = &anlage; }

    std::string pp() const { return shell::Programmpfad(data); }

    // An image whose byte i is (i * 3) % 256, with the address digit for slot in byte 8.
    static Image musterbild(int slot, int flags1 = 0x10) {
        Image bild;
        for (int i = 0; i < kImageBytes; ++i) bild.set(i, (i * 3) % 256);
        bild.set(1, flags1);
        bild.set(8, '0' + slot);
        return bild;
    }
    void bildDatei(const std::string& name, const Image& bild) {
        ASSERT_TRUE(data.rewriteBytes(name, s2dBytes(bild)).ok);
    }
    void textDatei(const std::string& name, const std::vector<std::string>& zeilen) {
        ASSERT_TRUE(data.rewriteLines(name, zeilen).ok);
    }
    std::string inhalt(const std::string& name) const { return data.readBytes(name).value_or("<fehlt>"); }
    std::string label6(int i) { return Form1().control("Label6", i).caption(); }
    std::string shown(std::size_t i) const {
        return i < boxes.shown().size() ? boxes.shown()[i].prompt : "<keine Meldung>";
    }
};

} // namespace korvant::plant::testing
