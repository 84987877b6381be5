/*
 * Turns the cart item's product view into design data, draws it in a design module and writes the
 * result back to the cart item as XML. createNavScreen builds the data first, because the screen
 * variant and the wrap label depend on it. enableController then starts the session and the edit
 * manager, and draws once the container has a width. Drawing reports back by events to
 * drawComplete or drawFailed, and save does nothing until the former has run. If the build fails,
 * data_ is empty and enableController leaves the screen instead of drawing.
 */
#include "mobile/module/product/view/canvas/CanvasDesignController.h"

#include <cmath>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/module/analytics/events/MPCartEvents.h"
#include "mobile/module/design/drag/HolderDragHandlerMobile.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/util/ProductDesignerSupport.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/module/svg/SVGParser.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/converters/DesignViewConverters.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/framework/Injector.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/ProjectValidation.h"
#include "project_designer/utils/ViewBasedLayoutUtil.h"
#include "project_designer/utils/XMLNode.h"
#include "project_designer/views/components/canvas/WPanelLayout.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/TemplateVO.h"
#include "project_designer/views/layouts/DesignHolderViewData.h"
#include "project_designer/views/layouts/DesignViewViewData.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::product::view::canvas {

namespace c = project_designer::views::containers;
namespace layouts = project_designer::views::layouts;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

namespace {

// Rejects NaN and infinity as well as zero and negatives, so the aspect ratio in createNavScreen
// never divides by such a value.
bool positive(double v) { return std::isfinite(v) && v > 0; }

// One empty photo holder over the whole area.
void fillWithEmptyHolder(layouts::DesignHolderViewData& area) {
    project_designer::utils::ViewBasedLayoutUtil::assignLayoutToDesignHolder(area, nullptr, {});
}

// The element nodes named `name` below `node`, in document order at any depth.
void collect(const pugi::xml_node& node, const char* name, std::vector<pugi::xml_node>& found) {
    // Nodes that are not elements are skipped. A match is searched too, so a same-named element
    // nested in it is listed right after its parent.
    for (auto child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == name) found.push_back(child);
        collect(child, name, found);
    }
}

}  // namespace

CanvasDesignController::CanvasDesignController(platform::Injector& injector)
    : NavScreenController(injector), manager_(injector.get<util::PageEditManager>()) {}

CanvasDesignController::~CanvasDesignController() { life_.expire(); }

std::shared_ptr<model::transient::CartItem> CanvasDesignController::item() const {
    auto cart = const_cast<CanvasDesignController*>(this)->injector().tryGet<model::ShoppingCart>();
    return cart ? cart->currentCartItem() : nullptr;
}

std::optional<std::string> CanvasDesignController::titleLocale() const {
    return util::firstProductTitleLocale(item().get());
}

std::optional<std::string> CanvasDesignController::title() const { return util::firstProductTitle(item().get()); }

// A trackEvent hook, when set, receives the event in place of the normal tracking, so the event is
// not sent twice.
void CanvasDesignController::track(analytics::events::MPTrackableEvent&& event) {
    if (trackEvent) trackEvent(event);
    else event.track();
}

std::shared_ptr<platform::Sprite> CanvasDesignController::editableContentContainer() const {
    return content_ && content_->designContainer ? content_->designContainer->container() : nullptr;
}

::layout::pageLayout::OrganiserList CanvasDesignController::pageLayoutOrganisers() const {
    return group_ ? group_->getLayoutOrganisers() : ::layout::pageLayout::OrganiserList{};
}

// Null before drawModule has created the module and again after disposeModule, so callers have to
// check it.
project_designer::views::components::PagePtr CanvasDesignController::editPage() const {
    return module_ ? module_->editPage() : nullptr;
}

void CanvasDesignController::pageModified() {
    if (auto current = item()) current->setChanged(true);
}

// --- building -----------------------------------------------------------------------

void CanvasDesignController::buildDesign() {
    auto current = item();
    auto first = current ? current->getFirstProduct() : nullptr;
    auto product = first ? first->getProduct() : nullptr;
    // Only the first product's first view is designed. The exceptions thrown here are caught in
    // createNavScreen, which turns them into an undesignable product.
    if (!product || product->getViews().empty() || !product->getViews().front())
        throw std::runtime_error("the product has no design view");
    view_ = product->getViews().front();
    // The scene and area pictures are named by their stock addresses; the
    // design module's product file collector fetches those not yet on disk.
    auto assets = injector().tryGet<mobile::util::AssetResolver>();
    auto properties = injector().tryGet<service::local::ApplicationProperties>();
    const service::stock::converters::ObjectToDesignViewViewData converter(
        [assets](const model::domain::IDomainObjectWithImageInfo& picture) -> std::optional<std::string> {
            return assets ? assets->getRemoteUrlForStockItem(picture) : std::nullopt;
        },
        properties && properties->forceHideBackground());
    data_ = converter.convert(*view_);
    if (!data_ || data_->designHolders.empty()) throw std::runtime_error("the product's view has no design area");
    // One holder with a positive, finite wrap in either direction is enough: wrapX 0 with wrapY 5
    // makes the whole product count as wrapping.
    wrapping_ = false;
    for (const auto& holder : view_->getHolders())
        if (holder && ((std::isfinite(holder->wrapX) && holder->wrapX > 0) || (std::isfinite(holder->wrapY) && holder->wrapY > 0)))
            wrapping_ = true;
    // The first area sets the design size, which picks the layout group here and is later given to
    // the design session.
    const auto viewable = data_->designHolders.front()->viewableArea();
    designWidth_ = viewable.width;
    designHeight_ = viewable.height;
    // Without an organiser group_ keeps its value, null at first, and pageLayoutOrganisers answers
    // a null group with an empty list.
    if (current->productLayoutOrganiser) group_ = current->productLayoutOrganiser->getBestLayoutGroup(designWidth_, designHeight_);
    loadProject();
}

// The areas are filled in one of three ways: from the chosen design template, from the project's
// photos in an automatic layout, or from saved XML. A new project that already has module XML
// takes the last way, so earlier work is not laid out afresh.
void CanvasDesignController::loadProject() {
    auto current = item();
    if (current->isNewProject() && !current->moduleDataXML()) {
        // applyChosenDesign sends the editing-started event itself, so returning here avoids a
        // second one.
        if (applyChosenDesign()) return;
        // A chosen design that could not be applied is dropped from the cart item before the photo
        // layout takes its place.
        current->selectedSVG.reset();
        project_designer::utils::SelectionList photos;
        auto translator = injector().tryGet<model::transient::ObjectTranslator>();
        if (translator && current->projectImages.source())
            for (const auto& photo : *current->projectImages.source())
                if (auto selection = translator->convertImageToProjectDesignSelection(*photo)) photos.push_back(selection);
        project_designer::utils::ViewBasedLayoutUtil::assignLayoutToViewHolders(data_, group_, photos);
    } else {
        restoreDesign();
    }
    // Read after the areas are filled, so the event carries the template the first area ended up
    // with, if it has one.
    const auto& used = data_->designHolders.front()->templateVO();
    track(analytics::events::MPProductEditingStarted(*current, used.get()));
}

// False means there was no chosen template or its parse result was unusable, and the caller falls
// back to the photo layout. The area gets its new holders only in the last step, after the checks
// have passed.
bool CanvasDesignController::applyChosenDesign() {
    auto current = item();
    const auto& chosen = current->selectedSVG;
    if (!chosen || !chosen->designTemplate) return false;
    auto properties = injector().tryGet<service::local::ApplicationProperties>();
    svg::SVGParser parser(properties && properties->isDebugger());
    auto area = data_->designHolders.front();
    auto result = parser.parse(chosen->designTemplate, chosen->content, area.get());
    if (!result || !result->isUsable()) return false;
    if (result->numImageHolders > 0) {
        std::vector<std::shared_ptr<c::SelectionVO>> selections;
        auto translator = injector().tryGet<model::transient::ObjectTranslator>();
        if (translator && current->projectImages.source())
            for (const auto& photo : *current->projectImages.source()) {
                // The count is of converted photos, not of photos tried. With three image holders
                // and five photos of which the second fails to convert, photos one, three and four
                // are taken and the fifth is not looked at.
                if (static_cast<int32_t>(selections.size()) >= result->numImageHolders) break;
                if (auto selection = translator->convertImageToProjectDesignSelection(*photo)) selections.push_back(selection);
            }
        util::PageEditManager::updateImageHolders(result->holders, selections);
    }
    auto templateVO = chosen->designTemplate->toTemplateVO();
    track(analytics::events::MPProductEditingStarted(*current, templateVO.get()));
    // The parsed holders already carry their photos here, since updateImageHolders ran before they
    // are handed to the area.
    area->updateHolders(result->holders, templateVO);
    return true;
}

// Saved pages and design areas are matched by position. With two areas and one saved page, the
// first area is restored and the second gets an empty holder; without any XML all areas get one.
void CanvasDesignController::restoreDesign() {
    const auto& xml = item()->moduleDataXML();
    std::vector<pugi::xml_node> views;
    if (xml) collect(*xml, "view", views);
    // One view is designed here: the first view element goes to it.
    std::vector<pugi::xml_node> pages;
    // Searching below the first view only keeps pages of other views from shifting the positions.
    if (!views.empty()) collect(views.front(), "page", pages);
    for (size_t j = 0; j < data_->designHolders.size(); ++j) {
        auto& area = *data_->designHolders[j];
        if (j < pages.size()) {
            try {
                // A refusal is caught for this area alone: it falls through to the empty holder
                // below, while the other areas are still restored. On success the continue skips
                // that fallback.
                area.fromXML(project_designer::utils::XMLSource(pages[j]));
                continue;
            } catch (const std::exception& e) {
                common::util::logging::Log::w(std::string("A saved design area was refused: ") + e.what(),
                                              "CanvasDesignController");
            }
        }
        fillWithEmptyHolder(area);
    }
}

std::shared_ptr<mobile::ui::view::NavigableScreen> CanvasDesignController::createNavScreen() {
    std::optional<mobile::ui::view::LayoutModifier> variant;
    try {
        buildDesign();
    } catch (const std::exception& e) {
        common::util::logging::Log::w(std::string("The product cannot be designed: ") + e.what(),
                                      "CanvasDesignController");
        // Empty data is the mark of failure that enableController looks for. The screen is still
        // built, because the navigation needs one to show and to leave.
        data_.reset();
    }
    // view_ can be set even when a later build step threw, so a phone may still get a fitting
    // variant.
    if (::util::system::DeviceScreen::isPhoneSize() && view_) {
        double ratio = 1;
        const auto& holders = view_->getHolders();
        // With a hidden background the first holder's shape decides, otherwise the picture's. A
        // 300 by 200 shape gives 1.5 and landscape, 200 by 300 gives about 0.67 and portrait. If
        // no usable size is found the ratio stays 1, which counts as landscape.
        if (view_->isValidHideBackground() && holders.front() && positive(holders.front()->width) &&
            positive(holders.front()->height))
            ratio = holders.front()->width / holders.front()->height;
        else if (positive(view_->originalImageWidth) && positive(view_->originalImageHeight))
            ratio = view_->originalImageWidth / view_->originalImageHeight;
        variant = ratio >= 1 ? mobile::ui::view::LayoutModifier::LANDSCAPE : mobile::ui::view::LayoutModifier::PORTRAIT;
    }
    screen_ = inflater->inflate<util::PageEditingScreen>(variant);
    // The button is checked here because createContentView and enableController use it without a
    // check of their own.
    if (!screen_ || !screen_->saveChangesButton)
        throw std::logic_error("The canvas designer needs the PageEditingScreen layout with saveChangesButton");
    return screen_;
}

::ui::view::ViewPtr CanvasDesignController::createContentView() {
    content_ = inflater->inflate<CanvasDesign>();
    if (!content_ || !content_->designContainer || !content_->tabMenuContainer || !content_->controlsContainer)
        throw std::logic_error("The CanvasDesign layout needs designContainer, tabMenuContainer and controlsContainer");
    // The wrap label is the one optional child of the layout; it shows only for products that
    // wrap.
    if (content_->wrapLabel) content_->wrapLabel->setVisible(wrapping_);
    // In a new project the save button becomes an add-to-cart button; for an existing one it keeps
    // the layout's own label and picture.
    if (auto current = item(); current && current->isNewProject() && screen_) {
        const auto& button = screen_->saveChangesButton;
        if (button->labelView) button->labelView->setLocalizable(::ui::localization::LocaleParam("addToCart"));
        if (auto master = injector().tryGet<mobile::ui::ImageMaster>(); master && button->imageView)
            if (auto cart = master->getEmbeddedImage("icon_cart")) button->setImage(cart);
    }
    tabMenu_ = addController<designScreenTabMenu::DesignScreenTabMenuController>();
    tabMenu_->init(content_->controlsContainer, pageLayoutOrganisers(), true);
    content_->tabMenuContainer->addView(tabMenu_->view());
    return content_;
}

// --- enabling and drawing -----------------------------------------------------------

void CanvasDesignController::enableController() {
    // Leaving before anything is started keeps editing_ and fastFrameRate_ false, so
    // disableController has neither to undo.
    if (!data_) {
        util::leaveUnsupportedProduct(*this, life_.tracker());
        return;
    }
    ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, true);
    // Remembered so that disableController switches the fast rate off only if it was switched on
    // here.
    fastFrameRate_ = true;
    auto alive = life_.tracker();
    if (screen_ && screen_->saveChangesButton->clicked())
        connections_.emplace_back(screen_->saveChangesButton->clicked()->connect([this, alive](::ui::controls::BaseControl*) {
            if (!alive.expired()) save();
        }));
    // Started before the text rendering, which takes the session; without an asset resolver
    // session_ stays null.
    if (auto resolver = injector().tryGet<mobile::util::AssetResolver>())
        session_ = design::util::DesignSession::start(resolver, *content_->designContainer->container(), designWidth_,
                                                      designHeight_);
    textRendering_.start(injector(), session_);
    manager_->init(*this, true);
    editing_ = true;
    connections_.emplace_back(manager_->backgroundChange().connect(
        [this, alive](const std::shared_ptr<model::transient::Background>& background) {
            if (!alive.expired()) chooseBackground(background);
        }));
    // The module is sized to its area, known once the screen was laid out.
    if (content_->designContainer->frame().width() > 0) return drawModule();
    rendered_ = content_->designContainer->displayRendered().connect([this, alive](::ui::view::View*) {
        // A render signal with a zero width is ignored and the next one awaited. The module_ check
        // stops a second module from being drawn.
        if (alive.expired() || module_ || !(content_->designContainer->frame().width() > 0)) return;
        // The waiting connection is given up before drawing, because drawComplete stores a
        // different render connection in rendered_.
        rendered_.disconnect();
        drawModule();
    });
}

// The listeners go first, so events raised by the module's cleanup do not reach this controller.
// The validation was made for this module, so it is released before it. Clearing drawn_ blocks
// save until a new module has been drawn.
void CanvasDesignController::disposeModule() {
    moduleListeners_.clear();
    loadErrors_.cancel();
    validation_.reset();
    if (module_) module_->cleanUp();
    module_.reset();
    drawn_ = false;
    if (content_ && content_->designContainer) content_->designContainer->container()->removeChildren();
}

void CanvasDesignController::drawModule() {
    // Whatever an earlier attempt left behind is removed first, so a retry starts with an empty
    // container.
    disposeModule();
    auto factory = injector().tryGet<project_designer::factories::ComponentFactory>();
    if (!factory || !data_) return;
    auto area = content_->designContainer->container();
    auto moduleView = std::make_shared<platform::Sprite>();
    // The module fits the design into its view's size: the whole area.
    moduleView->graphics().beginFill(0xFFFFFF, 0);
    // The fill has zero alpha: the rectangle is invisible and only gives the otherwise empty
    // sprite its width and height.
    moduleView->graphics().drawRect(0, 0, content_->designContainer->frame().width(),
                                    content_->designContainer->frame().height());
    moduleView->graphics().endFill();
    area->addChild(moduleView);
    module_ = factory->createWPanelLayout(moduleView);
    auto alive = life_.tracker();
    // Both listeners are attached before draw is called, so an event raised during the call is not
    // missed.
    moduleListeners_.push_back(module_->subscribe(project_designer::events::UtilEvent::DRAW_COMPLETE, [this, alive](platform::Event&) {
        if (!alive.expired()) drawComplete();
    }));
    moduleListeners_.push_back(
        module_->subscribe(project_designer::events::DesignerErrorEvent::ERROR, [this, alive](platform::Event& e) {
            auto* error = dynamic_cast<project_designer::events::DesignerErrorEvent*>(&e);
            if (!alive.expired()) drawFailed(error ? error->errorType() : std::string());
        }));
    // With no cart item or no code, the output resolution is looked up with an empty code.
    const auto code = item() ? item()->maincatCode().value_or("") : std::string();
    module_->draw(data_, mobile::util::MaincatUtil::getOutputDPI(code));
    // Checked again in case a listener that ran inside draw has disposed of the module.
    if (module_) validation_ = factory->getProjectValidation(module_.get());
}

void CanvasDesignController::drawComplete() {
    // A module may report completion more than once; only the first report sets up the tab menu
    // and editing, until disposeModule resets the flag.
    if (drawn_ || !module_) return;
    drawn_ = true;
    tabMenu_->prepareForDesign(module_);
    auto alive = life_.tracker();
    // Takes over rendered_ from the wait for a width: from now on each render of the container
    // makes the module update its display.
    rendered_ = content_->designContainer->displayRendered().connect([this, alive](::ui::view::View*) {
        if (!alive.expired() && module_) module_->updateDisplay();
    });
    // Editing can be enabled only once there is a drawn page, and not if the controller was
    // disabled in the meantime.
    if (editing_) manager_->enableEditing();
    if (auto page = editPage())
        loadErrors_ = page->subscribe(project_designer::events::PageEvent::PAGE_ELEMENT_LOAD_ERROR, [this, alive](platform::Event& e) {
            auto* error = dynamic_cast<project_designer::events::PageEvent*>(&e);
            // The message appears once, however many holders fail; drawing again does not reset
            // the flag.
            if (alive.expired() || holderErrorShown_ || !error || !error->element()) return;
            // Errors of other kinds of elements are passed over before the flag is set, so they do
            // not use up the one message.
            if (!std::dynamic_pointer_cast<c::HolderVO>(error->element()->elementData())) return;
            holderErrorShown_ = true;
            if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>())
                alerts->show("holderLoadError", std::string("information"), std::string());
        });
}

// Retry draws the same data_ in a new module; any other answer goes back in the flow. Without a
// dialogue proxy the error is only logged and kept in lastError_.
void CanvasDesignController::drawFailed(const std::string& errorType) {
    common::util::logging::Log::e("errorHandler() " + errorType, "CanvasDesignController");
    lastError_ = errorType;
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!alerts) return;
    auto alive = life_.tracker();
    alerts->ask(
        "issueLoadingProductTryLater", std::nullopt,
        [this, alive](const PromptOptionPtr& answer) {
            if (alive.expired()) return;
            if (answer == PromptOption::RETRY) return drawModule();
            if (auto process = navProcess()) process->navigateBack();
        },
        {PromptOption::CANCEL, PromptOption::RETRY});
}

void CanvasDesignController::chooseBackground(const std::shared_ptr<model::transient::Background>& background) {
    auto page = editPage();
    if (!page || !background) return;
    page->updateBackground(std::make_shared<c::BackgroundHolderVO>(background->color, true));
}

// --- saving and leaving -------------------------------------------------------------

void CanvasDesignController::save() {
    if (!validation_ || !module_ || !drawn_) return;
    auto alive = life_.tracker();
    // The result comes through a callback, so the lifetime, the cart item and the module are all
    // checked again inside it.
    validation_->validate([this, alive](bool success, std::shared_ptr<c::PageVO>) {
        if (alive.expired()) return;
        if (!success) {
            auto handler = manager_->holderDragHandler;
            if (!handler) return;
            auto selected = handler->selectedHolder();
            auto text = selected ? std::dynamic_pointer_cast<c::SVGTextVO>(selected->vo()) : nullptr;
            // After a failed validation the selection is cleared unless it is an empty text, which
            // stays selected so that the user can fill it in. A picture holder, a text with
            // content or no selection at all leads to the clear.
            if (!text || !text->isEmpty()) handler->clearSelectedHolder();
            return;
        }
        auto current = item();
        if (!current || !module_) return;
        auto design = std::make_shared<pugi::xml_document>();
        // The module writes into a fresh document, so the item's existing XML is not touched until
        // prepareForSaving receives the new one.
        module_->getDataXML(project_designer::utils::XMLNode(*design));
        current->prepareForSaving(design);
        if (auto process = navProcess()) process->continueWithData({});
    });
}

// Stops what enableController started, with the manager and the text rendering ended before the
// session. The module and data_ are kept; they go only in onDispose.
void CanvasDesignController::disableController() {
    connections_.clear();
    rendered_.disconnect();
    if (editing_) manager_->dispose();
    editing_ = false;
    if (fastFrameRate_) ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, false);
    fastFrameRate_ = false;
    textRendering_.finish();
    if (session_) session_->end();
    session_.reset();
}

// Can follow disableController or run without it: editing_ tells whether the manager still has to
// be disposed. The module draws from data_, so it is taken down before the data is cleaned up.
void CanvasDesignController::onDispose() {
    life_.expire();
    connections_.clear();
    rendered_.disconnect();
    if (editing_) manager_->dispose();
    editing_ = false;
    disposeModule();
    if (data_) data_->cleanUp();
    NavScreenController::onDispose();
}

// createContentView throws when a container named here is not set by the layout, while wrapLabel
// may be absent.
void defineCanvasDesignViews(ClassRegistry& registry) {
    registry
        .define<CanvasDesign>("CanvasDesign", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                              mobile::ui::view::linearViewFactory<CanvasDesign>())
        .property("designContainer", childProperty(&CanvasDesign::designContainer))
        .property("wrapLabel", childProperty(&CanvasDesign::wrapLabel))
        .property("tabMenuContainer", childProperty(&CanvasDesign::tabMenuContainer))
        .property("controlsContainer", childProperty(&CanvasDesign::controlsContainer));
}

}  // namespace mobile::module::product::view::canvas
