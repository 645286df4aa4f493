/*
 * Builds every window description once on first use and finds a window by exact name. The order of
 * the list is the order allWindows() reports.
 */
#include "resources/window_description.h"
#include "resources/windows/all_windows.h"

#include <stdexcept>
#include <string>

namespace korvant::resources {

const std::vector<WindowDescription>& allWindows() {
    // As a function-local static, the vector is built on the first call only. Later calls return
    // the same object, so references into it stay valid.
    static const std::vector<WindowDescription> all = [] {
        using namespace windows;
        return std::vector<WindowDescription>{
            form1(),      diagnose(),     diagramm(),    dialog(),      dialog1(),
            dialog3(),    dialog4(),      dialog5(),     druckenA(),    frmAbout(),
            geheimzahl(), frmMenue(),     frmMenueBearb(), gruppenbdlg(), kartenOption(),
        };
    }();
    return all;
}

const WindowDescription& window(std::string_view name) {
    for (const auto& w : allWindows())
        if (w.name == name) return w;
    // The search compares the whole name exactly and throws when nothing matches. An empty or
    // unknown name therefore raises std::out_of_range.
    throw std::out_of_range("no window named " + std::string(name));
}

} // namespace korvant::resources
