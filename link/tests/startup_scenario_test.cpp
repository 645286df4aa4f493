// The module start-up sequence against the simulator on virtual time.
#include "link/tests/link_fixture.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

namespace korvant::link::testing {
namespace {

using Frames = std::vector<std::string>;

struct StartUp : ::testing::Test, LinkFixture {
    sim::Installation module{loop, config()};

    static sim::InstallationConfig config() {
        sim::InstallationConfig c;
        c.deviceId = "4711";
        return c;
    }
    StartUp() {
        module.attach(line.farEnd());
        plant.optionen.IDNUMMER = "4711";
        plant.optionen.TIMEPREC = true;
        openPort();
    }
    // What the plant loader does at its end.
    void start() {
        timer("Timer2").setInterval(100);
        timer("Timer2").setEnabled(true);
    }
};

TEST_F(StartUp, AnsweringModuleGetsTheFourCommandsThenPollingStarts) {
    start();
    loop.advance(2000);
    // The clock frame carries Saturday (7), the date and the time of the virtual clock.
    EXPECT_EQ(framesOf(sent()), (Frames{"7Pi7", "7Pi7", "1~01:4~09:7~10:261212~11:100000", "1~01:8~03:0~33:4711",
                                        "1~01:7~03:1~33:248"}));
    EXPECT_TRUE(link.Modulbereit);
    EXPECT_EQ(link.Befehl, Link::kStepDone);
    EXPECT_FALSE(on("Timer2"));
    EXPECT_TRUE(on("Timer1"));
    EXPECT_TRUE(on("anlagentimer"));
    EXPECT_EQ(link.Modulkennung, "VAVEDE-SIM 01.00");
    EXPECT_EQ(panel(1), "Ok");
    EXPECT_TRUE(module.idAccepted());
    EXPECT_TRUE(module.clock().radioOn());
    EXPECT_TRUE(logged(" Modul anhalten"));
    EXPECT_TRUE(logged(" Zeit aktualisieren Datum:261212 Zeit:100000"));
    EXPECT_TRUE(logged(" Geräte ID?"));
    EXPECT_TRUE(logged(" Funkuhr aktiviert"));
}
}
} // namespace korvant::link::testing
