#pragma once

#include <cstdint>
#include <memory>

#include "mobile/ui/view/ItemView.h"
#include "ui/view/Placeholder.h"

namespace mobile::ui::controls {

// One swatch of the colour grid: its item is the colour as 0xRRGGBB. The
// list adapter marks the swatch of the selected colour "selected".
class ColorView : public view::ItemView {
public:
    using ItemView::ItemView;

    std::shared_ptr<::ui::view::Placeholder> colorHolder;
    std::uint32_t color = 0;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;

protected:
    void onDispose() override;

private:
    platform::ScopedConnection firstRender_;
};

// The colour an item stands for: a whole number in the unsigned 32-bit
// range, anything else 0.
std::uint32_t colorOf(const ::ui::view::AdapterItem& item);

// Fills the placeholder with the colour, fully opaque: at once when it has
// been laid out, else once right after its first render (the connection
// returned keeps that wait).
platform::ScopedConnection paintSwatch(::ui::view::Placeholder& holder, std::uint32_t color);

}  // namespace mobile::ui::controls
