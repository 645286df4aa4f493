/*
 * Takes the bare name off a full path at either slash kind: "C:\Daten\a.anl" gives "a.anl".
 */
#include "platform/services/file_dialog.h"

namespace korvant::platform {

std::string fileTitleOf(const std::string& fullPath) {
    const auto slash = fullPath.find_last_of("/\\");
    return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

} // namespace korvant::platform
