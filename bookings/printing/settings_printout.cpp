// The settings printout: one page, the setting names down the left, a column of values for
// each present terminal.
#include "bookings/printing/printouts.h"

#include "bookings/printing/print_rows.h"
#include "bookings/printing/settings_column.h"
#include "platform/text/vbstring.h"

namespace korvant::bookings {

bool Printouts::OptionDrucken() {
    ctx_.sub.shell->Ablaufprotokoll("OptionDrucken");
    const PageLayout l = layout();
    auto& p = printer();
    Rahmen(kSettingsTable);
    p.setFontSize(8);
    printAt(p, titleAt("KORVANT Einstellungen", l));
    printAt(p, footerAt(footerStamp(ctx_.clock.now()) + " Seite " + platform::str(1), Spaltentabelle, l));
    // A text that would run past its column is printed smaller.
    for (int k = 0; k < kSettingRows; ++k)
        printAt(p, {static_cast<double>(l.RandLinks + 120), rowTop(k, l), settingLabels()[static_cast<std::size_t>(k)],
                    kSettingsLabelWidth - 120 - kGap});

    // The present terminals in order, each in the next column of the table.
    const plant::PlantApi& plant = *ctx_.sub.plant;
    int column = 1;
    for (int t = 0; t < 8; ++t) {
        if (!plant.vorhanden(t)) continue;
        TerminalFacts facts;
        facts.image = &plant.Speicherabbild[static_cast<std::size_t>(t)];
        facts.modeTip = ctx_.Form1().control("Picture2", t).toolTip();
        facts.version = ctx_.sub.link->Versionstext[static_cast<std::size_t>(t)];
        facts.state = ctx_.Form1().control("Label7", t).caption();
        const auto values = settingsColumn(facts);
        const double left = l.RandLinks + Spaltentabelle[static_cast<std::size_t>(column++)];
        for (int k = 0; k < kSettingRows; ++k) {
            const SettingValue& v = values[static_cast<std::size_t>(k)];
            p.setFontSize(v.fontSize);
            printAt(p, {left + v.offset, rowTop(k, l), v.text, kTerminalColumnWidth - v.offset - kGap});
        }
        p.setFontSize(8);
    }
    return finish();
}

} // namespace korvant::bookings
