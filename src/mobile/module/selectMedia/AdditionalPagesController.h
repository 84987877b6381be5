#pragma once

#include <memory>
#include <vector>

#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::model::transient {
class ICartItemPageBased;
}
namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::util {
class GeneralSettingResolver;
}

namespace mobile::module::selectMedia {

// The page offer's content (layout "AdditionalPagesOverlay"): the message
// and a button per page count, each carrying its count as data.
class AdditionalPagesOverlay : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    std::shared_ptr<::ui::view::TextView> additionalPageTextView;
    mobile::ui::controls::ButtonPtr additionalPageButton;
    mobile::ui::controls::ButtonPtr minimumPageButton;
};

// Offers a photo book the page count its photos would fill in place of its
// minimum (titled "additionalPagesTitle" by its layout), each with the book's price at that
// count. It cannot be cancelled: a press on either button closes it, and
// pagesChosen() carries that count once, after which it has no listeners.
class AdditionalPagesController : public mobile::ui::controller::OverlayViewController {
public:
    explicit AdditionalPagesController(platform::Injector& injector);

    void init(int minPages, int recommendedPages, model::transient::ICartItemPageBased* cartItem);
    platform::Signal<int>& pagesChosen() { return selection_.get(); }
    const std::shared_ptr<AdditionalPagesOverlay>& content() const { return content_; }

protected:
    bool alertCancelable() const override { return false; }
    bool viewWillBeCancelled() override { return false; }
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void viewWillBeRemoved(const ::ui::view::AdapterItem& data) override;

private:
    std::string priceOf(int pages) const;

    std::shared_ptr<util::GeneralSettingResolver> prices_;
    int minPages_ = 0, recommendedPages_ = 0;
    model::transient::ICartItemPageBased* item_ = nullptr;
    std::shared_ptr<AdditionalPagesOverlay> content_;
    std::vector<platform::ScopedConnection> clicks_;
    std::shared_ptr<ViewController> self_;
    platform::LazySignal<int> selection_;
};

void defineAdditionalPagesViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::selectMedia
