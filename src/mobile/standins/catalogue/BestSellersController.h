#pragma once

#include <memory>

#include "platform/core/Signal.h"
#include "ui/view/AdapterItem.h"
#include "ui/view/AdapterView.h"

namespace platform {
class Injector;
}

namespace mobile::standins::catalogue {

// The home screen's best sellers until the product catalogue lands, the
// least of them: no best sellers are loaded and no panel shows, so the
// slideshow, when there is one, stays the list's header; no product is
// ever chosen and there is no panel scroll position (-1).
class BestSellersController {
public:
    explicit BestSellersController(platform::Injector& injector);

    // Once; the slideshow (may be none) becomes the list's header.
    void init(const std::shared_ptr<::ui::view::AdapterView>& list, const ::ui::view::ViewPtr& slideShow);
    int scrollPosition() const { return -1; }
    // Kept for the panel's first showing (never, here).
    void restoreScrollPostion(int position) { restoredPosition_ = position; }
    int restoredScrollPosition() const { return restoredPosition_; }
    // A product chosen among the best sellers.
    platform::Signal<const ::ui::view::AdapterItem&>& productSelected() { return productSelected_; }
    void disable();
    void dispose();
    bool isDisabled() const { return disabled_; }

private:
    std::weak_ptr<::ui::view::AdapterView> list_;
    platform::Signal<const ::ui::view::AdapterItem&> productSelected_;
    int restoredPosition_ = -1;
    bool disabled_ = false;
};

}  // namespace mobile::standins::catalogue
