/*
 * Keeps a list control's item texts and item data in two parallel deques that every insertion and
 * removal change together. Across those changes, listIndex_ keeps pointing at the same item.
 * Setting the choice raises Click only when the choice differs. ComboBox adds the edit line from
 * LineEditing: its text follows the chosen item, and in style 0 keys, characters and double-clicks
 * go to the editing.
 */
#include "platform/controls/list_controls.h"

#include "platform/controls/description_props.h"

namespace korvant::platform {

namespace {
// list() returns a reference, so the empty answer for an out-of-range index must outlive the call.
const std::string kEmpty;
}

const std::string& ListControl::list(int i) const {
    return i >= 0 && i < listCount() ? items_[static_cast<std::size_t>(i)] : kEmpty;
}
void ListControl::setList(int i, const std::string& text) {
    if (i < 0 || i >= listCount()) return;
    items_[static_cast<std::size_t>(i)] = text;
    changed(Prop::Items);
}
void ListControl::addItem(const std::string& item, int index) {
    // Any index outside 0..listCount appends at the end.
    if (index < 0 || index > listCount()) index = listCount();
    items_.insert(items_.begin() + index, item);
    data_.insert(data_.begin() + index, 0);
    // listIndex_ -1 is never shifted, since index is at least 0. Chosen 1 with an insert at 0
    // becomes 2.
    if (listIndex_ >= index) ++listIndex_; // the chosen item stays chosen
    newIndex_ = index;
    changed(Prop::Items);
}
void ListControl::removeItem(int index) {
    if (index < 0 || index >= listCount()) return;
    items_.erase(items_.begin() + index);
    data_.erase(data_.begin() + index);
    // Removing the chosen item leaves nothing chosen, without raising Click.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    changed(Prop::Items);
}
void ListControl::clear() {
    items_.clear();
    data_.clear();
    listIndex_ = -1;
    changed(Prop::Items);
}
long ListControl::itemData(int i) const {
    return i >= 0 && i < listCount() ? data_[static_cast<std::size_t>(i)] : 0;
}
void ListControl::setItemData(int i, long v) {
    if (i >= 0 && i < listCount()) data_[static_cast<std::size_t>(i)] = v;
}
void ListControl::setListIndex(int i) {
    // Anything outside the list means no choice.
    if (i < -1 || i >= listCount()) i = -1;
    if (i == listIndex_) return;
    listIndex_ = i;
    changed(Prop::ListIndex);
    raise(Click);
}
void ListControl::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    std::string items = detail::propText(d, "Items");
    std::size_t start = 0;
    // Splits at '\n'. An empty Items adds no item; "a\n" adds "a" and then an empty item.
    while (!items.empty() && start <= items.size()) {
        std::size_t nl = items.find('\n', start);
        items_.push_back(items.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        data_.push_back(0);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

void ComboBox::setText(const std::string& t) {
    // The same text raises no Change.
    if (t == caption()) return;
    // The caret is clamped to the new text before the caption changes, so Change sees a valid
    // selection.
    textComing(t);
    Control::setCaption(t);
    raise(Change);
}
void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= listCount()) i = -1;
    if (i == listIndex_) return;
    listIndex_ = i;
    // The text follows the choice without a Change event of its own (the handlers take the
    // choice from the Click that follows), and stands selected, so that typing replaces it.
    if (i >= 0) {
        // Choosing -1 leaves the text as it stands.
        textComing(list(i), true);
        Control::setCaption(list(i));
        selectionMoved();
    }
    changed(Prop::ListIndex);
    raise(Click);
}
void ComboBox::acceptKey(int keyCode, int shift) {
    if ((keyCode == keys::Up || keyCode == keys::Down) && !(shift & shiftmask::Alt)) {
        const int next = listIndex() + (keyCode == keys::Up ? -1 : 1);
        // At either end of the list Up or Down does nothing; the choice does not wrap around.
        if (next >= 0 && next < listCount()) setListIndex(next);
        return;
    }
    // Style 2 ignores the editing keys, and readOnly also blocks its edits.
    if (style == 0) editingKey(keyCode, shift);
}
void ComboBox::acceptCharacter(int character) {
    if (style == 0) typeCharacter(character);
}
void ComboBox::acceptDoubleClick() {
    if (style == 0) selectWord();
}
void ComboBox::applyDescription(const resources::ControlDescription& d) {
    ListControl::applyDescription(d);
    style = static_cast<int>(detail::propInt(d, "Style", 0));
}

} // namespace korvant::platform
