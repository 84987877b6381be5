/*
 * Turns a list item into a painted swatch: update() reads the number with colorOf(), and
 * paintSwatch() either fills the placeholder now or hands back a wait that update() keeps in
 * firstRender_ and onDispose() ends.
 */
#include "mobile/ui/controls/ColorView.h"

#include <cmath>

namespace mobile::ui::controls {

std::uint32_t colorOf(const ::ui::view::AdapterItem& item) {
    if (!item.isValue() || !item.value().isNumber()) return 0;
    const double n = item.value().asDouble();
    // Tested before the cast, which is undefined for a double out of range. NaN passes both
    // comparisons but differs from its own floor, so it gives 0 like 1.5 or -1.
    if (n < 0 || n > 4294967295.0 || std::floor(n) != n) return 0;
    return static_cast<std::uint32_t>(n);
}

namespace {

void fill(::ui::view::Placeholder& holder, std::uint32_t color) {
    auto surface = holder.container();
    const double width = surface->width(), height = surface->height();
    auto& g = surface->graphics();
    g.clear();
    // Drops the top byte: 0xFF336699 is drawn as 0x336699.
    g.beginFill(color & 0xFFFFFF, 1);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

}  // namespace

platform::ScopedConnection paintSwatch(::ui::view::Placeholder& holder, std::uint32_t color) {
    if (holder.hasFrame()) {
        fill(holder, color);
        return {};
    }
    return platform::ScopedConnection(holder.displayRendered().connectOnce([color](::ui::view::View* view) {
        fill(static_cast<::ui::view::Placeholder&>(*view), color);
    }));
}

void ColorView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    color = colorOf(item);
    if (colorHolder) firstRender_ = paintSwatch(*colorHolder, color);
}

void ColorView::onDispose() {
    firstRender_.disconnect();
    ItemView::onDispose();
}

}  // namespace mobile::ui::controls
