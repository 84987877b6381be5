#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/components/SearchTextInput.h"
#include "mobile/ui/controls/Button.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "ui/view/AdapterView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::controller::navDef {
class DesignTemplateList;
}
namespace mobile::ui {
class FileDownloadNotifier;
}
namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::util {
class AssetResolver;
}
namespace mobile::module::svg {
class SVGParser;
}

namespace mobile::module::product {

class DesignPreviewController;

// A cell of the template grid: a category (picture and title panel) or a
// template (picture and a zoom button for its preview). The cell itself is
// not tappable; its transparent selection button is, and the zoom button.
class DesignSelectionView : public ui::UIItemView {
public:
    DesignSelectionView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, false) {}
    mobile::ui::controls::ButtonPtr selectionButton;
    mobile::ui::controls::ButtonPtr previewButton;
    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::View> titlePanel;
    std::shared_ptr<::ui::view::TextView> titleView;
    model::transient::DesignTemplatePtr designTemplate;
    model::transient::DesignTemplateCategoryPtr templateCategory;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;

private:
    void loadPicture();
    platform::ScopedConnection sized_;
};

// The screen's layout: the search field, the grid and the link that starts
// without a design.
class DesignSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::components::SearchTextInput> searchInput;
    std::shared_ptr<::ui::view::AdapterView> designsList;
    mobile::ui::controls::ButtonPtr noDesignButton;
};

// The design templates of the cart item's product, one level of their
// category tree per screen: a category opens the next level, a template is
// downloaded (retry or cancel when that fails) and parsed before the flow
// continues with the parse result, so the designer always receives one it
// can use; a template that yields no elements leaves the grid. Keywords
// search the level and everything below it (DesignSearch). "Start from
// scratch" continues with no design.
class DesignSelectionController : public ui::NavScreenController, public ::mobile::controller::navDef::IDesignSelectionScreen {
public:
    BRISOLA_NAV_CLASS(DesignSelectionController, NavScreenController)
    static constexpr const char* SCROLL_POSITION = "scrollPosition";
    static constexpr const char* SEARCH_QUERY = "searchQuery";

    explicit DesignSelectionController(platform::Injector& injector);
    ~DesignSelectionController() override;

    void initWithCategory(const model::transient::DesignTemplateCategoryPtr& category) override;
    std::optional<Designs> designs() const override { return designs_; }
    platform::Signal<>& designsAvailable() override { return designsAvailable_; }
    platform::Signal<model::transient::DesignTemplatePtr, std::string>& designLoadFailed() override { return loadFailed_; }

    platform::Value encodeViewState() override;
    void restoreViewState(const platform::Value& encodedState) override;

    const std::shared_ptr<DesignSelection>& content() const { return content_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& designsAdapter() const { return adapter_; }
    // Runs the keyword filter for the text as the search field does.
    void search(const std::string& query);
    // What a cell's buttons do: choose the category or template, preview the template.
    void choose(const ::ui::view::AdapterItem& item);
    std::shared_ptr<DesignPreviewController> preview(const model::transient::DesignTemplatePtr& design);

protected:
    std::optional<std::string> titleLocale() const override;
    std::optional<std::string> title() const override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;
    void onDispose() override;

private:
    mobile::ui::DataList listKnown(const mobile::ui::DataList& data);
    std::shared_ptr<mobile::ui::view::ItemList> filtered() const;
    void applyFilter();
    void wireCell(mobile::ui::view::ItemView& cell);
    void loadTemplate(const model::transient::DesignTemplatePtr& design);
    void downloadEnded(bool succeeded, const std::string& error);
    void templateRead(const model::transient::DesignTemplatePtr& design, const std::filesystem::path& file);
    void unusable(const model::transient::DesignTemplatePtr& design, const std::string& reason);
    void forgetDownload();

    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<::mobile::controller::navDef::DesignTemplateList> source_;
    std::shared_ptr<mobile::util::AssetResolver> resolver_;
    std::shared_ptr<DesignSelection> content_;
    model::transient::DesignTemplateCategoryPtr category_;
    std::optional<Designs> designs_;
    std::vector<std::string> keywords_;
    std::unique_ptr<svg::SVGParser> parser_;
    model::transient::DesignTemplatePtr loading_;
    std::shared_ptr<mobile::ui::FileDownloadNotifier> download_;
    platform::Subscription downloaded_, downloadFailed_;
    std::string lastError_;
    bool enabled_ = false;
    platform::Signal<> designsAvailable_;
    platform::Signal<model::transient::DesignTemplatePtr, std::string> loadFailed_;
    std::vector<platform::ScopedConnection> cells_;
    std::vector<platform::ScopedConnection> enabledConnections_;
    platform::Lifetime life_;
};

void defineDesignSelectionViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
