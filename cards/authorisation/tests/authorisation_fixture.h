#pragma once
// The authorisation display and the group authorisation on the program's surroundings, with
// a plant of terminals whose images a test fills directly.
#include "cards/authorisation/authorisation_display.h"
#include "cards/authorisation/authorisation_view.h"
#include "cards/authorisation/group_authorisation.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvant::cards::testing {

struct AuthorisationProgram : program::testing::ProgramFixture {
    AuthorisationDisplay display{ctx};
    GroupAuthorisation group{ctx, display};

    AuthorisationProgram() {
        for (int t = 0; t < 8; ++t) Form1().get<platform::Label>("Label6", t).setCaption("Tor " + std::to_string(t + 1));
        for (auto& n : plant.Namensliste) n = "----------";
    }

    // The plant's terminal types, one character per terminal. A binary terminal ("4") gets an
    // image with the binary coding bit, the others a decimal image; "0" none.
    void terminals(const std::string& kinds) {
        plant.optionen.Betriebsart = kinds;
        for (int s = 0; s < 8; ++s) {
            plant::Image& image = plant.Speicherabbild[static_cast<std::size_t>(s)];
            image.clear();
            if (kinds[static_cast<std::size_t>(s)] == '0') continue;
            for (int i = 0; i < plant::kImageBytes; ++i) image.set(i, 0);
            image.set(2, kinds[static_cast<std::size_t>(s)] == '4' ? 0x80 : 0x00);
        }
    }
    // Sets card n's bit in zone z (1..3) of terminal slot s.
    void setCard(int s, int n, int z) {
        plant::Image& image = plant.Speicherabbild[static_cast<std::size_t>(s)];
        constexpr int kZoneBitmaps[3] = {512, 1024, 1536};
        const int at = kZoneBitmaps[z - 1] + n / 8;
        image.set(at, image.byte(at) | 1 << (n % 8));
    }
    void mark(std::initializer_list<int> slots) {
        shell.marks.fill(false);
        for (int s : slots) shell.marks[static_cast<std::size_t>(s)] = true;
    }

    platform::FlexGrid& grid4() { return Form1().get<platform::FlexGrid>("MSFlexGrid4"); }
    platform::FlexGrid& grid2() { return Form1().get<platform::FlexGrid>("MSFlexGrid2"); }
    platform::PictureBox& zoneCell(int i) { return Form1().get<platform::PictureBox>("Picture5", i); }
    platform::Form& dialogForm() { return windows["Gruppenbdlg"]; }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }

    // The operator's part in the next runs of the dialog.
    void operatorDoes(std::function<void(platform::Form&)> steps) { modal.respond("Gruppenbdlg", std::move(steps)); }
    // The operator picks cards in binary mode and presses OK.
    void binaryChoice(const std::string& von, const std::string& bis, bool range, const std::string& zones,
                      const std::string& name = "") {
        operatorDoes([=](platform::Form& f) {
            f.get<platform::ComboBox>("Combo1").setText(von);
            if (range) f.get<platform::CheckBox>("Check6").operatorClick();
            f.get<platform::ComboBox>("Combo2").setText(bis);
            for (int z = 0; z < 3; ++z)
                if (zones[static_cast<std::size_t>(z)] == '1')
                    f.get<platform::CheckBox>("Check" + std::to_string(z + 1)).operatorClick();
            if (!name.empty()) {
                f.get<platform::CheckBox>("Check5").operatorClick();
                f.get<platform::ComboBox>("Combo3").setText(name);
            }
            f.control("OKButton").operatorClick();
        });
    }
    int dialogRuns() const {
        int n = 0;
        for (const auto& r : modal.runs) n += r == "Gruppenbdlg";
        return n;
    }
};

// Typing into a control as the operator does: one key after the other.
inline void type(platform::Control& c, const std::string& text) {
    for (char ch : text) c.operatorKey(static_cast<unsigned char>(ch), 0, static_cast<unsigned char>(ch));
}

struct AuthorisationFixture : ::testing::Test, AuthorisationProgram {};

} // namespace korvant::cards::testing
