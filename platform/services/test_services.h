#pragma once
// One of every test double, wired into a Services, for the tests of the subsystems:
//   TestServices t;
//   t.messages.expect("Programm verlassen?", Answer::No);
//   Form1 form(t.services(), ...);
#include "platform/services/memory_settings_store.h"
#include "platform/services/recording_printer.h"
#include "platform/services/recording_starter.h"
#include "platform/services/scripted_file_dialog.h"
#include "platform/services/scripted_message_box.h"
#include "platform/services/services.h"

namespace korvant::platform {

struct TestServices {
    ScriptedMessageBox messages;
    ScriptedFileDialog files;
    RecordingPrinter printer;
    MemorySettingsStore settings;
    RecordingStarter starter;
    FixedUserInfo user{"Tester"};
    SequenceRandom random{{0.5}};

    Services services() {
        return {messages, files, printer, settings, starter, user, random};
    }
};

} // namespace korvant::platform
