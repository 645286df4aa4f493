#pragma once
// The editing of a one-line text, as the text box and the edit part of a combo box do it:
// a caret and a selection in characters (SelStart, SelLength, SelText); a typed character
// replaces the selection and goes in at the caret; Backspace and Delete act at the caret;
// Home, End and the arrows move the caret (with Ctrl by words; with Shift they extend the
// selection); Ctrl+A and a double-click select. An edit sets the text once, with the caret
// already in place, so the control's Change comes once per edit and sees where the caret
// stands.
#include <string>

namespace korvant::platform {

class LineEditing {
public:
    virtual ~LineEditing() = default;

    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int s); // also empties the selection
    void setSelLength(int n);
    std::string selText() const;
    void selectAll();
    // Selects from anchor to caret (the caret may stand before the anchor).
    void select(int anchor, int caret);
    bool caretFirst() const { return caretFirst_; } // the caret stands at the selection's start

    int maxLength() const { return maxLength_; } // 0 = no limit; in characters; limits only editing
    void setMaxLength(int n) { maxLength_ = n; }

    // Puts text in place of the selection (typing, pasting, cutting): its first line only, and
    // no more than MaxLength leaves room for. The caret follows the text put in.
    void replaceSelection(std::string text);

protected:
    LineEditing() = default;
    LineEditing(const LineEditing&) = default;
    LineEditing& operator=(const LineEditing&) = default;

    // The control's side: its text, how it takes a new one (raising its Change when the text
    // differs), and the notice that the selection moved.
    virtual const std::string& editedText() const = 0;
    virtual void takeText(const std::string& text) = 0;
    virtual void selectionMoved() = 0;
    virtual bool readOnly() const { return false; }
    virtual bool takesLineBreaks() const { return false; }

    // A character the control's KeyPress let through (Backspace included).
    void typeCharacter(int character);
    // A key the control's KeyDown let through: true when it is one of the editing keys.
    bool editingKey(int keyCode, int shift);
    // A double-click: the word at the caret with the blanks after it.
    void selectWord();
    // The text is about to be set from outside the editing: the caret stays where it can, or
    // the whole text is selected (an item chosen from a list).
    void textComing(const std::string& text, bool selected = false);

private:
    int length() const;
    void caretTo(int caret, bool extend);
    // Where Ctrl with an arrow takes the caret: the start of the word before or after.
    int wordStartBefore(int at) const;
    int wordStartAfter(int at) const;
    // The new text with the caret after the edit, set at once.
    void edit(const std::string& text, int caret);
    // The selection replaced by text.
    void splice(const std::string& text);

    int selStart_ = 0;
    int selLength_ = 0;
    bool caretFirst_ = false; // the caret stands at the start of the selection
    int maxLength_ = 0;
};

} // namespace korvant::platform
