/*
 * Assembles the main window description from the shared layout size and the control lists of its
 * parts.
 */
#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"
#include "resources/windows/form1_layout.h"
#include "resources/windows/form1_parts.h"

namespace korvant::resources::windows {

WindowDescription form1() {
    using namespace form1_layout;
    WindowDescription w = build::window("Form1", "KORVANT VAVEDE", kClientWidth, kClientHeight, true,
                                        {{"BorderStyle", "2"}, {"StartUpPosition", "0"}, {"WindowState", "0"}});
    // Each part returns its own list, which is appended in this order, so the tab strip from
    // form1Services comes before every page frame in the result.
    for (auto part : {form1Menus, form1PlantView, form1Services, form1BookingsPage, form1SettingsPage,
                      form1TimesPage, form1CardsPage, form1LogbookPage}) {
        Controls controls = part();
        w.controls.insert(w.controls.end(), controls.begin(), controls.end());
    }
    return w;
}

} // namespace korvant::resources::windows
