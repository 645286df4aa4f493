#pragma once
// Labels, buttons, frames, check and option buttons, text boxes and scroll bars.
#include "platform/controls/control.h"
#include "platform/controls/line_editing.h"

namespace korvant::platform {

class Label : public Control {
public:
    Label(std::string name, int index) : Control(Kind::Label, std::move(name), index) {}
    // As the window description lays the label out. How the caption stands in the label:
    // 0 left, 1 right, 2 centred.
    int alignment() const { return alignment_; }
    // 0 none, 1 a sunken box around the label.
    int borderStyle() const { return borderStyle_; }

protected:
    void applyDescription(const resources::ControlDescription& d) override;

private:
    int alignment_ = 0;
    int borderStyle_ = 0;
};

class CommandButton : public Control {
public:
    CommandButton(std::string name, int index) : Control(Kind::CommandButton, std::move(name), index) {}
    bool isDefault = false; // Enter on the window clicks it
    bool isCancel = false;  // Escape on the window clicks it
    // Setting Value to true clicks the button, as the program does to press it from code.
    void press() { operatorClick(); }
};

class Frame : public Control {
public:
    Frame(std::string name, int index) : Control(Kind::Frame, std::move(name), index) {}
};

// 0 unchecked, 1 checked, 2 grayed. Setting the value raises Click when it changes.
class CheckBox : public Control {
public:
    CheckBox(std::string name, int index) : Control(Kind::CheckBox, std::move(name), index) {}
    int value() const { return value_; }
    void setValue(int v);
    void operatorClick() override; // toggles 0 <-> 1, then Click

protected:
    void applyDescription(const resources::ControlDescription& d) override;

private:
    int value_ = 0;
};

// Option buttons in the same container exclude each other. Setting Value to true raises
// Click (even when it was already true, as the program expects of a "select this" call).
class OptionButton : public Control {
public:
    OptionButton(std::string name, int index) : Control(Kind::OptionButton, std::move(name), index) {}
    bool value() const { return value_; }
    void setValue(bool v);
    void operatorClick() override;

protected:
    void applyDescription(const resources::ControlDescription& d) override;

private:
    friend class Form;
    void clearSilently();
    bool value_ = false;
};

class TextBox : public Control, public LineEditing {
public:
    TextBox(std::string name, int index) : Control(Kind::TextBox, std::move(name), index) {}
    const std::string& text() const { return caption(); }
    // Raises Change when the text differs from before. MaxLength limits only editing.
    void setText(const std::string& t);
    void setCaption(const std::string& c) override { setText(c); }

    const std::string& passwordChar() const { return passwordChar_; }
    void setPasswordChar(const std::string& c);
    bool locked() const { return locked_; }
    void setLocked(bool l) { locked_ = l; }
    bool multiLine() const { return multiLine_; }

protected:
    void acceptKey(int keyCode, int shift) override { editingKey(keyCode, shift); }
    void acceptCharacter(int character) override { typeCharacter(character); }
    void acceptDoubleClick() override { selectWord(); }
    void applyDescription(const resources::ControlDescription& d) override;

    const std::string& editedText() const override { return text(); }
    void takeText(const std::string& t) override { setText(t); }
    void selectionMoved() override { changed(Prop::Selection); }
    bool readOnly() const override { return locked_; }
    bool takesLineBreaks() const override { return multiLine_; }

private:
    std::string passwordChar_;
    bool locked_ = false;
    bool multiLine_ = false;
};

class ScrollBar : public Control {
public:
    ScrollBar(Kind k, std::string name, int index) : Control(k, std::move(name), index) {}
    int min = 0, max = 32767, smallChange = 1, largeChange = 1;
    int value() const { return value_; }
    void setValue(int v); // raises Change when it changes

private:
    int value_ = 0;
};

// Lines, shapes and plain images drawn on a window; no events of their own.
class Decoration : public Control {
public:
    Decoration(Kind k, std::string name, int index) : Control(k, std::move(name), index) {}
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // for lines
    int picture = 0;                    // bitmap id for images
    int shape = 0;                      // 0 rectangle, 3 circle, ...

protected:
    void applyDescription(const resources::ControlDescription& d) override;
};

} // namespace korvant::platform
