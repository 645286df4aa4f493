/*
 * Gives the printer the data folder and seeds the random source with the current time.
 */
#include "app/desktop_services.h"

#include <ctime>

namespace korvant::app {

DesktopServices::DesktopServices(const std::filesystem::path& dataFolder)
    : printer(dataFolder), random(static_cast<std::uint32_t>(std::time(nullptr))) {}

} // namespace korvant::app
