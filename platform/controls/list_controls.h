#pragma once
// Combo boxes and list boxes.
#include "platform/controls/control.h"
#include "platform/controls/line_editing.h"

#include <deque>
#include <string>
#include <vector>

namespace korvant::platform {

// The item list both share. ListIndex -1 means nothing chosen.
class ListControl : public Control {
public:
    using Control::Control;

    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& list(int i) const; // "" outside the list
    void setList(int i, const std::string& text);
    // Adds an item at the end, or before position index.
    void addItem(const std::string& item, int index = -1);
    void removeItem(int index);
    void clear();
    long itemData(int i) const;
    void setItemData(int i, long v);
    int newIndex() const { return newIndex_; } // where the last AddItem put its item

    int listIndex() const { return listIndex_; }
    // Raises Click when the choice changes (from code as from the operator).
    virtual void setListIndex(int i);

protected:
    void applyDescription(const resources::ControlDescription& d) override;
    // Lists such as the event list and the byte monitor take their new line at the top.
    std::deque<std::string> items_;
    std::deque<long> data_;
    int listIndex_ = -1;
    int newIndex_ = -1;
};

// An editable combo box (style 0) edits its text as a text box does.
class ComboBox : public ListControl, public LineEditing {
public:
    ComboBox(std::string name, int index) : ListControl(Kind::ComboBox, std::move(name), index) {}
    // Style 0: a text box with a list (Text may be typed); 2: a list only.
    int style = 0;
    const std::string& text() const { return caption(); }
    void setText(const std::string& t); // raises Change when it differs
    void setCaption(const std::string& c) override { setText(c); }
    void setListIndex(int i) override;   // the text follows the chosen item

protected:
    // Up and Down choose the item before or after; the other keys edit the text.
    void acceptKey(int keyCode, int shift) override;
    void acceptCharacter(int character) override;
    void acceptDoubleClick() override;
    // An editable box given the focus shows its whole text selected, so typing replaces it.
    void focusArriving() override {
        if (style == 0) selectAll();
    }
    void applyDescription(const resources::ControlDescription& d) override;

    const std::string& editedText() const override { return text(); }
    void takeText(const std::string& t) override { setText(t); }
    void selectionMoved() override { changed(Prop::Selection); }
    bool readOnly() const override { return style != 0; }
};

class ListBox : public ListControl {
public:
    ListBox(std::string name, int index) : ListControl(Kind::ListBox, std::move(name), index) {}
    int topIndex = 0;
    const std::string& text() const { return list(listIndex_); }
};

} // namespace korvant::platform
