#include "program/context.h"

#include "resources/window_description.h"

#include <stdexcept>

namespace korvant::program {

Windows::Windows(platform::UiContext& ui) {
    for (const auto& d : resources::allWindows()) forms_[d.name] = std::make_unique<platform::Form>(ui, d);
}

platform::Form& Windows::operator[](const std::string& name) const {
    auto it = forms_.find(name);
    if (it == forms_.end()) throw std::out_of_range("no window " + name);
    return *it->second;
}

} // namespace korvant::program
