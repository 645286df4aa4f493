#pragma once
// The program's surroundings with the real card subsystem in place: a plant of known
// terminals, the real plant view behind the shell's stand-in (marks and icons are the
// window's own), a logged-in, maximised window, helpers to write "sperrl.dat" and to read
// the card list grid row by row.
#include "cardimage/card_list_line.h"
#include "cards/cards.h"
#include "platform/text/codec.h"
#include "program/testing/program_fixture.h"
#include "shell/users/users.h"
#include "shell/view/plant_icons.h"
#include "shell/view/plant_view.h"
#include "shell/view/tests/view_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvant::cards::testing {

using shell::testing::typeText;

// The shell's stand-in, with the plant view's marks and icons as the real view keeps them,
// and the real program users when a test puts them in.
struct ShellWithView : program::ShellStandIn {
    shell::PlantView* view = nullptr;
    shell::Users* users = nullptr;
    bool markiert(int slot) const override { return view->markiert(slot); }
    void markierungSetzen(int slot, bool an) override { view->markieren(slot, an); }
    void symbolFreigeben(int slot, bool frei) override { view->freigeben(slot, frei); }
    bool BenutzerEntfernen(const std::string& name) override {
        note("BenutzerEntfernen " + name);
        return users ? users->BenutzerEntfernen(name) : true;
    }
    void BenutzerListeLaden() override {
        note("BenutzerListeLaden");
        if (users) users->BenutzerListeLaden();
    }
};

struct CardsProgram : program::testing::ProgramFixture {
    ShellWithView shellView;
    shell::PlantView view{ctx};
    Cards part{ctx};
    platform::ScriptedMessageBox& messages = doubles.messages;

    explicit CardsProgram(const std::string& betriebsart = "33240103") {
        shellView.view = &view;
        ctx.sub.shell = &shellView;
        ctx.sub.cards = &part;
        setPlant(betriebsart);
        Form1().setWindowState(platform::WindowState::Maximised);
        for (int t = 0; t < 8; ++t) Form1().control("Label6", t).setCaption("Tür" + std::to_string(t + 1));
    }
    void setPlant(const std::string& betriebsart) {
        plant.optionen.Betriebsart = betriebsart;
        for (int t = 0; t < 8; ++t) icon(t).setToolTip(typeText(betriebsart[static_cast<std::size_t>(t)]));
    }

    platform::FlexGrid& grid() { return Form1().get<platform::FlexGrid>("MSFlexGrid2"); }
    platform::PictureBox& icon(int t) { return shell::plantview::icon(Form1(), t); }
    std::string mask() { return shell::plantview::markMask(Form1()); }
    std::string enabledIcons() {
        std::string s;
        for (int t = 0; t < 8; ++t) s += icon(t).enabled() ? static_cast<char>('1' + t) : '-';
        return s;
    }
    void mark(std::initializer_list<int> terminals) {
        for (int t : terminals) view.markieren(t, true);
    }
    std::string panel(int n) { return Form1().get<platform::StatusBar>("StatusBar1").panel(n).text; }

    // A row's ten cells joined by "|".
    std::string row(int r) {
        std::string s;
        for (int c = 0; c < 10; ++c) s += (c ? "|" : "") + grid().textMatrix(r, c);
        return s;
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int r = 1; r < grid().rows(); ++r) out.push_back(row(r));
        return out;
    }
    // Fills the grid with data rows (header stays), as the loader would have left them.
    void setRows(const std::vector<cardimage::Kartenlistenzellen>& data) {
        grid().setRows(static_cast<int>(data.size()) + 1);
        for (std::size_t r = 0; r < data.size(); ++r)
            for (int c = 0; c < 10; ++c) grid().setTextMatrix(static_cast<int>(r) + 1, c, data[r][static_cast<std::size_t>(c)]);
    }

    // The operator's hand on the grid and the editors.
    void click(int r, int c) { grid().operatorClickCell(r, c); }
    void dblClick(int r, int c) {
        click(r, c);
        grid().operatorDblClick();
    }
    platform::TextBox& editor(const char* name) { return Form1().get<platform::TextBox>(name); }
    void type(platform::TextBox& box, const std::string& ascii) {
        for (char ch : ascii) box.operatorKey(0, 0, static_cast<unsigned char>(ch));
    }
    void append(platform::TextBox& box, const std::string& ascii) {
        box.setSelStart(static_cast<int>(box.text().size()));
        type(box, ascii);
    }
    void enter(platform::TextBox& box) { box.operatorKey(platform::keys::Return, 0, platform::keys::Return); }
    int conversions() const {
        int n = 0;
        for (const auto& c : cardimage.calls) n += c == "mnUmwandl_Click";
        return n;
    }
    int count(const program::CallLog& log, const std::string& call) const {
        int n = 0;
        for (const auto& c : log.calls) n += c == call;
        return n;
    }

    // "sperrl.dat" as the conversion run writes it, one line per row.
    void writeCardList(const std::vector<cardimage::Kartenlistenzellen>& data) {
        std::vector<std::string> lines;
        for (const auto& z : data) lines.push_back(cardimage::kartenlistenZeile(z));
        ASSERT_TRUE(ctx.data.rewriteLines("sperrl.dat", lines).ok);
    }
    void writeCardListBytes(const std::string& bytes) { ASSERT_TRUE(ctx.data.rewriteBytes("sperrl.dat", bytes).ok); }
};

struct CardsFixture : ::testing::Test, CardsProgram {};

} // namespace korvant::cards::testing
