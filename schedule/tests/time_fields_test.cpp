// The rules of the time and date boxes: corrections of values out of range and the shape an
// entry needs. The keys themselves are tested through the boxes (entry_fields_test.cpp).
#include "schedule/time_fields.h"

#include <gtest/gtest.h>

namespace korvant::schedule {
namespace {

TEST(Zeitfeld, HoursAndMinutesOutOfRangeAreCorrected) {
    struct Fall {
        const char *vorher, *nachher;
    } const faelle[] = {
        {"12:34", "12:34"}, {"23:59", "23:59"}, {"24:00", "00:00"}, {"52:34", "00:34"},
        {"12:60", "00:00"}, {"99:99", "00:00"}, {"1", "1"},         {"", ""},
        {"12:3", "12:3"},   {"ab:cd", "ab:cd"},
    };
    for (const auto& f : faelle) EXPECT_EQ(zeitKorrigiert(f.vorher), f.nachher) << f.vorher;
}

TEST(Datumfeld, DaysMonthsAndDashesAreCorrected) {
    struct Fall {
        const char *vorher, *nachher;
        bool ohneStriche;
    } const faelle[] = {
        {"15-06-02", "15-06-02", false}, {"35-06-02", "01-06-02", false}, {"00-06-02", "01-06-02", false},
        {"15-13-02", "15-01-02", false}, {"15-00-02", "15-01-02", false}, {"00-00-02", "01-01-02", false},
        {"31-12-99", "31-12-99", false}, {"15/06/02", "01-01-02", true},  {"", "01-01-02", true},
        {"15-0602", "01-01-02", true},
    };
    for (const auto& f : faelle) {
        bool ohne = !f.ohneStriche;
        EXPECT_EQ(datumKorrigiert(f.vorher, &ohne), f.nachher) << f.vorher;
        EXPECT_EQ(ohne, f.ohneStriche) << f.vorher;
    }
}

TEST(Eintragsfelder, AnEntryNeedsTheFullShapeOfTimeAndDate) {
    EXPECT_TRUE(istZeit("07:30"));
    for (const char* t : {"__:__", "07:3", "0730", "07:30 ", "a7:30", "07-30", ""}) EXPECT_FALSE(istZeit(t)) << t;
    EXPECT_TRUE(istDatum("24-12-02"));
    for (const char* d : {"24-12-0", "24.12.02", "24-12-2002", "2x-12-02", ""}) EXPECT_FALSE(istDatum(d)) << d;
}

} // namespace
} // namespace korvant::schedule
