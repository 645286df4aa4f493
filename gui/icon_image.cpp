/*
 * Builds Qt images from the icon resources and keeps every result in a process-wide cache.
 */
#include "gui/icon_image.h"

#include "resources/icons.h"

#include <map>

namespace korvant::gui {

QImage iconImage(int id) {
    static std::map<int, QImage> cache;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    const resources::Icon* icon = resources::icon(id);
    QImage img;
    // A resource whose pixel count differs from width times height yields a null image. That null
    // image is cached too, so a bad id is looked up only once.
    if (icon && icon->width > 0 && icon->height > 0 &&
        icon->argb.size() == static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height)) {
        img = QImage(icon->width, icon->height, QImage::Format_ARGB32);
        for (int y = 0; y < icon->height; ++y)
            for (int x = 0; x < icon->width; ++x)
                img.setPixel(x, y, icon->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(icon->width) +
                                              static_cast<std::size_t>(x)]);
    }
    cache.emplace(id, img);
    return img;
}

} // namespace korvant::gui
