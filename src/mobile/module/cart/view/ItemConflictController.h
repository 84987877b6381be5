#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/ItemConflictController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"

namespace platform {
class Injector;
}
namespace mobile::ui::view {
class ClassRegistry;
class ListAdapter;
class ViewInflater;
}  // namespace mobile::ui::view

namespace mobile::module::cart {

// The dialogue's content (phone and tablet variants): the message (HTML)
// above a dividing line above the list of items; it scrolls vertically.
class ItemConflictContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> messageView;
    std::shared_ptr<::ui::view::ListView> itemsList;
};

// One item of the dialogue (not pressable): its thumbnail, then its title
// (bold) above its quantity. A disabled item shows no quantity; an item
// saved for later shows 0.
class ConflictItemView : public ui::UIItemView {
public:
    ConflictItemView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> quantityView;
    model::transient::CartItemPtr cartItem;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;
};

// The unavailable-items dialogue: a modal alert with the caller's title,
// message, items and options (in a column, also two), which only an option
// ends (the back key leaves it open). The alert is disposed when dismissed
// and the option then told on optionSelected. A second init() fails with the
// adapter's std::logic_error "A ListConfig was already set".
class ItemConflictControllerImpl : public controller::navDef::ItemConflictController {
public:
    explicit ItemConflictControllerImpl(platform::Injector& injector);
    ~ItemConflictControllerImpl() override;

    void init(std::string titleLocale, std::string messageLocale, std::vector<Option> options) override;
    void show(const Items& items, const ::ui::localization::LocaleParams& messageParams = {}) override;
    platform::Signal<Option>& optionSelected() override { return optionSelected_; }
    void dispose() override;
    // Lays out a sample row, so that the frame showing the dialogue finds
    // the rows' fonts matched.
    void prepare() override;

    // The dialogue shown now (none once an option was chosen).
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert() const;
    std::shared_ptr<ItemConflictContent> content() const { return content_.lock(); }

private:
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<mobile::ui::view::ListAdapter> itemsAdapter_;
    std::string titleLocale_;
    std::string messageLocale_;
    std::vector<Option> options_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert_;
    std::weak_ptr<ItemConflictContent> content_;
    platform::Signal<Option> optionSelected_;
};

void defineConflictViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::cart
