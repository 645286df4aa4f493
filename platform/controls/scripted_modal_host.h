#pragma once
// The test double of the modal host: a modal run calls the responder registered for the
// window's name (which plays the operator: fills fields, clicks OK), then lets virtual time
// run until the window is hidden. A window nobody answers does not hang the test: the run
// gives up and the failure is recorded.
#include "platform/controls/form.h"
#include "platform/loop/virtual_loop.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvant::platform {

class ScriptedModalHost : public ModalHost {
public:
    explicit ScriptedModalHost(VirtualLoop& loop) : loop_(loop) {}

    // Answers every modal run of the named window (until replaced).
    void respond(const std::string& window, std::function<void(Form&)> responder) {
        responders_[window] = std::move(responder);
    }
    // Picks the entry of a popup menu; called with the menu shown.
    std::function<void(Form&, Menu&)> popupResponder;

    void runModal(Form& f) override {
        runs.push_back(f.name());
        auto it = responders_.find(f.name());
        if (it != responders_.end() && it->second) it->second(f);
        if (!loop_.runUntil([&] { return !f.visible(); })) {
            gaveUp.push_back(f.name());
            f.hide(); // the caller goes on as after a closed window
        }
    }
    void popupMenu(Form& f, Menu& m, double, double) override {
        popups.push_back(m.name());
        if (popupResponder) popupResponder(f, m);
    }

    std::vector<std::string> runs;    // every modal run, by window name
    std::vector<std::string> gaveUp;  // windows nobody closed
    std::vector<std::string> popups;

private:
    VirtualLoop& loop_;
    std::map<std::string, std::function<void(Form&)>> responders_;
};

} // namespace korvant::platform
