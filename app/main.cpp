// korvant: administers the KORVANT terminals behind one VAVEDE module.
#include "app/application.h"
#include "app/options.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    using namespace korvant::app;
    // This check runs before QApplication is built, so --help prints the usage and exits with 0
    // without starting Qt.
    if (asksForHelp(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QApplication qt(argc, argv); // takes Qt's own arguments (-platform ...) out of argv
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Parsed only after Qt took its own arguments out; an unset environment variable comes in as
    // an empty string.
    const auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc),
                                     Environment{xdg ? xdg : "", home ? home : ""});
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "korvant: %s\n%s", error->c_str(), kUsage);
        // A wrong command line exits with 2; a data folder that can't be made exits with 1.
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    std::error_code ec;
    // Errors land in ec rather than throwing; the is_directory check also turns away a path that
    // does not end up as a folder.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        std::fprintf(stderr, "korvant: the data folder %s can't be made: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // app is declared after qt, so it is destroyed before the QApplication when main returns.
    Application app(options);
    return app.run();
}
