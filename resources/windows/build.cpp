/*
 * Builds descriptions from compact arguments. window() turns a client size into an outer size and
 * records the client size in props. control(), menu() and timer() all go through element().
 * gridProps, tabProps and with produce property maps that callers pass into those builders.
 */
#include "resources/windows/build.h"

namespace korvant::resources::build {

namespace {
// Frame and title bar of a sizable window at 96 dpi, in twips.
constexpr int kFrameWidth = 120;
constexpr int kTitleAndFrameHeight = 405;
constexpr int kMenuBarHeight = 300;
} // namespace

WindowDescription window(std::string name, std::string caption, int clientWidth,
                         int clientHeight, bool menuBar, Props props) {
    WindowDescription w;
    w.name = std::move(name);
    w.caption = std::move(caption);
    // For example, a client area of 6000 by 4500 gives an outer size of 6120 by 4905, or 6120 by
    // 5205 with a menu bar.
    w.width = clientWidth + kFrameWidth;
    w.height = clientHeight + kTitleAndFrameHeight + (menuBar ? kMenuBarHeight : 0);
    w.props = std::move(props);
    // The client size is written after the caller's props are moved in, so these two keys always
    // override the same keys given by the caller.
    w.props["ClientWidth"] = std::to_string(clientWidth);
    w.props["ClientHeight"] = std::to_string(clientHeight);
    return w;
}

ControlDescription control(Kind kind, std::string name, std::string caption, Box box,
                           std::string container, Props props) {
    // A single control is an element with index -1, which is how the tests and find() tell the two
    // apart.
    return element(kind, std::move(name), -1, std::move(caption), box, std::move(container),
                   std::move(props));
}

ControlDescription element(Kind kind, std::string name, int index, std::string caption, Box box,
                           std::string container, Props props) {
    ControlDescription c;
    c.kind = kind;
    c.name = std::move(name);
    c.index = index;
    c.container = std::move(container);
    c.caption = std::move(caption);
    c.left = box.left;
    c.top = box.top;
    c.width = box.width;
    c.height = box.height;
    c.props = std::move(props);
    return c;
}

ControlDescription menu(std::string name, std::string caption, std::string parent, Props props) {
    return control(Kind::Menu, std::move(name), std::move(caption), {}, std::move(parent),
                   std::move(props));
}

ControlDescription timer(std::string name, int intervalMs, bool enabled) {
    // A timer has an empty caption, a zero box and no container. Only its interval and enabled
    // state travel, as text in props.
    return control(Kind::Timer, std::move(name), {}, {}, {},
                   {{"Interval", std::to_string(intervalMs)}, {"Enabled", enabled ? "True" : "False"}});
}

Props gridProps(int rows, int fixedRows, const std::vector<std::pair<std::string, int>>& columns) {
    // Cols always equals the number of columns given. An empty column list gives Cols "0" and no
    // headers.
    Props p{{"Rows", std::to_string(rows)},
            {"Cols", std::to_string(columns.size())},
            {"FixedRows", std::to_string(fixedRows)}};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        p["Header" + std::to_string(c)] = columns[c].first;
        // A width of zero or less leaves out ColWidth for that column, while the header is still
        // written.
        if (columns[c].second > 0) p["ColWidth" + std::to_string(c)] = std::to_string(columns[c].second);
    }
    return p;
}

Props tabProps(const std::vector<std::string>& captions) {
    // Tab is set to "0", and TabCaption keys run from 0 up to Tabs-1.
    Props p{{"Tabs", std::to_string(captions.size())}, {"Tab", "0"}};
    for (std::size_t t = 0; t < captions.size(); ++t)
        p["TabCaption" + std::to_string(t)] = captions[t];
    return p;
}

Props with(Props a, const Props& b) {
    // Each key of b is assigned into the copy of a, so b's value replaces a's on a clash.
    for (const auto& [k, v] : b) a[k] = v;
    return a;
}

} // namespace korvant::resources::build
