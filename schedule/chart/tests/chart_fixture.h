#pragma once
// The program's surroundings with the chart window in place, terminals named "Tür1" to
// "Tür8", and the switching-time list on the "Zeiten" page filled row by row.
#include "program/testing/program_fixture.h"
#include "schedule/chart/diagramm.h"
#include "schedule/chart/tests/rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvant::schedule::testing {

struct ChartProgram : program::testing::ProgramFixture {
    Diagramm diagramm{ctx};

    ChartProgram() {
        for (int t = 0; t < 8; ++t) Form1().control("Label6", t).setCaption("Tür" + std::to_string(t + 1));
        setList({});
    }
    platform::FlexGrid& liste() { return Form1().get<platform::FlexGrid>("MSFlexGrid3"); }
    // The list as loading leaves it: the heading row and one row per switching time (an
    // empty list keeps one empty row).
    void setList(const std::vector<Schaltzeitsatz>& rows) {
        auto& g = liste();
        g.setCols(8);
        g.setRows(static_cast<int>(std::max<std::size_t>(rows.size(), 1)) + 1);
        for (int r = 1; r < g.rows(); ++r)
            for (int c = 0; c < 8; ++c) g.setTextMatrix(r, c, "");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const auto& z = rows[i];
            const std::string cells[8] = {std::to_string(1000 + r).substr(1), z.maske, z.uhrzeit, z.tag,
                                          z.funktion, z.zonen[0], z.zonen[1], z.zonen[2]};
            for (int c = 0; c < 8; ++c) g.setTextMatrix(r, c, cells[c]);
        }
    }
    platform::Form& fenster() { return windows["Diagramm"]; }
    platform::TextBox& feld() { return fenster().get<platform::TextBox>("Text1"); }
    void press(const char* button) { fenster().get<platform::CommandButton>(button).press(); }
    // Opens the chart; `operator_` acts while it is open, then "Beenden" closes it.
    void open(const std::function<void()>& operator_) {
        modal.respond("Diagramm", [this, operator_](platform::Form&) {
            operator_();
            press("OKButton");
        });
        diagramm.Buttondiagramm_Click();
    }
    const std::vector<platform::DrawOp>& zeichnung() { return fenster().drawing(); }
    std::vector<std::string> taken() const {
        std::vector<std::string> out;
        for (const auto& u : diagramm.tabelle().ZeitUhrzeit)
            if (!u.empty()) out.push_back(u);
        return out;
    }
};

struct ChartFixture : ::testing::Test, ChartProgram {};

} // namespace korvant::schedule::testing
