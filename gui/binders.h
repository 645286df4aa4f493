/*
 * Declares the factory that picks a binder by the control's kind, and one factory per kind that
 * builds the binder with its widget. Each factory takes the model control, the widget to place it
 * on and the window it belongs to, and hands back a binder the caller owns.
 */
#pragma once
// One binder per control kind; makeBinder picks it. Controls without a widget (timers,
// menus, the common dialog, the serial port) get none.
#include "gui/binder.h"

#include <memory>

namespace korvant::gui {

// Returns null for kinds without a widget. Otherwise the control is cast to the model class its
// kind names, and the matching factory below is called.
std::unique_ptr<Binder> makeBinder(platform::Control& c, QWidget* parent, FormWindow& window);

// The kinds, each in its own file.
std::unique_ptr<Binder> makeLabelBinder(platform::Label& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeFrameBinder(platform::Frame& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeDecorationBinder(platform::Decoration& c, QWidget* parent, FormWindow& w);
// Serves horizontal and vertical scroll bars alike; the binder reads the orientation from the
// control's kind.
std::unique_ptr<Binder> makeScrollBarBinder(platform::ScrollBar& c, QWidget* parent, FormWindow& w);
// The push button is created as a child of parent, and its clicks reach the model through
// operatorClick.
std::unique_ptr<Binder> makeCommandButtonBinder(platform::CommandButton& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeCheckBoxBinder(platform::CheckBox& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeOptionButtonBinder(platform::OptionButton& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeTextBoxBinder(platform::TextBox& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeComboBoxBinder(platform::ComboBox& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeListBoxBinder(platform::ListBox& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makePictureBoxBinder(platform::PictureBox& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeGridBinder(platform::FlexGrid& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeTabStripBinder(platform::TabStrip& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeStatusBarBinder(platform::StatusBar& c, QWidget* parent, FormWindow& w);
std::unique_ptr<Binder> makeProgressBarBinder(platform::ProgressBar& c, QWidget* parent, FormWindow& w);

} // namespace korvant::gui
