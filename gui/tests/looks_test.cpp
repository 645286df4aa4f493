// Every window draws its controls as its description lays them out: a label's caption left,
// right or centred and its box, a picture box's border, every control's font. A property the
// description leaves out has the control's usual look: a label left without a box, a picture
// box with its border, the dialog font.
#include "gui/tests/gui_fixture.h"

#include "resources/window_description.h"

#include <QLabel>

namespace korvant::gui::testing {
namespace {

std::string nameOf(const resources::WindowDescription& w, const resources::ControlDescription& d) {
    return w.name + "." + d.name + (d.index >= 0 ? "(" + std::to_string(d.index) + ")" : "");
}

Qt::Alignment designedAlignment(const resources::ControlDescription& d) {
    const std::string a = d.prop("Alignment", "0");
    return a == "1" ? Qt::AlignRight : a == "2" ? Qt::AlignHCenter : Qt::AlignLeft;
}

bool designedBorder(const resources::ControlDescription& d, const std::string& absent) {
    return d.prop("BorderStyle", absent) == "1";
}

std::string looks(const QFont& f) {
    return f.families().value(0).toStdString() + " " + std::to_string(f.pointSizeF()) + (f.bold() ? " bold" : "");
}
std::string designedLooks(const resources::ControlDescription& d) {
    QFont f;
    f.setFamilies({QString::fromStdString(d.prop("FontName", "MS Sans Serif"))});
    f.setPointSizeF(d.props.count("FontSize") ? std::stod(d.prop("FontSize")) : 8.25);
    f.setBold(d.prop("FontBold") == "True");
    return looks(f);
}

struct Looks : GuiFixture {};

TEST_F(Looks, EveryWindowDrawsItsControlsAsItsDescriptionSays) {
    for (const auto& wd : resources::allWindows()) {
        platform::Form& f = add(wd);
        FormWindow& w = show(f);
        for (const auto& d : wd.controls) {
            const std::string what = nameOf(wd, d);
            QWidget* widget = w.widgetOf(f.control(d.name, d.index));
            if (!widget) {
                // Menus, timers and the serial port have none; every control drawn has one.
                EXPECT_NE(d.kind, resources::Kind::Label) << what;
                EXPECT_NE(d.kind, resources::Kind::PictureBox) << what;
                continue;
            }
            EXPECT_EQ(looks(widget->font()), designedLooks(d)) << what;
            if (d.kind == resources::Kind::Label) {
                auto* label = qobject_cast<QLabel*>(widget);
                ASSERT_NE(label, nullptr) << what;
                EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, designedAlignment(d)) << what;
                EXPECT_EQ(label->frameShape() != QFrame::NoFrame, designedBorder(d, "0")) << what;
            } else if (d.kind == resources::Kind::PictureBox) {
                auto* box = qobject_cast<QFrame*>(widget);
                ASSERT_NE(box, nullptr) << what;
                EXPECT_EQ(box->frameShape() != QFrame::NoFrame, designedBorder(d, "1")) << what;
            }
        }
        f.hide();
    }
}

} // namespace
} // namespace korvant::gui::testing
