/*
 * Shows one level of the design tree in a grid and turns a tap into the next step of the
 * navigation process. The level comes from the category's children or from the injected source, is
 * kept in designs_ by listKnown and reaches the adapter through filtered, which applies the
 * current keywords. A chosen template passes through loadTemplate, downloadEnded and templateRead,
 * while loading_ blocks further choices until the download has ended. Callbacks that may arrive
 * after disposal check life_ before they touch the controller.
 */
#include "mobile/module/product/design/DesignSelectionController.h"

#include "common/util/io/FileUtil.h"
#include "common/util/text/TextSearchUtil.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/product/design/DesignPreviewController.h"
#include "mobile/module/product/design/DesignSearch.h"
#include "mobile/module/svg/SVGParser.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product {

using mobile::ui::FileDownloadEvent;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::view::ClassRegistry;
using model::transient::DesignTemplateCategory;
using model::transient::DesignTemplateCategoryPtr;
using model::transient::DesignTemplatePtr;

namespace {

::ui::view::AdapterItem itemOf(const DesignTemplateCategory::Child& child) {
    if (const auto* category = std::get_if<DesignTemplateCategoryPtr>(&child)) return ::ui::view::AdapterItem(*category);
    return ::ui::view::AdapterItem(std::get<DesignTemplatePtr>(child));
}

// The text a search compares: the localised name when a locale resolver is set, else the object's
// string value. A null child or a missing value gives an empty text instead of failing.
std::string nameOf(const DesignTemplateCategory::Child& child) {
    std::shared_ptr<::ui::localization::IReadable> readable;
    if (const auto* category = std::get_if<DesignTemplateCategoryPtr>(&child)) readable = *category;
    else readable = std::get<DesignTemplatePtr>(child);
    if (!readable) return "";
    if (auto texts = ::ui::view::TextView::localeResolver()) return texts->localizeObject(::ui::localization::LocaleParam(readable));
    return readable->getStringValue().value_or("");
}

}  // namespace

// --- the cell ------------------------------------------------------------------------

void DesignSelectionView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    // Read before the title's visibility changes below, so it tells whether the picture already
    // has a size from an earlier layout.
    const bool sized = imageView && imageView->layoutWidth() > 0 && imageView->layoutHeight() > 0;
    templateCategory = item.as<DesignTemplateCategory>();
    designTemplate = templateCategory ? nullptr : item.as<model::transient::DesignTemplate>();
    const bool category = templateCategory != nullptr;
    if (previewButton) {
        previewButton->setVisible(!category);
        previewButton->data = category ? ::ui::view::AdapterItem() : ::ui::view::AdapterItem(designTemplate);
    }
    // The title shows for categories only; a panel that changes its
    // visibility changes the picture's size, so the picture waits for it.
    std::shared_ptr<::ui::view::View> title = titlePanel ? titlePanel : std::static_pointer_cast<::ui::view::View>(titleView);
    bool titleChanged = false;
    if (title) {
        // Compared before setVisible, which would otherwise hide the difference.
        titleChanged = title->visible() != category;
        title->setVisible(category);
    }
    if (titleView) titleView->setText(category ? templateCategory->name : std::string());
    if (selectionButton) selectionButton->data = item;
    // A wait left over from the cell's previous item ends here, ahead of the early returns, so
    // that item's handler cannot start a second load.
    sized_.disconnect();
    if (!imageView) return;
    imageView->load("");
    // A cell that turns from a category into a template has titleChanged set and waits for the
    // next rendering, although sized is true: its old measurements include the title. A category
    // whose title was already showing loads at once, even before the picture has a size.
    if ((sized || category) && !titleChanged) return loadPicture();
    // Renderings without a width are passed over. The first one with a width ends the wait before
    // loading, so that later renderings do not load the picture again.
    sized_ = imageView->displayRendered().connect([this](::ui::view::View*) {
        if (imageView->layoutWidth() <= 0) return;
        sized_.disconnect();
        loadPicture();
    });
}

void DesignSelectionView::loadPicture() {
    // The cast gives both branches of the conditional one common type. update leaves at most one
    // of the two members set, and with neither set the pointer is null and no picture is
    // requested.
    const model::domain::IDomainObjectWithImageUrl* object = templateCategory
                                                                 ? static_cast<const model::domain::IDomainObjectWithImageUrl*>(templateCategory.get())
                                                                 : designTemplate.get();
    if (!object || !master) return;
    // The source is chosen for the laid-out size, which is why update puts off this call until the
    // layout has settled.
    if (auto source = master->getSource(*object, imageView->layoutWidth(), imageView->layoutHeight()))
        imageView->loadSource(source, true);
}

// --- the screen ----------------------------------------------------------------------

DesignSelectionController::DesignSelectionController(platform::Injector& injector)
    : NavScreenController(injector),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()),
      source_(injector.tryGet<::mobile::controller::navDef::DesignTemplateList>()),
      resolver_(injector.tryGet<util::AssetResolver>()) {}

// Defined here because the header only forward-declares SVGParser, and destroying the unique_ptr
// to it needs the complete type.
DesignSelectionController::~DesignSelectionController() = default;

// Has to come before createContentView, which decides by category_ whether the list is the
// category's children or the source's data.
void DesignSelectionController::initWithCategory(const DesignTemplateCategoryPtr& category) { category_ = category; }

// Complements title(): with a category the locale key is absent and the category's name is the
// title, without one it is the other way round.
std::optional<std::string> DesignSelectionController::titleLocale() const {
    if (category_) return std::nullopt;
    return std::string("designSelectionScreen");
}

std::optional<std::string> DesignSelectionController::title() const {
    if (category_) return category_->name;
    return std::nullopt;
}

::ui::view::ViewPtr DesignSelectionController::createContentView() {
    content_ = inflater->inflate<DesignSelection>();
    if (!content_) throw std::logic_error("The design selection's layout DesignSelection cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<DesignSelectionView>(),
                                                     [this](mobile::ui::view::ItemView& cell) { wireCell(cell); }));
    // Set before data arrives. listKnown removes the message once the level turns out to have
    // entries, so a search without hits is not announced as a product without designs.
    adapter_->setEmptyListMessageLocale(std::string("noDesignsAvailableForProduct"));
    if (content_->designsList) content_->designsList->setAdapter(adapter_);
    if (category_) {
        // The returned list is not needed here, since listKnown sets the adapter's items itself
        // when there is a category.
        listKnown(mobile::ui::DataList::of<DesignTemplateCategory::Child>(category_->getChildren()));
    } else if (source_) {
        // The source can deliver after this screen was disposed. The tracker is captured by value,
        // so the callback can test it without touching the controller, and then passes the data on
        // unchanged.
        std::weak_ptr<void> alive = life_.tracker();
        adapter_->setSource(std::make_shared<model::dataSources::DataSourceWrapper>(
            source_, [this, alive](const mobile::ui::DataList& data) {
                if (alive.expired()) return data;
                return listKnown(data);
            }));
    }
    return content_;
}

// The level's list: kept, announced, and shown through the search filter.
// Within the source's load the filter's items are handed back to the
// adapter (which shows what its source delivers); afterwards they are set.
mobile::ui::DataList DesignSelectionController::listKnown(const mobile::ui::DataList& data) {
    auto list = data ? data.as<DesignTemplateCategory::Child>() : nullptr;
    // Missing data becomes an empty list, not an unset one: designs_ without a value means that
    // the level is not known yet, and filtering and the saved state depend on that difference.
    designs_ = list ? Designs(*list) : Designs{};
    if (!designs_->empty()) adapter_->setEmptyListMessageLocale(std::nullopt);
    // Emitted after designs_ is set and before the items are computed. A listener that restores
    // the view state from here finds the list known, and the keywords it sets already count in the
    // filtered() call below.
    designsAvailable_.emit();
    auto items = filtered();
    if (category_) {
        adapter_->setItems(items);
        return data;
    }
    return mobile::ui::DataList::of<::ui::view::AdapterItem>(*items);
}

// Builds a new list at each call and leaves designs_ as it is. Without keywords it holds the
// level's categories and templates in their own order; with keywords it holds templates alone, in
// the order DesignSearch gives them.
std::shared_ptr<mobile::ui::view::ItemList> DesignSelectionController::filtered() const {
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    if (!designs_) return items;
    if (keywords_.empty() || designs_->empty()) {
        for (const auto& child : *designs_) items->push_back(itemOf(child));
        return items;
    }
    for (const auto& hit : DesignSearch::hits(*designs_, keywords_, nameOf)) items->emplace_back(hit);
    return items;
}

void DesignSelectionController::applyFilter() {
    // A search before the level is known just leaves its keywords behind; listKnown applies them
    // when the list arrives.
    if (!designs_) return;
    adapter_->setItems(filtered(), true);
}

void DesignSelectionController::search(const std::string& query) {
    keywords_ = common::util::text::TextSearchUtil::convertQueryToKeywords(query);
    applyFilter();
}

// Connects the cell's two buttons for the life of the screen. The handlers read the button's data
// at the time of the click, so a cell that update has filled with another item acts on the current
// one. They stay connected while the screen is disabled, hence the check of enabled_ in each.
void DesignSelectionController::wireCell(mobile::ui::view::ItemView& row) {
    auto* cell = dynamic_cast<DesignSelectionView*>(&row);
    if (!cell) return;
    if (cell->selectionButton && cell->selectionButton->clicked())
        cells_.emplace_back(cell->selectionButton->clicked()->connect([this](::ui::controls::BaseControl* button) {
            if (enabled_ && button) choose(button->data);
        }));
    if (cell->previewButton && cell->previewButton->clicked())
        cells_.emplace_back(cell->previewButton->clicked()->connect([this](::ui::controls::BaseControl* button) {
            if (enabled_ && button) preview(button->data.as<model::transient::DesignTemplate>());
        }));
}

// Adds connections without looking for earlier ones, so it relies on disableController having
// cleared them; two enables in a row would run the handlers twice per event.
void DesignSelectionController::enableController() {
    enabled_ = true;
    if (!content_) return;
    if (content_->noDesignButton && content_->noDesignButton->clicked())
        enabledConnections_.emplace_back(content_->noDesignButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            if (auto process = navProcess()) process->continueWithData({});
        }));
    if (content_->searchInput)
        enabledConnections_.emplace_back(content_->searchInput->inputChanged().connect([this](mobile::ui::components::SearchTextInput* field) {
            search(field && field->textInput ? field->textInput->text() : std::string());
        }));
}

void DesignSelectionController::disableController() {
    enabled_ = false;
    enabledConnections_.clear();
}

void DesignSelectionController::viewBecameActive() {
    if (content_ && content_->searchInput) content_->searchInput->setInteractionEnabled(true);
}

void DesignSelectionController::viewBecameInactive() {
    if (content_ && content_->searchInput) content_->searchInput->setInteractionEnabled(false);
}

// The lifetime expires first, so a source or dialogue callback that comes during or after the
// teardown returns early. The connections go before the adapter is disposed, and the base class
// comes last.
void DesignSelectionController::onDispose() {
    life_.expire();
    enabledConnections_.clear();
    cells_.clear();
    forgetDownload();
    adapter_->dispose();
    designsAvailable_.disconnectAll();
    loadFailed_.disconnectAll();
    NavScreenController::onDispose();
}

// --- choosing ------------------------------------------------------------------------

void DesignSelectionController::choose(const ::ui::view::AdapterItem& item) {
    // Taps are ignored while a template is being downloaded, since loading_ and download_ have
    // room for one. downloadEnded empties loading_, so choosing works again while the error
    // dialogue is open.
    if (loading_) return;
    if (auto category = item.as<DesignTemplateCategory>()) {
        if (auto process = navProcess()) process->continueWithData(category);
        return;
    }
    if (auto design = item.as<model::transient::DesignTemplate>()) loadTemplate(design);
}

std::shared_ptr<DesignPreviewController> DesignSelectionController::preview(const DesignTemplatePtr& design) {
    // The preview button of a category cell carries an empty item, which arrives here as null.
    if (!design || !commProxy) return nullptr;
    auto overlay = commProxy->showOverlayViewContoller<DesignPreviewController>(false);
    if (overlay) overlay->showDesign(design);
    return overlay;
}

void DesignSelectionController::loadTemplate(const DesignTemplatePtr& design) {
    // Set before the download starts, because downloadEnded takes the template from here and stops
    // without a report when it finds none. The immediate failure below depends on that too.
    loading_ = design;
    if (commProxy) commProxy->wait("loadingDesignTemplate");
    auto master = injector().tryGet<mobile::ui::ImageMaster>();
    if (master && resolver_) download_ = master->downloadRemoteAsset(design->getSVGUrl(), resolver_->getTemporaryFile(), false);
    // Without an image master, a resolver or a notifier no event would come, so the failure is
    // reported directly. It takes the same path as a failed download: the wait message is cleared
    // and a retry is offered.
    if (!download_) return downloadEnded(false, "No download for " + design->getSVGUrl());
    downloaded_ = download_->subscribe(FileDownloadEvent::FILE_DOWNLOADED, [this](platform::Event&) { downloadEnded(true, ""); });
    downloadFailed_ = download_->subscribe(FileDownloadEvent::FILE_DOWNLOAD_FAILED, [this](platform::Event& e) {
        auto* event = dynamic_cast<FileDownloadEvent*>(&e);
        downloadEnded(false, event && event->error ? *event->error : std::string());
    });
}

void DesignSelectionController::downloadEnded(bool succeeded, const std::string& error) {
    if (commProxy) commProxy->clearWait();
    // Copied before forgetDownload releases the notifier that holds the path.
    const std::filesystem::path file = download_ ? download_->localFile : std::filesystem::path();
    forgetDownload();
    // Emptied before the outcome is handled, so that a retry can set it anew. A further end finds
    // null and stops at the next line.
    auto design = std::exchange(loading_, nullptr);
    if (!design) return;
    if (succeeded) return templateRead(design, file);
    lastError_ = error;
    if (!commProxy) return loadFailed_.emit(design, lastError_);
    // The answer may come after disposal. The template is captured as well, since loading_ is
    // already empty by then.
    std::weak_ptr<void> alive = life_.tracker();
    commProxy->ask(
        "loadingDesignTemplateError", std::string("information"),
        [this, alive, design](const mobile::ui::dialogues::PromptOptionPtr& option) {
            if (alive.expired()) return;
            // An answer other than RETRY counts as giving up and is reported to the listeners.
            if (option == PromptOption::RETRY) return loadTemplate(design);
            loadFailed_.emit(design, lastError_);
        },
        {PromptOption::CANCEL, PromptOption::RETRY});
}

void DesignSelectionController::templateRead(const DesignTemplatePtr& design, const std::filesystem::path& file) {
    // An unreadable file yields an empty text and goes through the parser like the rest.
    const std::string text = common::util::io::FileUtil::readUTFBytes(file).value_or("");
    // Created for the first template and kept for later ones, so the debugger flag is read once.
    if (!parser_) {
        auto properties = injector().tryGet<service::local::ApplicationProperties>();
        parser_ = std::make_unique<svg::SVGParser>(properties && properties->isDebugger());
    }
    auto result = parser_->parse(design, text);
    // The text is in memory by now. Deleting ahead of the checks covers the unusable results as
    // well as the good one.
    common::util::io::FileUtil::deleteFile(file, true);
    if (!result) return unusable(design, "Parse error");
    // A result without holders parsed correctly but gives the next screen nothing to work with, so
    // it is treated like a parse error.
    if (result->holders.empty()) return unusable(design, "No holders");
    if (auto process = navProcess()) process->continueWithData(result);
}

void DesignSelectionController::unusable(const DesignTemplatePtr& design, const std::string& reason) {
    loadFailed_.emit(design, reason);
    adapter_->removeItem(::ui::view::AdapterItem(design));
    if (commProxy) commProxy->show("readingDesignTemplateError", std::string("information"), std::string("close"));
}

// Drops the handlers before the notifier they were subscribed on. Also called when no download is
// running, as onDispose may do.
void DesignSelectionController::forgetDownload() {
    downloaded_.cancel();
    downloadFailed_.cancel();
    download_.reset();
}

// --- saved state ---------------------------------------------------------------------

platform::Value DesignSelectionController::encodeViewState() {
    // An empty value stands for a level that was not loaded yet; restoreViewState ignores it
    // because it is not an object.
    if (!designs_) return {};
    auto state = platform::Value::object();
    state.set(SCROLL_POSITION, content_ && content_->designsList ? content_->designsList->scrollPosition() : 0);
    // Saves the text as typed, not the keywords made from it, so the field can show it again;
    // restoring converts it anew.
    if (!keywords_.empty() && content_ && content_->searchInput && content_->searchInput->textInput)
        state.set(SEARCH_QUERY, content_->searchInput->textInput->text());
    return state;
}

void DesignSelectionController::restoreViewState(const platform::Value& state) {
    // Does nothing until the level is known and the view is built, so it has to be called after
    // designsAvailable has been emitted.
    if (!state.isObject() || !designs_ || !content_) return;
    const auto query = state.get(SEARCH_QUERY);
    if (query.isText() && content_->searchInput && content_->searchInput->textInput) {
        content_->searchInput->textInput->setText(query.asText());
        // Called directly because the field's own handler is connected only while the screen is
        // enabled. It also has to precede the scrolling below: the saved position belongs to the
        // filtered list.
        search(query.asText());
    }
    if (content_->designsList && state.get(SCROLL_POSITION).isNumber())
        content_->designsList->scrollTo(state.get(SCROLL_POSITION).toInt());
}

// Registers the preview overlay's views too, so a single call covers everything this screen opens.
void defineDesignSelectionViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    registry
        .define<DesignSelectionView>("DesignSelectionView", &registry.of<ui::UIItemView>(), mobile::ui::view::LayoutKind::Plain,
                                     [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                         return std::make_shared<DesignSelectionView>(l, s);
                                     })
        .property("selectionButton", childProperty(&DesignSelectionView::selectionButton))
        .property("previewButton", childProperty(&DesignSelectionView::previewButton))
        .property("imageView", childProperty(&DesignSelectionView::imageView))
        .property("titlePanel", childProperty(&DesignSelectionView::titlePanel))
        .property("titleView", childProperty(&DesignSelectionView::titleView));
    registry
        .define<DesignSelection>("DesignSelection", &registry.of<::ui::view::LinearContainer>(), mobile::ui::view::LayoutKind::Linear,
                                 mobile::ui::view::linearViewFactory<DesignSelection>())
        .property("searchInput", childProperty(&DesignSelection::searchInput))
        .property("designsList", childProperty(&DesignSelection::designsList))
        .property("noDesignButton", childProperty(&DesignSelection::noDesignButton));
    defineDesignPreviewViews(registry);
}

}  // namespace mobile::module::product
