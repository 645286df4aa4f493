/*
 * Tests the settings stores, which keep string values under an application, a section and a key.
 * IniSettingsStore keeps one ini file per application in a given folder, named by
 * settingsFileName. Its get falls back on the caller's default whenever that file is missing,
 * damaged or too large, or lacks the entry. set validates its input, creates the folder and
 * replaces the whole file, reporting failures through lastError. settingsFolder chooses that
 * folder from environment values, and MemorySettingsStore keeps values in memory and also refuses
 * line breaks.
 */
#include "platform/services/ini_settings_store.h"
#include "platform/services/memory_settings_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace korvant::platform {
namespace {

using testing::folderEntries;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;
using Names = std::vector<std::string>;

const std::string kApp = "KORVANT VAVEDE";

class IniStore : public ::testing::Test {
protected:
    TempFolder tmp;
    // Two levels deep and not yet created, so set has to make it.
    std::filesystem::path folder = tmp / "config" / "korvant";
    IniSettingsStore store{folder};
    std::filesystem::path file = folder / "KORVANT VAVEDE.ini";

    // Reads the port with the shared default, which the tests below expect to be 1.
    std::string port() { return store.get(kApp, kComSection, kPortKey, kDefaultPort); }
};

TEST_F(IniStore, RoundTripThroughTheFile) {
    ASSERT_TRUE(store.set(kApp, "COM", "Port", "2")) << store.lastError();
    ASSERT_TRUE(store.set(kApp, "COM", deviceKey(2), "/dev/ttyUSB0")) << store.lastError();

    EXPECT_EQ(store.fileFor(kApp), file);
    // Entries are written with bare \n line ends, in the order they were set.
    EXPECT_EQ(readFile(file), "[COM]\nPort=2\nDevice2=/dev/ttyUSB0\n");
    IniSettingsStore other(folder); // a later run
    EXPECT_EQ(other.get(kApp, "COM", "Port", "1"), "2");
    // Section and key match without regard to case.
    EXPECT_EQ(other.get(kApp, "com", "device2", ""), "/dev/ttyUSB0");
    // A key that was never written returns the caller's default.
    EXPECT_EQ(other.get(kApp, "COM", "Device1", "none"), "none");
}

TEST_F(IniStore, MissingFileOrFolderReadsAsDefault) {
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(port(), "1");
    std::filesystem::create_directories(folder);
    // An existing but empty folder still has no file.
    EXPECT_EQ(port(), "1");
}

TEST_F(IniStore, DamagedFileReadsAsDefaultAndKeepsItsBytesOnSet) {
    std::filesystem::create_directories(folder);
    // The length is given because the first byte is NUL and would otherwise end the string.
    const std::string garbage("\0\xff[COM\nPort\n\x80\x81=\x82\n", 17);
    writeFile(file, garbage);
    EXPECT_EQ(port(), "1");

    ASSERT_TRUE(store.set(kApp, "COM", "Port", "3")) << store.lastError();
    EXPECT_EQ(port(), "3");
    // The unreadable bytes stay as they were, and the new section is appended after a line break.
    EXPECT_EQ(readFile(file), garbage + "\n[COM]\nPort=3\n");
}

TEST_F(IniStore, HandEditedFileIsRead) {
    std::filesystem::create_directories(folder);
    // A comment line, CRLF line ends, lower case and spaces around key and value are all accepted.
    writeFile(file, "; Anlage im Keller\r\n[com]\r\n  port = 4 \r\n");
    EXPECT_EQ(port(), "4");
}

TEST_F(IniStore, WriteReplacesTheFileInsteadOfOverwritingIt) {
    ASSERT_TRUE(store.set(kApp, "COM", "Port", "1"));
    // A second name for the old file: a write in place would change what it shows.
    std::filesystem::create_hard_link(file, tmp / "old.ini");

    ASSERT_TRUE(store.set(kApp, "COM", "Port", "2"));
    // The old link still shows the first content, so the new file took the name by replacement
    // rather than by writing into the old one.
    EXPECT_EQ(readFile(tmp / "old.ini"), "[COM]\nPort=1\n");
    EXPECT_EQ(readFile(file), "[COM]\nPort=2\n");
    EXPECT_EQ(folderEntries(folder), (Names{"KORVANT VAVEDE.ini"})); // no temporary file left
}

TEST_F(IniStore, FailedReplaceLeavesNoTemporaryFile) {
    // A non-empty folder under the file's name makes the final replace fail.
    std::filesystem::create_directories(file / "sub"); // the file's name is taken by a folder
    EXPECT_FALSE(store.set(kApp, "COM", "Port", "2"));
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_EQ(port(), "1");
    // The folder still holds only that entry, so the temporary file was removed after the failure.
    EXPECT_EQ(folderEntries(folder), (Names{"KORVANT VAVEDE.ini"}));
    EXPECT_EQ(folderEntries(file), (Names{"sub"}));
}

TEST_F(IniStore, FolderThatCannotBeMadeFailsCleanly) {
    std::filesystem::create_directories(tmp / "config");
    // The second path part is a file, so the folder cannot be created.
    writeFile(tmp / "config" / "korvant", "a file where the folder should be");
    EXPECT_FALSE(store.set(kApp, "COM", "Port", "2"));
    EXPECT_NE(store.lastError().find("cannot create the folder"), std::string::npos) << store.lastError();
    EXPECT_EQ(port(), "1");
}

TEST_F(IniStore, OversizedFileIsNeitherReadNorRewritten) {
    std::filesystem::create_directories(folder);
    std::string big = "[COM]\nPort=2\n";
    // The file is padded with ; to one byte over the limit, so even its valid first lines are
    // ignored.
    big.resize(IniSettingsStore::kMaxFileSize + 1, ';');
    writeFile(file, big);
    EXPECT_EQ(port(), "1");
    // set refuses too and leaves the file untouched.
    EXPECT_FALSE(store.set(kApp, "COM", "Port", "3"));
    EXPECT_EQ(readFile(file), big);
}

TEST_F(IniStore, ValuesThatWouldBreakTheFileAreRefused) {
    ASSERT_TRUE(store.set(kApp, "COM", "Port", "1"));
    // A line break in a value would inject lines, and an = in a key or a ] in a section would
    // change how the line is read; empty names are refused too.
    const std::vector<std::tuple<std::string, std::string, std::string>> refused = {
        {"COM", "Port", "2\n[COM]\nPort=4"},
        {"COM", "Port", "2\r"},
        {"COM", "Po=rt", "2"},
        {"CO]M", "Port", "2"},
        {"", "Port", "2"},
        {"COM", "", "2"},
    };
    for (const auto& [section, key, value] : refused) {
        EXPECT_FALSE(store.set(kApp, section, key, value)) << section << "/" << key;
        EXPECT_FALSE(store.lastError().empty());
    }
    // None of the refused writes touched the file.
    EXPECT_EQ(readFile(file), "[COM]\nPort=1\n");
    // An empty application name is refused as well.
    EXPECT_FALSE(store.set("", "COM", "Port", "2"));
}

TEST_F(IniStore, ApplicationNameStaysInsideTheFolder) {
    ASSERT_TRUE(store.set("../evil/x", "COM", "Port", "2")) << store.lastError();
    // The slashes become underscores, so the name cannot climb out of the folder even though the
    // dots stay.
    EXPECT_EQ(folderEntries(folder), (Names{".._evil_x.ini"}));
    EXPECT_EQ(store.get("../evil/x", "COM", "Port", "1"), "2");
}

TEST(SettingsFileName, SeparatorsAndControlCharactersAreReplaced) {
    EXPECT_EQ(settingsFileName("KORVANT VAVEDE"), "KORVANT VAVEDE.ini");
    EXPECT_EQ(settingsFileName("a/b\\c"), "a_b_c.ini");
    // Control characters, DEL included, become underscores; non-ASCII letters are kept.
    EXPECT_EQ(settingsFileName("x\ny\x7f"), "x_y_.ini");
    EXPECT_EQ(settingsFileName("Türen"), "Türen.ini");
}

TEST(SettingsFolder, XdgConfigHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> folder;
    };
    // An absolute xdg value wins, and an unset, empty or relative one falls back on home/.config.
    // With neither usable there is no folder.
    const std::vector<Case> table = {
        {"/home/anna/.cfg", "/home/anna", "/home/anna/.cfg/korvant"},
        {nullptr, "/home/anna", "/home/anna/.config/korvant"},
        {"", "/home/anna", "/home/anna/.config/korvant"},
        {"relative/cfg", "/home/anna", "/home/anna/.config/korvant"}, // only absolute counts
        {"/etc/xdg", nullptr, "/etc/xdg/korvant"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const auto& c : table)
        EXPECT_EQ(settingsFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST(IniStoreWithoutFolder, ReadsDefaultsAndRefusesToStore) {
    // An empty folder path stands for no settings folder: reads give defaults and writes fail with
    // an error.
    IniSettingsStore store{std::filesystem::path()};
    EXPECT_EQ(store.get(kApp, "COM", "Port", "1"), "1");
    EXPECT_FALSE(store.set(kApp, "COM", "Port", "2"));
    EXPECT_FALSE(store.lastError().empty());
}

TEST(MemoryStore, KeepsValuesByApplicationSectionAndKey) {
    MemorySettingsStore store;
    EXPECT_EQ(store.get(kApp, "COM", "Port", "1"), "1");
    // Stored under differently cased section and key, then found by the usual spelling.
    ASSERT_TRUE(store.set(kApp, "com", "PORT", "3"));
    EXPECT_EQ(store.get(kApp, "COM", "Port", "1"), "3");
    // A different application has its own values.
    EXPECT_EQ(store.get("Other", "COM", "Port", "1"), "1");
    EXPECT_FALSE(store.set(kApp, "COM", "Port", "2\n"));
    // The refused write left the earlier value in place.
    EXPECT_EQ(store.get(kApp, "COM", "Port", "1"), "3");
}

TEST(SettingsKeys, DeviceOverrideKeyPerPort) {
    EXPECT_EQ(deviceKey(1), "Device1");
    EXPECT_EQ(deviceKey(4), "Device4");
}

} // namespace
} // namespace korvant::platform
