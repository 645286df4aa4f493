/*
 * Builds one sample window description and a fixture that owns a virtual loop, a scripted modal
 * host and a form made from that description, so every control test starts from the same window.
 * ctl fills in one control description, and sampleWindow lists the controls the tests reach by
 * name. FormFixture declares its members in construction order: the loop, then the host that is
 * given the loop, then the ui context that points at both, then the form built on that context.
 */
#pragma once
// A small window for the control tests, built the way the program's windows are.
#include "platform/controls/form.h"
#include "platform/controls/scripted_modal_host.h"
#include "platform/loop/virtual_loop.h"

#include <memory>

namespace korvant::platform::testing {

// An index of -1 is what the single controls here use. The tests show that a name carrying
// explicit indices, like Picture2, cannot then be looked up without one. An empty container places
// the control at the top level of the window.
inline resources::ControlDescription ctl(resources::Kind k, const std::string& name, int index = -1,
                                         std::map<std::string, std::string> props = {},
                                         const std::string& container = "") {
    resources::ControlDescription d;
    d.kind = k;
    d.name = name;
    d.index = index;
    d.props = std::move(props);
    d.container = container;
    return d;
}

// Picture2 has indices 0, 1 and 3, so lookups must cope with a gap. The menus mnOeffnen and
// mnSchliessen name mnDatei as their container, which is how menu children are expressed. Both
// timers start disabled, so no test gets ticks it did not ask for.
inline resources::WindowDescription sampleWindow() {
    using resources::Kind;
    resources::WindowDescription w;
    w.name = "Probe";
    w.caption = "Probe";
    w.width = 6000;
    w.height = 4000;
    w.controls = {
        ctl(Kind::Menu, "mnDatei"),
        ctl(Kind::Menu, "mnOeffnen", -1, {}, "mnDatei"),
        ctl(Kind::Menu, "mnSchliessen", -1, {}, "mnDatei"),
        ctl(Kind::TextBox, "Text1", -1, {{"MaxLength", "4"}}),
        ctl(Kind::ComboBox, "Combo1", -1, {{"Items", "Jeden\nMontag\nDienstag"}}),
        ctl(Kind::ListBox, "List1"),
        ctl(Kind::CheckBox, "Check1"),
        ctl(Kind::OptionButton, "Option1", 0, {}, "Frame1"),
        ctl(Kind::OptionButton, "Option1", 1, {}, "Frame1"),
        ctl(Kind::OptionButton, "Option2", -1, {{"Value", "True"}}, "Frame2"),
        ctl(Kind::CommandButton, "Command1"),
        ctl(Kind::PictureBox, "Picture2", 0),
        ctl(Kind::PictureBox, "Picture2", 1),
        ctl(Kind::PictureBox, "Picture2", 3),
        ctl(Kind::FlexGrid, "MSFlexGrid1", -1, {{"Rows", "4"}, {"Cols", "3"}, {"Header1", "Karte"}}),
        ctl(Kind::TabStrip, "SSTab1", -1, {{"Tabs", "3"}, {"TabCaption0", "A"}, {"TabCaption1", "B"}, {"TabCaption2", "C"}}),
        ctl(Kind::StatusBar, "StatusBar1", -1, {{"Panels", "4"}}),
        ctl(Kind::Timer, "Timer1", -1, {{"Interval", "100"}, {"Enabled", "False"}}),
        ctl(Kind::Timer, "Timer2", -1, {{"Interval", "30"}, {"Enabled", "False"}}),
    };
    return w;
}

// The members are declared in dependency order, so they are destroyed in reverse and the form goes
// before the loop it may have timers on. form is a unique_ptr so a test can reset it while the
// loop is still alive.
struct FormFixture {
    VirtualLoop loop;
    ScriptedModalHost host{loop};
    UiContext ui{&loop, &host, {}};
    std::unique_ptr<Form> form = std::make_unique<Form>(ui, sampleWindow());
};

} // namespace korvant::platform::testing
