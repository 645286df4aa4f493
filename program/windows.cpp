/*
 * Builds one form per window description and flags each form once it is handed out, by name or
 * through the whole map. snapshot clears the flags, and restore puts back only the flagged forms,
 * then clears the flags again.
 */
#include "program/context.h"

#include "resources/window_description.h"

#include <stdexcept>

namespace korvant::program {

Windows::Windows(platform::UiContext& ui) {
    for (const auto& d : resources::allWindows()) {
        auto& f = forms_[d.name] = std::make_unique<platform::Form>(ui, d);
        reached_[f.get()] = false;
    }
}

platform::Form& Windows::operator[](const std::string& name) const {
    auto it = forms_.find(name);
    if (it == forms_.end()) throw std::out_of_range("no window " + name);
    reached_.find(it->second.get())->second = true;
    return *it->second;
}

const std::map<std::string, std::unique_ptr<platform::Form>>& Windows::all() const {
    for (auto& [form, reached] : reached_) reached = true;
    return forms_;
}

void Windows::snapshot() {
    for (auto& [name, form] : forms_) form->snapshot();
    for (auto& [form, reached] : reached_) reached = false;
}
void Windows::restore() {
    for (auto& [name, form] : forms_) {
        bool& reached = reached_.find(form.get())->second;
        // A form changed only through a reference kept from before the snapshot is left as it is.
        if (reached) form->restore();
        reached = false;
    }
}

} // namespace korvant::program
