/*
 * Tests how pipe-separated filter texts are split into descriptions and pattern lists, how a file
 * title is taken from a path with either kind of slash, and how the scripted file dialog orders,
 * records and refuses dialogs.
 */
#include "platform/services/file_filter.h"
#include "platform/services/scripted_file_dialog.h"

#include <gtest/gtest.h>

namespace korvant::platform {
namespace {

struct FilterCase {
    std::string filter;
    std::vector<FileFilter> expected;
};

TEST(FileFilter, ClassicFilterTextsTakenApart) {
    // Fields come in pairs of a description and a semicolon list. Blanks and empty entries in a
    // list are dropped. A trailing description with no pattern field is ignored. An empty pattern
    // field keeps its description with no patterns.
    const std::vector<FilterCase> table = {
        {"Anlagen datei *.anl|*.anl|Alle Dateien     *.*|*.*",
         {{"Anlagen datei *.anl", {"*.anl"}}, {"Alle Dateien     *.*", {"*.*"}}}},
        {"Text Datei|*.txt|Leerzeichentrennung *.prn|*.prn",
         {{"Text Datei", {"*.txt"}}, {"Leerzeichentrennung *.prn", {"*.prn"}}}},
        {"KORVANT *.S2D|*.S2D", {{"KORVANT *.S2D", {"*.S2D"}}}},
        {"Listen|*.txt;*.prn", {{"Listen", {"*.txt", "*.prn"}}}},
        {"Listen| *.txt ; ;*.prn ", {{"Listen", {"*.txt", "*.prn"}}}},
        {"", {}},
        {"Nur eine Beschreibung", {}},
        {"Text|*.txt|Rest ohne Muster", {{"Text", {"*.txt"}}}},
        {"Leer||Text|*.txt", {{"Leer", {}}, {"Text", {"*.txt"}}}},
    };
    for (const auto& c : table) EXPECT_EQ(parseFileFilter(c.filter), c.expected) << c.filter;
}

TEST(FileDialog, FileTitleIsTheNameWithoutFolder) {
    EXPECT_EQ(fileTitleOf("/home/anna/anlagen/Anlage 2.anl"), "Anlage 2.anl");
    EXPECT_EQ(fileTitleOf("C:\\Korvant\\Anlage.ini"), "Anlage.ini");
    EXPECT_EQ(fileTitleOf("Anlage.ini"), "Anlage.ini");
    // A path that ends in a separator has an empty title.
    EXPECT_EQ(fileTitleOf("/tmp/"), "");
}

TEST(ScriptedFileDialog, AnswersInOrderAndRecordsRequests) {
    ScriptedFileDialog dialog;
    // Chained calls queue in order, so the save is answered first and the open is cancelled
    // second.
    dialog.expectSave("/data/export/Buchungen Mai.txt").expectOpenCancelled();

    const FileDialogRequest save{"Text Datei|*.txt|Leerzeichentrennung *.prn|*.prn", "/data", "", ""};
    const auto chosen = dialog.showSave(save);
    EXPECT_FALSE(chosen.cancelled);
    EXPECT_EQ(chosen.fileName, "/data/export/Buchungen Mai.txt");
    EXPECT_EQ(chosen.fileTitle, "Buchungen Mai.txt");

    const auto cancelled = dialog.showOpen({"KORVANT *.S2D|*.S2D", "/data", "T1.S2D", ""});
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.fileName, ""); // never the proposed name
    EXPECT_EQ(cancelled.fileTitle, "");

    EXPECT_TRUE(dialog.allExpectationsMet());
    ASSERT_EQ(dialog.calls().size(), 2u);
    EXPECT_EQ(dialog.calls()[0].kind, FileDialogKind::Save);
    EXPECT_EQ(dialog.calls()[0].request.filter, save.filter);
    EXPECT_EQ(dialog.calls()[1].request.fileName, "T1.S2D");
}

TEST(ScriptedFileDialog, UnexpectedOrWrongKindThrows) {
    ScriptedFileDialog dialog;
    // With nothing queued, any dialog is refused, and it becomes the first entry of unexpected().
    EXPECT_THROW(dialog.showOpen({}), UnexpectedFileDialog);

    dialog.expectSave("/x/a.anl");
    // A queued save does not answer an open dialog, and the message names both kinds.
    EXPECT_THROW(dialog.showOpen({"Anlagen datei *.anl|*.anl", "", "", ""}), UnexpectedFileDialog);
    ASSERT_EQ(dialog.unexpected().size(), 2u);
    EXPECT_EQ(dialog.unexpected()[1],
              "unexpected open dialog (filter \"Anlagen datei *.anl|*.anl\", file \"\"); "
              "expected next: a save dialog");
    EXPECT_FALSE(dialog.allExpectationsMet());
    // The save is still waiting for its dialog.
    EXPECT_EQ(dialog.showSave({}).fileName, "/x/a.anl");
}

} // namespace
} // namespace korvant::platform
