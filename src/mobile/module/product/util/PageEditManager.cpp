/*
 * Runs one page-editing session for an editor: it answers the choices of the tab menu, carries
 * layouts and design templates into the page data, and opens the photo and text editors and the
 * help. A choice arrives in onItemSelected(), is sent on by its type, and for a layout or template
 * may wait for the user's consent; a template is then downloaded and parsed before it reaches the
 * page. init() comes first, enableEditing() once the page exists, and dispose() ends the session.
 * Prompts, downloads, delayed calls and page events check a tracker of life and do nothing once
 * dispose() has expired it.
 */
#include "mobile/module/product/util/PageEditManager.h"

#include <fstream>
#include <sstream>

#include "common/util/types/Lax.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/module/analytics/events/MPCartEvents.h"
#include "mobile/module/design/drag/HolderDragHandlerMobile.h"
#include "mobile/module/design/drag/ItemViewImageDragger.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/util/layout/ShuffleImageHolder.h"
#include "mobile/module/product/util/layout/ShufflePageLayout.h"
#include "mobile/module/product/view/controls/EditControlMobile.h"
#include "mobile/module/product/view/controls/TextEditorController.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/module/product/view/help/PageEditHelp.h"
#include "mobile/module/svg/SVGParser.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/core/Lifetime.h"
#include "platform/display/MouseEvent.h"
#include "platform/framework/Injector.h"
#include "platform/tween/Tween.h"
#include "project_designer/drag/HolderMoveZoomManager.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"
#include "project_designer/views/controls/EditControlPresenter.h"
#include "ui/UIEngine.h"

namespace mobile::module::product::util {

using ::layout::pageLayout::IPageLayoutPtr;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using model::transient::DesignTemplatePtr;
using project_designer::views::containers::ElementList;
using project_designer::views::containers::PageVO;
using project_designer::views::containers::SelectionVO;
using Tabs = view::designScreenTabMenu::DesignScreenTabMenuController;

// Everything one editing session holds; the manager is its face.
class PageEditSession {
public:
    PageEditSession(PageEditManager& face, platform::Injector& injector);

    // Connects the menu, the drag handler and the screen's buttons. The page may still be missing
    // here; whatever needs it waits for enableEditing().
    void init(IEditablePageController& editor, bool allowChangeBackground);
    void enableEditing();
    void dispose();
    void showHelp();

    PageEditManager& face;
    // The first-run help while it shows.
    std::weak_ptr<view::help::PageEditHelpController> shownHelp;
    // These services are looked up with tryGet and may be null, so a session with only some of
    // them mapped still runs and skips the steps that need the others.
    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> proxy;
    std::shared_ptr<model::ShoppingCart> cart;
    std::shared_ptr<project_designer::factories::ComponentFactory> factory;
    std::shared_ptr<service::local::MutablePropertyStore> store;
    std::shared_ptr<mobile::ui::ImageMaster> master;
    std::shared_ptr<model::transient::ObjectTranslator> translator;
    std::shared_ptr<service::local::ApplicationProperties> properties;
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater;

    // Not owned: the editor has to stay alive until dispose() has run, as nearly every step asks
    // it for the page, the screen or the menu.
    IEditablePageController* editor = nullptr;
    bool allowBackground = true;
    // The template the page is taken to use; choosing the same object again does nothing. It is
    // reset when a layout is applied.
    DesignTemplatePtr currentTemplate;
    // The template chosen but not yet applied. It is held here through the warning, the download
    // and the error prompt, so that a retry knows what to load.
    DesignTemplatePtr pendingTemplate;
    IPageLayoutPtr currentLayout;
    IPageLayoutPtr pendingLayout;
    // True from the choice of a shuffled layout until reportLayout() runs. applyLayout() reads it
    // to delay the report, and dispose() reads it to send a report still owed.
    bool shuffledLayout = false;
    // Decides whether replacing a template page needs a warning. Page events set it, and
    // updateDisplayProperties() clears it after each replacement.
    bool pageModified = false;
    // Starts true so that the first picture shuffle reads the page's holders. A new layout, a new
    // template or a photo change by dragging sets it again.
    bool holdersStale = true;
    // The solid background the page had before a template was applied; the next applyLayout()
    // gives it back to the page.
    project_designer::views::containers::BackgroundHolderVOPtr rememberedBackground;
    std::shared_ptr<design::drag::UIItemViewDraggable> selectedPicture;
    std::optional<std::string> lastDownloadError;
    bool disposed = false;

    std::unique_ptr<svg::SVGParser> parser;
    std::unique_ptr<layout::ShufflePageLayout> layoutShuffler;
    std::unique_ptr<layout::ShuffleImageHolder> pictureShuffler;
    std::shared_ptr<project_designer::views::controls::IEditControlPresenter> photoEditor;
    std::unique_ptr<view::controls::TextEditorController> textEditor;
    std::shared_ptr<mobile::ui::FileDownloadNotifier> download;
    std::unique_ptr<project_designer::drag::HolderMoveZoomManager> moveZoom;
    // chooseBackground() does nothing until this signal has been created, which
    // PageEditManager::backgroundChange() brings about for a listener.
    platform::LazySignal<const std::shared_ptr<model::transient::Background>&> backgroundChange;

    std::vector<platform::ScopedConnection> connections;
    platform::ScopedConnection itemSelected;
    platform::Subscription contentChange, positionChange, downloaded, downloadFailed, presses;
    // Reports of shuffled layouts still waiting for their delay; they are kept so that they can be
    // killed.
    std::vector<platform::TweenPtr> layoutReports;
    // Source of the trackers that callbacks hold. Since the callbacks also capture this, they must
    // test the tracker before touching any member.
    platform::Lifetime life;

private:
    model::transient::CartItemPtr item() const { return cart ? cart->currentCartItem() : nullptr; }
    std::shared_ptr<Tabs> tabs() const { return editor ? editor->designScreenTabMenuController() : nullptr; }
    PageVO* pageData() const;
    void track(analytics::events::MPTrackableEvent&& event);

    void onItemSelected(const ::ui::view::AdapterItem& item);
    void chooseBackground(const std::shared_ptr<model::transient::Background>& background);
    void changeLayout(IPageLayoutPtr layout, bool shuffled);
    void applyLayout(IPageLayoutPtr layout);
    void replaceAfterWarning(const char* warningKey, std::function<void()> replace);
    void changeTemplate(DesignTemplatePtr designTemplate);
    void loadTemplate(DesignTemplatePtr designTemplate);
    void endDownload();
    void downloadFailedWith(const std::string& error);
    void applyDownloaded(const std::filesystem::path& file);
    void refuseTemplate(const DesignTemplatePtr& designTemplate);
    std::vector<std::shared_ptr<SelectionVO>> gatherPhotos(int count) const;
    void updateDisplayProperties();
    void markModified();
    void reportLayout();
    void cancelLayoutReports();
    void selectPicture(const std::shared_ptr<design::drag::UIItemViewDraggable>& picture);
    void clearPicture();
    void editSelectedHolder();
    void shuffleLayout(const ::layout::pageLayout::PageLayoutOrganiserPtr& organiser);
    void shufflePictures();
    analytics::events::DesignCategoryPath categoryPath() const;
};

namespace {

template <class T>
std::shared_ptr<T> optional(platform::Injector& in) {
    return in.tryGet<T>();
}

// A prompt closed without an option counts as a refusal.
bool isContinue(const PromptOptionPtr& option) { return option && option->equals(PromptOption::CONTINUE); }

}  // namespace

PageEditSession::PageEditSession(PageEditManager& face, platform::Injector& in)
    : face(face),
      proxy(optional<mobile::ui::dialogues::CommunicationProxy>(in)),
      cart(optional<model::ShoppingCart>(in)),
      factory(optional<project_designer::factories::ComponentFactory>(in)),
      store(optional<service::local::MutablePropertyStore>(in)),
      master(optional<mobile::ui::ImageMaster>(in)),
      translator(optional<model::transient::ObjectTranslator>(in)),
      properties(optional<service::local::ApplicationProperties>(in)),
      inflater(optional<mobile::ui::view::ViewInflater>(in)) {
    // A mapped drag handler is used only if it is the mobile kind; another kind fails the cast and
    // is replaced like a missing one.
    face.holderDragHandler = std::dynamic_pointer_cast<design::drag::HolderDragHandlerMobile>(
        in.tryGet<project_designer::drag::HolderDragHandler>());
    if (!face.holderDragHandler) {
        face.holderDragHandler = std::make_shared<design::drag::HolderDragHandlerMobile>();
        // The handler was made directly, not by the injector, so its dependencies have to be
        // filled in by hand.
        face.holderDragHandler->inject(in);
    }
}

// Gives a plain pointer that the page goes on owning, or null while there is no editor or page.
// Callers fetch it afresh and do not store it.
PageVO* PageEditSession::pageData() const {
    auto page = editor ? editor->editPage() : nullptr;
    return page ? page->pageData().get() : nullptr;
}

void PageEditSession::track(analytics::events::MPTrackableEvent&& event) {
    // A trackEvent function set on the manager takes the place of the event's own sending; an
    // event never goes both ways.
    if (face.trackEvent)
        face.trackEvent(event);
    else
        event.track();
}

// --- lifecycle ------------------------------------------------------------------

void PageEditSession::init(IEditablePageController& editablePageController, bool allowChangeBackground) {
    editor = &editablePageController;
    allowBackground = allowChangeBackground;
    // Taken from the cart item as a first guess; enableEditing() drops it when the page turns out
    // to use another template.
    if (auto current = item(); current && current->selectedSVG) currentTemplate = current->selectedSVG->designTemplate;
    auto tracker = life.tracker();
    if (face.holderDragHandler)
        connections.emplace_back(face.holderDragHandler->userChangeImageHolder().connect([this, tracker] {
            if (tracker.expired()) return;
            // The holders remembered for shuffling may no longer match the page, and the picture
            // picked in the menu has served its purpose.
            holdersStale = true;
            clearPicture();
        }));
    auto screen = editor->editScreen();
    if (screen && screen->infoButton && screen->infoButton->clicked())
        connections.emplace_back(screen->infoButton->clicked()->connect([this](::ui::controls::BaseControl*) { showHelp(); }));
    if (auto menu = tabs()) {
        connections.emplace_back(menu->randomPageLayoutClicked().connect(
            [this](const ::layout::pageLayout::PageLayoutOrganiserPtr& organiser) { shuffleLayout(organiser); }));
        menu->setShowBackground(allowBackground);
        itemSelected = platform::ScopedConnection(
            menu->itemSelected().connect([this](const ::ui::view::AdapterItem& chosen) { onItemSelected(chosen); }));
    }
    if (screen && screen->shufflePictureButton) {
        if (!editor->pageLayoutOrganisers().empty() && screen->shufflePictureButton->clicked())
            connections.emplace_back(screen->shufflePictureButton->clicked()->connect(
                [this](::ui::controls::BaseControl*) { shufflePictures(); }));
        else
            screen->shufflePictureButton->setVisible(false);
    }
    // With no page yet, this step is left to enableEditing().
    if (editor->editPage()) updateDisplayProperties();
}

void PageEditSession::enableEditing() {
    auto page = editor ? editor->editPage() : nullptr;
    if (!page) throw std::logic_error("PageEditManager.enableEditing needs the edited page");
    // The cart's template counts only if the page really uses it. If the cart names template 12
    // and the page uses 15, or none, currentTemplate is reset; otherwise changeTemplate() would
    // ignore a choice of 12 as already applied.
    if (currentTemplate) {
        const auto& used = page->pageData()->templateVO();
        if (!used || used->id() != currentTemplate->templateId) currentTemplate.reset();
    }
    auto tracker = life.tracker();
    contentChange = page->subscribe("page_content_change", [this, tracker](platform::Event&) {
        if (!tracker.expired()) markModified();
    });
    positionChange = page->subscribe("page_holder_position_change", [this, tracker](platform::Event&) {
        if (!tracker.expired()) markModified();
    });
    // Found from the page itself, so that choosing the layout already in use is recognised as no
    // change.
    currentLayout = layout::ShufflePageLayout::getCurrentPageLayoutUsed(*page, editor->pageLayoutOrganisers());
    if (auto handler = face.holderDragHandler) {
        handler->init(page);
        handler->setEditableContentContainer(editor->editableContentContainer());
        if (auto button = handler->editButton(); button && button->clicked())
            connections.emplace_back(button->clicked()->connect([this](::ui::controls::BaseControl*) { editSelectedHolder(); }));
    }
    if (auto screen = editor->editScreen()) {
        moveZoom = std::make_unique<project_designer::drag::HolderMoveZoomManager>(screen);
        moveZoom->updatePageTarget(page);
    }
    updateDisplayProperties();
    // With nothing stored the default "0" is returned, so the help opens by itself until another
    // value is written.
    if (store && store->getProperty(PageEditManager::HELP_ENTITY, PageEditManager::HELP_ATTRIBUTE, "0") == "0")
        showHelp();
    const auto current = item();
    // Set only after updateDisplayProperties(), which clears the flag. A project that is not new
    // starts as modified, so replacing its template page asks first. A new project starts
    // unmodified, except for a template page in main category "Q".
    pageModified = (current && !current->isNewProject()) ||
                   (page->pageData()->isUsingTemplate() && current && current->maincatCode() == "Q");
}

// May be called more than once: the destructor calls it too, and the disposed flag turns the
// second run into a no-op.
void PageEditSession::dispose() {
    if (disposed) return;
    // A shuffled layout whose report is still waiting is reported now. The delayed calls are
    // killed first, so the same layout is not reported a second time by them.
    if (shuffledLayout) {
        cancelLayoutReports();
        reportLayout();
    }
    cancelLayoutReports();
    clearPicture();
    itemSelected.disconnect();
    contentChange.cancel();
    positionChange.cancel();
    // created() is asked first because a signal nobody requested has no listeners to disconnect.
    if (backgroundChange.created()) backgroundChange->disconnectAll();
    if (photoEditor) photoEditor->cleanUp();
    photoEditor.reset();
    if (download) {
        endDownload();
        if (proxy) proxy->clearWait();
    }
    if (face.holderDragHandler) face.holderDragHandler->dispose();
    face.holderDragHandler.reset();
    if (moveZoom) moveZoom->dispose();
    moveZoom.reset();
    connections.clear();
    // From here on, prompts still open and other late callbacks find their tracker expired and
    // return without using the session.
    life.expire();
    disposed = true;
}

// --- choices from the tab menu ------------------------------------------------------

void PageEditSession::onItemSelected(const ::ui::view::AdapterItem& chosen) {
    // The casts are tried in this order and the first that fits handles the choice; an item of any
    // other type is ignored.
    if (auto background = chosen.as<model::transient::Background>()) return chooseBackground(background);
    if (auto layout = chosen.as<::layout::pageLayout::IPageLayout>()) return changeLayout(layout, false);
    if (auto designTemplate = chosen.as<model::transient::DesignTemplate>()) return changeTemplate(designTemplate);
    if (auto picture = chosen.as<design::drag::UIItemViewDraggable>()) return selectPicture(picture);
}

void PageEditSession::chooseBackground(const std::shared_ptr<model::transient::Background>& background) {
    if (!backgroundChange.created()) return;
    auto* data = pageData();
    // The colour already on the page causes neither an analytics event nor a signal.
    if (data && data->background() && data->background()->hexColor() == background->color) return;
    if (auto current = item())
        track(analytics::events::MPBackgroundSelected(
            *current, common::util::types::Lax::toUint(platform::Value(background->color))));
    backgroundChange->emit(background);
}

void PageEditSession::changeLayout(IPageLayoutPtr layout, bool shuffled) {
    // Layouts are compared by address, so only the very object in use is skipped.
    if (!layout || layout == currentLayout) return;
    // Stored before the question, because applyLayout() reads it only after the user has answered.
    shuffledLayout = shuffled;
    if (!pageData()) return;
    pendingLayout = layout;
    replaceAfterWarning("pageLayoutChangeWarning", [this] {
        // The layout is read from pendingLayout when the answer comes, so a newer choice made in
        // the meantime is the one applied.
        if (auto pending = pendingLayout) applyLayout(pending);
    });
}

// An edited template page is replaced only after the user agreed; any
// other page at once.
void PageEditSession::replaceAfterWarning(const char* warningKey, std::function<void()> replace) {
    auto* data = pageData();
    if (!(pageModified && data && data->isUsingTemplate())) return replace();
    // Without a proxy nobody can agree, so the edited page is kept and the replacement is dropped.
    if (!proxy) return;
    auto tracker = life.tracker();
    proxy->ask(warningKey, "information",
               [tracker, replace](const PromptOptionPtr& option) {
                   if (!tracker.expired() && isContinue(option)) replace();
               },
               {PromptOption::CANCEL, PromptOption::CONTINUE});
}

void PageEditSession::applyLayout(IPageLayoutPtr layout) {
    auto* data = pageData();
    if (!data) return;
    if (auto* extended = dynamic_cast<IExtendedEditablePageController*>(editor)) extended->clearDesign();
    currentTemplate.reset();
    pendingLayout.reset();
    currentLayout = layout;
    holdersStale = true;
    // Handed back once: the member is cleared, so a later layout change leaves alone whatever
    // background the page has by then.
    if (rememberedBackground) {
        data->setBackground(rememberedBackground);
        rememberedBackground.reset();
    }
    ElementList holders;
    try {
        // The photos are gathered before updateHolders() below, because gatherPhotos() reads them
        // from the page that is about to be replaced.
        const auto photos = gatherPhotos(layout->numHolders());
        for (const auto& holder : project_designer::utils::LayoutTranslator::convertPageLayoutToHolders(*data, *layout, photos))
            holders.push_back(holder);
    } catch (const std::runtime_error&) {
        return;  // a layout whose slots cannot be read changes nothing
    }
    // A shuffled layout is reported after a delay, since the user may well shuffle on;
    // reportLayout() then takes whatever layout is current. A layout chosen directly is reported
    // at once and cancels the reports still waiting.
    if (shuffledLayout) {
        auto tracker = life.tracker();
        layoutReports.push_back(platform::Tween::delayedCall(PageEditManager::SHUFFLED_LAYOUT_REPORT_DELAY, [this, tracker] {
            if (!tracker.expired()) reportLayout();
        }));
    } else {
        cancelLayoutReports();
        reportLayout();
    }
    data->updateHolders(holders);
    // Comes after updateHolders(), because it reads the new number of photo holders and clears a
    // modified flag that the update itself may have raised.
    updateDisplayProperties();
}

void PageEditSession::reportLayout() {
    // Cleared before the checks below, so dispose() does not owe a report even if this layout is
    // of a kind that cannot be reported.
    shuffledLayout = false;
    auto layout = std::dynamic_pointer_cast<model::domain::PageLayout>(currentLayout);
    auto current = item();
    if (!layout || !current) return;
    track(analytics::events::MPPhotoLayoutSelected(*current, *layout));
}

void PageEditSession::cancelLayoutReports() {
    for (auto& report : layoutReports)
        if (report) report->kill();
    layoutReports.clear();
}

void PageEditSession::changeTemplate(DesignTemplatePtr designTemplate) {
    // The template in use is ignored; a template that failed to load is not current, so it can be
    // chosen again.
    if (!designTemplate || designTemplate == currentTemplate) return;
    if (!pageData()) return;
    pendingTemplate = designTemplate;
    // An editor that fills whole products names its own warning, since more than the shown page is
    // replaced.
    const auto* extended = dynamic_cast<const IExtendedEditablePageController*>(editor);
    replaceAfterWarning(extended ? extended->designChangeWarning() : "templateChangeWarning", [this] {
        // Reads the member and not a captured value, so the latest choice wins if another was made
        // while the prompt was open.
        if (auto pending = pendingTemplate) loadTemplate(pending);
    });
}

void PageEditSession::loadTemplate(DesignTemplatePtr designTemplate) {
    pendingTemplate = designTemplate;
    const auto session = design::util::DesignSession::current();
    const std::string address = designTemplate->getSVGUrl();
    // The session supplies the local file for the template's address. Without a session, a file or
    // the image master, the user gets the same prompt as after a failed download.
    const auto file = session ? session->localFileForDesignAsset(address) : std::nullopt;
    if (!master || !file) return downloadFailedWith("No design session");
    if (proxy) proxy->wait("loadingDesignTemplate", "pleaseWait");
    download = master->downloadRemoteAsset(address, *file, false, false);
    // No notifier means no event will ever arrive, so the wait panel opened above has to be closed
    // here.
    if (!download) {
        if (proxy) proxy->clearWait();
        return downloadFailedWith("No download");
    }
    // Both listeners test this tracker, as a result can arrive after the session has ended.
    auto tracker = life.tracker();
    downloaded = download->subscribe(mobile::ui::FileDownloadEvent::FILE_DOWNLOADED, [this, tracker, file](platform::Event&) {
        if (tracker.expired()) return;
        endDownload();
        applyDownloaded(*file);
    });
    downloadFailed = download->subscribe(mobile::ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED, [this, tracker](platform::Event& e) {
        if (tracker.expired()) return;
        const auto* failure = dynamic_cast<mobile::ui::FileDownloadEvent*>(&e);
        endDownload();
        downloadFailedWith(failure && failure->error ? *failure->error : std::string());
    });
}

// The wait panel goes, the listeners and the notifier are dropped; a
// download still running is let go of.
void PageEditSession::endDownload() {
    downloaded.cancel();
    downloadFailed.cancel();
    if (proxy) proxy->clearWait();
    // The member is emptied before cancelQueued() runs, so a nested call finds no download left to
    // cancel.
    if (auto running = std::exchange(download, nullptr); running && master) master->cancelQueued(running);
}

void PageEditSession::downloadFailedWith(const std::string& error) {
    // Kept for the analytics event, which is sent only when the user gives up. Three failed
    // attempts followed by a cancel therefore give one event, carrying the third error.
    lastDownloadError = error;
    if (!proxy) return;
    auto tracker = life.tracker();
    proxy->ask("loadingDesignTemplateError", "information",
               [this, tracker](const PromptOptionPtr& option) {
                   if (tracker.expired()) return;
                   if (option && option->equals(PromptOption::RETRY)) {
                       // A retry takes the whole way again, including the warning if the page has
                       // been edited since.
                       if (pendingTemplate) changeTemplate(pendingTemplate);
                       return;
                   }
                   auto current = item();
                   if (current && pendingTemplate)
                       track(analytics::events::MPDesignFailedToLoad(*current, *pendingTemplate, categoryPath(), true,
                                                                     lastDownloadError.value_or("")));
                   lastDownloadError.reset();
               },
               {PromptOption::CANCEL, PromptOption::RETRY});
}

void PageEditSession::applyDownloaded(const std::filesystem::path& file) {
    lastDownloadError.reset();
    // pendingTemplate stays set until the template is on the page; this copy keeps the object
    // alive through the steps below.
    auto designTemplate = pendingTemplate;
    auto* data = pageData();
    if (!designTemplate || !data) return;
    // Made at the first template and kept for later ones, so the debugger setting is read only
    // once.
    if (!parser) parser = std::make_unique<svg::SVGParser>(properties && properties->isDebugger());
    auto* extended = dynamic_cast<IExtendedEditablePageController*>(editor);
    // An extended editor may fit the design to other page data than the page shown.
    auto fitTo = extended ? extended->pageDataForDesign() : editor->editPage()->pageData();
    // Noted before the template can replace it, and only if it is a solid colour.
    auto noted = data->background() && data->background()->isSolidColor() ? data->background() : nullptr;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto result = parser->parse(designTemplate, text.str(), fitTo.get());
    // No result at all is reported as a parse error, a result that is not usable as having no
    // holders. In both cases the page keeps its content.
    if (!result || !result->isUsable()) {
        if (auto current = item())
            track(analytics::events::MPDesignFailedToLoad(
                *current, *designTemplate, categoryPath(), true,
                result ? analytics::events::MPDesignFailedToLoad::NO_HOLDERS : analytics::events::MPDesignFailedToLoad::PARSE_ERROR));
        return refuseTemplate(designTemplate);
    }
    if (extended) {
        // A refusal returns before currentTemplate is changed, so the session goes on with the
        // template it had.
        if (!extended->applyDesign(result)) return refuseTemplate(designTemplate);
    } else {
        // The present photos are moved into the template's holders before updateHolders() swaps
        // the page's content, as gatherPhotos() still needs the old page.
        if (result->numImageHolders > 0) PageEditManager::updateImageHolders(result->holders, gatherPhotos(result->numImageHolders));
        data->updateHolders(result->holders, designTemplate->toTemplateVO());
    }
    if (auto current = item()) track(analytics::events::MPDesignSelected(*current, *designTemplate, categoryPath(), true));
    // Stored only once the template is on the page. Where the page had no solid background, an
    // earlier one stays remembered: a blue page given template A, then B while A's picture
    // background shows, still gets blue back with the next layout.
    if (noted) rememberedBackground = noted;
    // A template page has no current layout, so the layout used before can be chosen again.
    currentLayout.reset();
    currentTemplate = designTemplate;
    pendingTemplate.reset();
    holdersStale = true;
    updateDisplayProperties();
}

void PageEditSession::refuseTemplate(const DesignTemplatePtr& designTemplate) {
    // Taken out of the menu, so the user is not offered again a template that cannot be used.
    if (auto menu = tabs()) menu->removeInvalidTemplate(designTemplate);
    if (proxy) proxy->show("readingDesignTemplateError", "information", "close");
}

// Follows the order of the menu's category stack; without a menu or stack the path is empty.
analytics::events::DesignCategoryPath PageEditSession::categoryPath() const {
    analytics::events::DesignCategoryPath path;
    if (auto menu = tabs())
        if (auto stack = menu->getDesignCategoryStack())
            for (const auto& category : *stack) path.push_back(category);
    return path;
}

// Picks at most count photos when filling up from the project: first the merge of page and project
// photos, then, for view-based main categories only, unused project photos. It returns an empty
// list without a cart item, page data or a positive count.
std::vector<std::shared_ptr<SelectionVO>> PageEditSession::gatherPhotos(int count) const {
    std::vector<std::shared_ptr<SelectionVO>> selections;
    auto current = item();
    auto* data = pageData();
    if (count <= 0 || !current || !data) return selections;
    std::vector<model::domain::AlbumImagePtr> photos;
    if (current->projectImages.source()) photos = *current->projectImages.source();
    // Lets the merge offer photos again that were taken off the page during this session.
    const auto original = editor->originalPageData();
    if (translator) selections = translator->mergePageAndImagesToSelections(*data, photos, count, original.get());
    const auto code = current->maincatCode();
    if (!code || !mobile::util::MaincatUtil::isViewBased(*code)) return selections;
    // Filling up happens only if the project has at least count photos. With count 4 and 2 merged
    // selections, a project of 3 photos leaves the result at 2.
    if (static_cast<int>(selections.size()) >= count || static_cast<int>(photos.size()) < count || !translator)
        return selections;
    // Project photos are added in order, skipping those already selected by id. With count 4,
    // selections 1 and 2 and photos 1 to 5, photos 3 and 4 are added and the loop stops.
    for (const auto& photo : photos) {
        if (static_cast<int>(selections.size()) >= count) break;
        bool used = false;
        for (const auto& s : selections)
            if (s && s->imageFile() && s->imageFile()->id() == photo->id) used = true;
        if (!used) selections.push_back(translator->convertImageToProjectDesignSelection(*photo));
    }
    return selections;
}

// --- what the page shows ------------------------------------------------------------

void PageEditSession::updateDisplayProperties() {
    // Brings the menu and the shuffle button in line with the page. It runs after each replacement
    // of the content, and without page data it still updates the button and the flag.
    auto* data = pageData();
    auto menu = tabs();
    if (data && menu) {
        // The background choice is withdrawn for a template, for a full page, and wherever the
        // editor did not allow it.
        menu->setShowBackground(allowBackground && !data->hasFullPage() && !data->isUsingTemplate());
        menu->setShowPicture(data->numImageHolders() > 0);
    }
    // A button hidden by init() is left alone. A visible one is disabled with 0 or 1 photo
    // holders, as there is nothing to swap.
    if (auto screen = editor ? editor->editScreen() : nullptr; screen && screen->shufflePictureButton &&
                                                                 screen->shufflePictureButton->visible())
        screen->shufflePictureButton->setDisabled(!data || data->numImageHolders() <= 1);
    // Freshly applied content counts as untouched until the next page event calls markModified().
    pageModified = false;
}

// Also passes the change on to the editor; the page's events and the photo and text editors all
// report through here.
void PageEditSession::markModified() {
    pageModified = true;
    if (editor) editor->pageModified();
}

// --- pictures, shuffles, editors ------------------------------------------------------

void PageEditSession::selectPicture(const std::shared_ptr<design::drag::UIItemViewDraggable>& picture) {
    // Removes the mark and the press listener of the picture selected before, so only one is
    // selected at a time.
    clearPicture();
    selectedPicture = picture;
    picture->setSelected(true);
    if (face.holderDragHandler) face.holderDragHandler->setSelectedSource(picture);
    const auto& root = ::ui::UIEngine::sharedEngine().appRoot();
    // Without a root the picture stays selected, but no press elsewhere can clear it.
    if (!root) return;
    auto tracker = life.tracker();
    presses = root->subscribe(platform::MouseEvent::MOUSE_DOWN, [this, tracker](platform::Event& e) {
        if (tracker.expired() || !selectedPicture) return;
        auto own = selectedPicture->renderedView();
        auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
        auto* container = dynamic_cast<platform::DisplayObjectContainer*>(own.get());
        // A press counts as on the picture if it hits the picture's view itself or anything inside
        // it; any other press drops the selection.
        const bool onItem = own && target && (target == own.get() || (container && container->contains(target)));
        if (!onItem) clearPicture();
    });
}

void PageEditSession::clearPicture() {
    // The press listener is cancelled even if no picture is selected, so none is left behind.
    presses.cancel();
    if (!selectedPicture) return;
    if (face.holderDragHandler) face.holderDragHandler->setSelectedSource(nullptr);
    selectedPicture->setSelected(false);
    selectedPicture.reset();
}

// Opens the editor that fits the type of the selected holder; other types, or no selection, open
// nothing. Each editor is made at its first use and kept.
void PageEditSession::editSelectedHolder() {
    if (!face.holderDragHandler) return;
    const auto selected = face.holderDragHandler->selectedHolder();
    auto tracker = life.tracker();
    // Handed to the editors as their change callback; the tracker covers a change reported after
    // dispose().
    auto modified = [this, tracker] {
        if (!tracker.expired()) markModified();
    };
    if (auto photo = std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(selected)) {
        if (!photoEditor && factory) photoEditor = factory->createEditorPresenter();
        if (photoEditor) photoEditor->editHolder(photo, modified);
        return;
    }
    if (auto text = std::dynamic_pointer_cast<project_designer::views::containers::holders::SVGTextHolder>(selected)) {
        // An editText function set on the manager replaces the built-in text editor.
        if (face.editText) return face.editText(text, modified);
        if (!textEditor) textEditor = std::make_unique<view::controls::TextEditorController>(inflater);
        textEditor->edit(text, modified);
    }
}

void PageEditSession::shuffleLayout(const ::layout::pageLayout::PageLayoutOrganiserPtr& organiser) {
    if (!organiser || !editor) return;
    // Made once from the organisers known at the first shuffle and used for later ones.
    if (!layoutShuffler) layoutShuffler = std::make_unique<layout::ShufflePageLayout>(editor->pageLayoutOrganisers());
    // Asks for another layout with the same number of holders; it then takes the same way as a
    // chosen layout, warning included. No result leaves the page as it is.
    if (auto next = layoutShuffler->shuffle(organiser->numHolders(), currentLayout)) changeLayout(next, true);
}

void PageEditSession::shufflePictures() {
    auto page = editor ? editor->editPage() : nullptr;
    if (!page) return;
    if (!pictureShuffler) pictureShuffler = std::make_unique<layout::ShuffleImageHolder>();
    // The holders are read from the page only after a change. Repeated shuffles go on with the
    // same list, which holds just the image holders that are border holders.
    if (holdersStale) {
        layout::ShuffleImageHolder::HolderList holders;
        for (const auto& holder : page->getHoldersByType(project_designer::model::ElementType::IMAGE))
            if (auto border = std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(holder))
                holders.push_back(border);
        pictureShuffler->setImageHolders(std::move(holders));
        holdersStale = false;
    }
    pictureShuffler->shuffle();
}

// Opens the help from the info button, from enableEditing() or from outside through the manager.
// The editor is handed over and the removal listener connected before show(), so the overlay is
// ready when it appears.
void PageEditSession::showHelp() {
    if (!proxy || !editor) return;
    auto help = proxy->showOverlayViewContoller<view::help::PageEditHelpController>(false);
    if (!help) return;
    auto handler = face.holderDragHandler;
    // The floating edit button is hidden while the help is open and comes back when it is removed.
    if (handler) handler->updateEditButtonVisibility(false);
    help->init(*editor);
    shownHelp = help;
    auto tracker = life.tracker();
    // The help lives as long as it shows (the alert service keeps no overlay).
    help->alertRemoved().connectOnce([this, tracker, keep = help] {
        if (tracker.expired()) return;
        // Compared first, so closing an older help does not forget a newer one that has been
        // opened since.
        if (shownHelp.lock() == keep) shownHelp.reset();
        // The handler is read from the manager again, since dispose() resets it there.
        if (face.holderDragHandler) face.holderDragHandler->updateEditButtonVisibility(true);
    });
    help->show();
}

// --- the manager ------------------------------------------------------------------

PageEditManager::PageEditManager(platform::Injector& injector)
    : session_(std::make_unique<PageEditSession>(*this, injector)) {}

// Ends the session while the manager's members still exist, because the session reaches back into
// them through face.
PageEditManager::~PageEditManager() { session_->dispose(); }

void PageEditManager::init(IEditablePageController& editablePageController, bool allowChangeBackground) {
    session_->init(editablePageController, allowChangeBackground);
}

void PageEditManager::enableEditing() { session_->enableEditing(); }

void PageEditManager::dispose() { session_->dispose(); }

void PageEditManager::showHelp() { session_->showHelp(); }

std::shared_ptr<view::help::PageEditHelpController> PageEditManager::helpOverlay() const {
    // Null when no help is open, since the session holds the overlay only weakly.
    return session_->shownHelp.lock();
}

platform::Signal<const std::shared_ptr<model::transient::Background>&>& PageEditManager::backgroundChange() {
    return session_->backgroundChange.get();
}

const IPageLayoutPtr& PageEditManager::currentLayout() const { return session_->currentLayout; }
const DesignTemplatePtr& PageEditManager::currentTemplate() const { return session_->currentTemplate; }
bool PageEditManager::isPageModified() const { return session_->pageModified; }
bool PageEditManager::isDisposed() const { return session_->disposed; }

// Hands the photos out in order to the elements that are holders and passes over the others. With
// 3 holders and 2 photos the first two are filled and the third keeps its content; with no photos
// nothing changes.
void PageEditManager::updateImageHolders(const ElementList& holders,
                                         const std::vector<std::shared_ptr<SelectionVO>>& selections) {
    if (selections.empty()) return;
    size_t next = 0;
    for (const auto& element : holders) {
        if (next >= selections.size()) return;
        auto holder = std::dynamic_pointer_cast<project_designer::views::containers::HolderVO>(element);
        if (!holder || !selections[next]) continue;
        holder->copyFromSelectionVO(*selections[next++]);
        try {
            // Refits the copied photo to its holder. A failure is caught for each holder, so the
            // remaining ones are still filled.
            holder->layoutInternalHolder();
        } catch (const std::exception&) {
            // a photo or frame without a size keeps the placement it has
        }
    }
}

void mapPageEditing(platform::Injector& injector) {
    // The designers' factory asks for it at each photo holder's first edit.
    injector.mapSingletonOf<design::factory::EditControlMaker, view::controls::EditControlMobileMaker>();
    // The views are registered under the shared registry before an editor inflates them, so this
    // has to run at start-up, ahead of the first page editor.
    view::controls::definePhotoEditorViews(mobile::ui::view::ClassRegistry::shared());
    definePageEditingViews(mobile::ui::view::ClassRegistry::shared());
    view::designScreenTabMenu::defineTabMenuViews(mobile::ui::view::ClassRegistry::shared());
    view::help::definePageEditHelpViews(mobile::ui::view::ClassRegistry::shared());
}

}  // namespace mobile::module::product::util
