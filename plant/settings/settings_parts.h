#pragma once
// Everything of the settings side of the plant in one piece, for the plant's class to own:
// the PIN windows, the display-text editor, the settings page and the settings dialog,
// each wiring its handlers onto its windows when it is built.
#include "plant/settings/display_texts.h"
#include "plant/settings/pin_dialogs.h"
#include "plant/settings/settings_dialog.h"
#include "plant/settings/settings_page.h"

namespace korvant::plant {

struct SettingsParts {
    explicit SettingsParts(program::Context& ctx)
        : pins(ctx), texts(ctx), page(ctx, texts, pins), dialog(ctx) {}

    PinDialogs pins;
    DisplayTexts texts;
    SettingsPage page;
    SettingsDialog dialog;
};

} // namespace korvant::plant
