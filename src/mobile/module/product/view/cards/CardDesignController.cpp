#include "mobile/module/product/view/cards/CardDesignController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "mobile/module/analytics/events/MPCartEvents.h"
#include "mobile/module/design/drag/HolderDragHandlerMobile.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/util/ProductDesignerSupport.h"
#include "mobile/module/product/view/cards/CardEditorController.h"
#include "mobile/module/svg/SVGParser.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/utils/ProjectValidation.h"
#include "project_designer/utils/XMLNode.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/TemplateVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "ui/UIEngine.h"
#include "ui/style/Style.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::product::view::cards {

namespace c = project_designer::views::containers;
using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

namespace {

constexpr double DEG = std::numbers::pi / 180;

size_t foldCountOf(const c::CardDataVO& card) { return card.folds() ? card.folds()->size() : 0; }

// The page or section of the card of that data: whether it lies on page 0
// and its section index (-1: a whole page).
std::pair<bool, int> placeOf(const c::CardDataVO& card, const c::PageVO* data) {
    for (size_t i = 0; i < card.pages().size(); ++i) {
        const auto& side = card.pages()[i];
        if (side.get() == data) return {i == 0, -1};
        for (size_t j = 0; j < side->sections().size(); ++j)
            if (side->sections()[j].get() == data) return {i == 0, static_cast<int>(j)};
    }
    return {true, -1};
}

// The first template on the card, page by page (a page's sections in order).
c::TemplateVOPtr firstTemplate(const c::CardDataVO& card) {
    for (const auto& side : card.pages()) {
        if (side->templateVO()) return side->templateVO();
        for (const auto& section : side->sections())
            if (section->templateVO()) return section->templateVO();
    }
    return nullptr;
}

// Whether a text the customer fills runs past its box on the card as drawn.
bool hasTextCutByBox(const c::CardDataVO& card) {
    auto cut = [](const c::PageVO& page) {
        return std::any_of(page.holders().begin(), page.holders().end(), [](const auto& element) {
            auto text = std::dynamic_pointer_cast<c::SVGTextVO>(element);
            return text && text->isEditable() && text->cutByBox;
        });
    };
    for (const auto& side : card.pages()) {
        if (cut(*side)) return true;
        for (const auto& section : side->sections())
            if (cut(*section)) return true;
    }
    return false;
}

}  // namespace

// --- the tab ------------------------------------------------------------------------

double CardSectionView::miniatureScale(double areaWidth, double areaHeight, double cardWidth, double cardHeight,
                                       size_t foldCount, bool horizontal) {
    if (!(cardWidth > 0) || !(cardHeight > 0)) return 0;
    if (foldCount != 1) return std::min(areaWidth / cardWidth, areaHeight / cardHeight);
    const double k = 0.9 * std::sin(FOLD_ANGLE * DEG);
    if (horizontal) return std::min(areaWidth / ((1 + 2 * k) * cardWidth), areaHeight / cardHeight);
    return std::min(areaWidth / cardWidth, areaHeight / ((1 + k) * cardHeight));
}

void CardSectionView::assign(const CardSection& section) {
    section_ = section;
    if (labelView) labelView->setLocalizable(::ui::localization::LocaleParam(section.getLocale()));
    if (graphicContainer && !rendered_.connected())
        rendered_ = graphicContainer->displayRendered().connect([this](::ui::view::View*) { drawMiniature(false); });
    if (!selectedChange_.connected())
        selectedChange_ = selectedChanged().connect([this](::ui::controls::BaseControl*) { drawMiniature(false); });
    drawMiniature(true);
}

void CardSectionView::onDispose() {
    rendered_.disconnect();
    selectedChange_.disconnect();
    Button::onDispose();
}

void CardSectionView::drawMiniature(bool force) {
    if (!section_ || !section_->card || !graphicContainer) return;
    const double areaWidth = graphicContainer->frame().width(), areaHeight = graphicContainer->frame().height();
    if (!(areaWidth > 0) || !(areaHeight > 0)) return;
    if (!force && areaWidth == drawnWidth_ && areaHeight == drawnHeight_ && selected() == drawnSelected_) return;
    drawnWidth_ = areaWidth;
    drawnHeight_ = areaHeight;
    drawnSelected_ = selected();
    const auto& card = *section_->card;
    const double W = card.width(), H = card.height();
    const size_t folds = foldCountOf(card);
    const bool horizontal = card.isHorizontal();
    const double s = miniatureScale(areaWidth, areaHeight, W, H, folds, horizontal);
    // The style's colour outlines the panels (its selected state's on the
    // selected tab); the folded flap takes the unselected colour.
    auto base = graphicContainer->style();
    auto style = base && selected() ? base->getStyleForState("selected") : base;
    const auto colourOf = [](const ::ui::style::StylePtr& s) {
        return s && s->color != ::ui::style::Style::COLOR_TRANSPARENT ? static_cast<uint32_t>(s->color) & 0xFFFFFF : 0x999999u;
    };
    const uint32_t fill = 0xFFFFFF;
    const double fillAlpha = 1;
    const uint32_t line = colourOf(style);
    const double lineAlpha = style ? style->alpha : 1;
    const double lineWidth = selected() ? 2 : 1;
    const uint32_t flap = colourOf(base);
    const double flapAlpha = base ? base->alpha * 0.6 : 0.6;
    // Drawn on a layer of its own: the placeholder redraws its display.
    auto display = graphicContainer->container();
    if (!miniature_) miniature_ = std::make_shared<platform::Sprite>();
    if (miniature_->parent() != display.get()) display->addChild(miniature_);
    auto& g = miniature_->graphics();
    g.clear();
    if (!(s > 0) || card.pages().empty()) return;
    const bool front = section_->type == CardSection::TYPE_FRONT;
    const bool back = section_->type == CardSection::TYPE_BACK;
    const auto& side = card.singleSide() || card.pages().size() < 2 ? card.pages()[0] : card.pages()[1];
    if (folds == 1 && (front || back) && side->sections().size() == 2) {
        const auto& p0 = side->sections()[0];
        const auto& p1 = side->sections()[1];
        const double cs = s * 0.9 * std::cos(FOLD_ANGLE * DEG), ks = s * 0.9 * std::sin(FOLD_ANGLE * DEG);
        double rw = 0, rh = 0;
        std::vector<std::pair<double, double>> quad;
        if (horizontal) {
            const double h0 = p0->height(), h1 = p1->height();
            if (front) quad = {{s * W, 0}, {s * W + ks * h0, cs * h0}, {ks * h0, cs * h0}, {0, 0}};
            else quad = {{0, 0}, {-ks * h1, cs * h1}, {s * W - ks * h1, cs * h1}, {s * W, 0}};
            rw = s * W;
            rh = s * (front ? p1->height() : p0->height());
        } else {
            const double w0 = p0->width(), w1 = p1->width(), w = s * p0->width();
            if (front) quad = {{0, 0}, {cs * w0, -ks * w0}, {cs * w0, s * H - ks * w0}, {0, s * H}};
            else quad = {{w, 0}, {w - cs * w1, -ks * w1}, {w - cs * w1, s * H - ks * w1}, {w, s * H}};
            rw = s * (front ? p1->width() : p0->width());
            rh = s * H;
        }
        const double ox = (areaWidth - rw) / 2, oy = (areaHeight - rh) / 2;
        g.beginFill(flap, flapAlpha);
        g.moveTo(ox + quad[0].first, oy + quad[0].second);
        for (size_t i = 1; i < quad.size(); ++i) g.lineTo(ox + quad[i].first, oy + quad[i].second);
        g.lineTo(ox + quad[0].first, oy + quad[0].second);
        g.endFill();
        g.lineStyle(lineWidth, line, lineAlpha);
        g.beginFill(fill, fillAlpha);
        g.drawRect(ox, oy, rw, rh);
        g.endFill();
        return;
    }
    // The sections of the tab's page, flat.
    const auto& page = back && card.pages().size() > 1 ? card.pages()[1] : card.pages()[0];
    std::vector<std::pair<double, double>> parts;
    for (const auto& section : page->sections()) parts.emplace_back(section->width(), section->height());
    if (parts.empty()) parts.emplace_back(page->width(), page->height());
    double x = (areaWidth - s * W) / 2, y = (areaHeight - s * H) / 2;
    g.lineStyle(lineWidth, line, lineAlpha);
    for (const auto& [w, h] : parts) {
        g.beginFill(fill, fillAlpha);
        g.drawRect(x, y, s * w, s * h);
        g.endFill();
        if (horizontal) y += s * h;
        else x += s * w;
    }
}

// --- the designer -------------------------------------------------------------------

CardDesignController::CardDesignController(platform::Injector& injector) : NavScreenController(injector) {}

CardDesignController::~CardDesignController() { life_.expire(); }

std::shared_ptr<model::transient::CartItem> CardDesignController::item() const {
    auto cart = const_cast<CardDesignController*>(this)->injector().tryGet<model::ShoppingCart>();
    return cart ? cart->currentCartItem() : nullptr;
}

std::optional<std::string> CardDesignController::titleLocale() const {
    return util::firstProductTitleLocale(item().get());
}

std::optional<std::string> CardDesignController::title() const { return util::firstProductTitle(item().get()); }

void CardDesignController::track(analytics::events::MPTrackableEvent&& event) {
    if (trackEvent) trackEvent(event);
    else event.track();
}

std::optional<std::string> CardDesignController::selectedSection() const {
    if (!designScreen_ || !designScreen_->sectionsMenu || sections_.empty()) return std::nullopt;
    const auto selection = designScreen_->sectionsMenu->selection();
    if (selection.isNone()) return std::nullopt;
    return selection.value().toString();
}

std::optional<CardSection> CardDesignController::currentSection() const {
    const auto type = selectedSection();
    if (!type) return std::nullopt;
    for (const auto& section : sections_)
        if (section.type == *type) return section;
    return std::nullopt;
}

// --- preparing the card -------------------------------------------------------------

void CardDesignController::prepareCard() {
    auto current = item();
    auto first = current ? current->getFirstProduct() : nullptr;
    auto product = first ? first->getProduct() : nullptr;
    auto object = product ? std::dynamic_pointer_cast<model::domain::Card>(product->getObj()) : nullptr;
    if (!object) throw std::runtime_error("the product has no card");
    card_ = std::make_shared<c::CardDataVO>();
    if (current->isNewProject() && !current->moduleDataXML()) {
        const auto& folds = object->getFolds();
        card_->initBlank(object->singleSide(), *object, object->orientation,
                         folds.empty() ? std::nullopt : std::optional<std::vector<double>>(folds));
        if (applyChosenDesign()) return;
        // A chosen design the card does not take is not kept as chosen.
        current->selectedSVG.reset();
        applyLayouts();
        track(analytics::events::MPProductEditingStarted(*current, nullptr));
        return;
    }
    // The card module is the document's root element.
    card_->restoreFromXML(project_designer::utils::XMLSource(current->moduleDataXML()->document_element()));
    const auto used = firstTemplate(*card_);
    track(analytics::events::MPProductEditingStarted(*current, used.get()));
}

bool CardDesignController::applyChosenDesign() {
    auto current = item();
    const auto& chosen = current->selectedSVG;
    if (!chosen || !chosen->designTemplate || card_->pages().empty()) return false;
    auto properties = injector().tryGet<service::local::ApplicationProperties>();
    svg::SVGParser parser(properties && properties->isDebugger());
    auto result = parser.parse(chosen->designTemplate, chosen->content, card_->pages().front().get());
    const size_t count = card_->pages().size();
    if (!result || !result->isUsable() || result->pages.size() != count) {
        common::util::logging::Log::i("The chosen design (" + chosen->designTemplate->templateId + ", " + std::to_string(result ? result->pages.size() : 0) + " pages) does not fit the card's " +
                                          std::to_string(count) + " pages: page layouts instead",
                                      "CardDesignController");
        return false;
    }
    if (result->numImageHolders > 0) {
        std::vector<std::shared_ptr<c::SelectionVO>> selections;
        auto translator = injector().tryGet<model::transient::ObjectTranslator>();
        if (translator && current->projectImages.source())
            for (const auto& photo : *current->projectImages.source()) {
                if (static_cast<int32_t>(selections.size()) >= result->numImageHolders) break;
                if (auto selection = translator->convertImageToProjectDesignSelection(*photo)) selections.push_back(selection);
            }
        // Across the pages in document order.
        c::ElementList all;
        for (const auto& page : result->pages) all.insert(all.end(), page.holders.begin(), page.holders.end());
        util::PageEditManager::updateImageHolders(all, selections);
    }
    auto templateVO = chosen->designTemplate->toTemplateVO();
    for (size_t i = 0; i < count; ++i) card_->pages()[i]->updateHolders(result->pages[count - 1 - i].holders, templateVO);
    card_->setHasFullDesign(true);
    track(analytics::events::MPProductEditingStarted(*current, templateVO.get()));
    return true;
}

void CardDesignController::applyLayouts() {
    auto current = item();
    if (!current->productLayoutOrganiser) return;
    std::vector<c::PageVOPtr> targets;
    const auto& pages = card_->pages();
    const size_t folds = foldCountOf(*card_);
    if (card_->singleSide() && folds == 1 && pages[0]->sections().size() > 1) {
        targets.push_back(pages[0]->sections()[1]);
    } else {
        if (pages[0]->hasSections())
            for (const auto& section : pages[0]->sections()) targets.push_back(section);
        else
            targets.push_back(pages[0]);
        if (!card_->singleSide() && folds == 1 && pages.size() > 1 && pages[1]->sections().size() > 1)
            targets.push_back(pages[1]->sections()[1]);
    }
    for (const auto& page : targets) {
        const auto area = page->viewableArea();
        auto group = current->productLayoutOrganiser->getBestLayoutGroup(area.width, area.height);
        if (!group) continue;
        const auto holders = project_designer::utils::LayoutTranslator::convertBestPageLayoutToHolders(*page, group, {}, false);
        page->updateHolders(c::ElementList(holders.begin(), holders.end()));
    }
}

// --- the screen ---------------------------------------------------------------------

std::shared_ptr<mobile::ui::view::NavigableScreen> CardDesignController::createNavScreen() {
    try {
        prepareCard();
        supported_ = true;
    } catch (const std::exception& e) {
        common::util::logging::Log::w(std::string("The product cannot be designed: ") + e.what(), "CardDesignController");
        card_.reset();
        supported_ = false;
    }
    const size_t folds = card_ ? foldCountOf(*card_) : 0;
    kind_ = CardKind::of(card_ ? card_->singleSide() : true, folds);
    std::optional<mobile::ui::view::LayoutModifier> variant;
    if (::util::system::DeviceScreen::isPhoneSize() && card_) {
        double w = card_->width(), h = card_->height();
        if (card_->singleSide() && folds == 1 && !card_->pages().empty() && card_->pages()[0]->sections().size() > 1) {
            w = card_->pages()[0]->sections()[1]->width();
            h = card_->pages()[0]->sections()[1]->height();
        }
        variant = h > 0 && w / h > 1 ? mobile::ui::view::LayoutModifier::LANDSCAPE : mobile::ui::view::LayoutModifier::PORTRAIT;
    }
    const bool isNew = item() && item()->isNewProject();
    auto cartButton = [&](const mobile::ui::controls::ButtonPtr& button) {
        if (!isNew || !button) return;
        if (button->labelView) button->labelView->setLocalizable(::ui::localization::LocaleParam("addToCart"));
        if (auto master = injector().tryGet<mobile::ui::ImageMaster>(); master && button->imageView)
            if (auto cart = master->getEmbeddedImage("icon_cart")) button->setImage(cart);
    };
    if (kind_.nestedEditor || !supported_) {
        editingScreen_ = inflater->inflate<util::PageEditingScreen>(variant);
        if (!editingScreen_ || !editingScreen_->saveChangesButton)
            throw std::logic_error("The card designer needs the PageEditingScreen layout with saveChangesButton");
        cartButton(editingScreen_->saveChangesButton);
        return editingScreen_;
    }
    designScreen_ = inflater->inflate<CardDesignScreen>(variant);
    if (!designScreen_ || !designScreen_->saveChangesButton || !designScreen_->designContainer || !designScreen_->sectionsMenu)
        throw std::logic_error("The CardDesignScreen layout needs saveChangesButton, sectionsMenu and designContainer");
    if (designScreen_->infoButton) designScreen_->infoButton->setVisible(false);
    cartButton(designScreen_->saveChangesButton);
    buildTabs();
    return designScreen_;
}

void CardDesignController::buildTabs() {
    auto& menu = *designScreen_->sectionsMenu;
    if (kind_.tabs.empty()) {
        menu.setVisible(false);
        return;
    }
    std::optional<mobile::ui::view::LayoutModifier> variant;
    if (::util::system::DeviceScreen::isPhoneSize())
        variant = designScreen_->aspectRatio() == ::ui::view::View::ASPECT_RATIO_LANDSCAPE
                      ? mobile::ui::view::LayoutModifier::LANDSCAPE
                      : mobile::ui::view::LayoutModifier::PORTRAIT;
    for (const auto& type : kind_.tabs) {
        CardSection section{card_, type};
        sections_.push_back(section);
        auto tab = inflater->inflate<CardSectionView>(variant);
        if (!tab) throw std::logic_error("The card designer needs the CardSectionView layout");
        tab->data = ::ui::view::AdapterItem(type);
        tab->assign(section);
        menu.addView(tab);
    }
    menu.init(::ui::view::AdapterItem(kind_.tabs.front()));
}

::ui::view::ViewPtr CardDesignController::createContentView() {
    if (!kind_.nestedEditor || !supported_) return nullptr;
    nested_ = addController<CardEditorController>();
    nested_->init(editingScreen_);
    return nested_->view();
}

void CardDesignController::enableController() {
    if (!supported_) {
        util::leaveUnsupportedProduct(*this, life_.tracker());
        return;
    }
    ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, true);
    fastFrameRate_ = true;
    auto display = nested_ ? nested_->editableContentContainer()
                           : (designScreen_ ? designScreen_->designContainer->container() : nullptr);
    ::ui::view::View* area = nested_ && nested_->pageEditor() ? static_cast<::ui::view::View*>(nested_->pageEditor()->content.get())
                                                              : static_cast<::ui::view::View*>(designScreen_->designContainer.get());
    auto factory = injector().tryGet<project_designer::factories::ComponentFactory>();
    if (!display || !factory) return;
    auto alive = life_.tracker();
    auto start = [this, alive, display, area, factory] {
        if (alive.expired() || container_) return;
        const double width = area->frame().width(), height = area->frame().height();
        const double scale = std::min(width / card_->width(), height / card_->height());
        if (auto resolver = injector().tryGet<mobile::util::AssetResolver>())
            session_ = design::util::DesignSession::start(resolver, *display, card_->width(), card_->height());
        textRendering_.start(injector(), session_);
        card_->rescale(scale);
        // The container fits the card into its view's size: the whole area.
        auto view = std::make_shared<c::display::AbstractSprite>();
        view->setWidth(width);
        view->setHeight(height);
        display->addChild(view);
        container_ = factory->createCardContainer(view);
        container_->setData(card_, c::ResolutionInfo(180, 100, 75));
        drawListener_ = container_->subscribe(project_designer::events::UtilEvent::DRAW_COMPLETE,
                                              [this, alive](platform::Event&) {
                                                  if (!alive.expired()) drawComplete();
                                              });
        containerListeners_.push_back(container_->subscribe(
            project_designer::events::PageEvent::PAGE_ELEMENT_LOAD_ERROR, [this, alive](platform::Event& e) {
                auto* error = dynamic_cast<project_designer::events::PageEvent*>(&e);
                if (alive.expired() || holderErrorShown_ || !error || !error->element()) return;
                if (!std::dynamic_pointer_cast<c::HolderVO>(error->element()->elementData())) return;
                holderErrorShown_ = true;
                if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>())
                    alerts->show("holderLoadError", std::string("information"), std::string());
            }));
        containerListeners_.push_back(container_->subscribe(
            project_designer::events::PageEvent::PAGE_EDIT_REQUESTED, [this, alive](platform::Event& e) {
                auto* request = dynamic_cast<project_designer::events::PageEvent*>(&e);
                if (alive.expired() || !request || !request->page()) return;
                for (const auto& page : container_->pages())
                    if (page.get() == request->page()) return void(editPage(page));
            }));
        auto& save = nested_ ? editingScreen_->saveChangesButton : designScreen_->saveChangesButton;
        if (save && save->clicked())
            connections_.emplace_back(save->clicked()->connect([this, alive](::ui::controls::BaseControl*) {
                if (!alive.expired()) this->save();
            }));
        if (!nested_ && !kind_.tabs.empty())
            connections_.emplace_back(designScreen_->sectionsMenu->selectionChanged().connect(
                [this, alive](mobile::ui::controls::TabMenu*) {
                    if (!alive.expired()) drawSelected();
                }));
        if (!nested_)
            connections_.emplace_back(designScreen_->designContainer->displayRendered().connect(
                [this, alive, area, seen = std::make_pair(static_cast<double>(width), static_cast<double>(height))](::ui::view::View*) mutable {
                    const auto now = std::make_pair(static_cast<double>(area->frame().width()), static_cast<double>(area->frame().height()));
                    if (alive.expired() || !container_ || now == seen) return;
                    seen = now;
                    // The container's view takes the area's new size.
                    if (auto fixed = std::dynamic_pointer_cast<c::display::AbstractSprite>(container_->view())) {
                        fixed->setWidth(now.first);
                        fixed->setHeight(now.second);
                    }
                    container_->updateDisplay();
                }));
        if (nested_ || kind_.tabs.empty()) container_->drawSection(true);
        else drawSelected();
    };
    // The card is scaled to its area, known once the screen was laid out.
    if (area->frame().width() > 0 && area->frame().height() > 0) return start();
    connections_.emplace_back(area->displayRendered().connect([area, start](::ui::view::View*) {
        if (area->frame().width() > 0 && area->frame().height() > 0) start();
    }));
}

void CardDesignController::drawSelected() {
    if (!container_ || !card_) return;
    const auto type = selectedSection();
    if (!type) return;
    const auto draw = sectionDrawOf(card_->singleSide(), foldCountOf(*card_), *type);
    if (!locked_) {
        ::ui::UIEngine::sharedEngine().lockForTransition(this);
        locked_ = true;
    }
    container_->drawSection(draw.firstPage, draw.section);
}

void CardDesignController::selectSection(const std::string& type) {
    if (!designScreen_ || kind_.tabs.empty()) return;
    if (selectedSection() == type) return;
    designScreen_->sectionsMenu->setSelection(::ui::view::AdapterItem(type));
    drawSelected();
}

void CardDesignController::drawComplete() {
    if (locked_) {
        ::ui::UIEngine::sharedEngine().unlockTransition(this);
        locked_ = false;
    }
    drawn_ = true;
    // The side or panel now drawn fills the design area.
    if (!nested_) container_->updateDisplay();
    if (nested_) {
        drawListener_.cancel();
        nested_->enableEditing(container_, std::nullopt);
    }
    if (errorPage_) openErrorPage();
}

void CardDesignController::openErrorPage() {
    auto data = std::exchange(errorPage_, nullptr);
    if (!container_ || !data) return;
    if (auto page = container_->getPageWithData(data)) editPage(page);
}

std::shared_ptr<CardEditorController> CardDesignController::editPage(const project_designer::views::components::PagePtr& page) {
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!page || !alerts || !container_ || nested_ || container_->editPage()) return nullptr;
    auto editor = alerts->showOverlayViewContoller<CardEditorController>(false);
    if (!editor) return nullptr;
    editor->init();
    container_->prepareForEditing(page);
    overlay_ = editor;
    auto alive = life_.tracker();
    editor->alertRemoved().connectOnce([this, alive, keep = editor] {
        if (!alive.expired() && overlay_ == keep) overlay_.reset();
    });
    editor->enableEditing(container_, currentSection());
    return editor;
}

// --- saving and leaving -------------------------------------------------------------

void CardDesignController::storeAndContinue() {
    auto current = item();
    if (!current || !card_) return;
    auto design = std::make_shared<pugi::xml_document>();
    card_->getDataXML(project_designer::utils::XMLNode(*design));
    current->prepareForSaving(design);
    if (auto process = navProcess()) process->continueWithData({});
}

void CardDesignController::save() {
    if (!container_ || !drawn_ || !card_) return;
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (!container_->hasContent()) {
        if (alerts) alerts->show("productHasNoContent", std::string("warning"), std::string("ok"));
        return;
    }
    if (!validation_)
        if (auto factory = injector().tryGet<project_designer::factories::ComponentFactory>())
            validation_ = factory->getProjectValidation(container_.get());
    if (!validation_) return;
    auto alive = life_.tracker();
    validation_->validate([this, alive](bool success, std::shared_ptr<c::PageVO> invalid) {
        if (alive.expired()) return;
        if (success) {
            // A text cut by its box would go to print whole while the customer
            // sees it cut: said before the card goes on.
            auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
            if (!alerts || !hasTextCutByBox(*card_)) return storeAndContinue();
            alerts->ask("textCutByBoxWarning", std::string("warning"),
                        [this, alive](const mobile::ui::dialogues::PromptOptionPtr& option) {
                            if (!alive.expired() && option && option->equals(mobile::ui::dialogues::PromptOption::CONTINUE))
                                storeAndContinue();
                        },
                        {mobile::ui::dialogues::PromptOption::CANCEL, mobile::ui::dialogues::PromptOption::CONTINUE});
            return;
        }
        if (nested_) {
            auto handler = nested_->manager() ? nested_->manager()->holderDragHandler : nullptr;
            if (!handler) return;
            auto selected = handler->selectedHolder();
            auto text = selected ? std::dynamic_pointer_cast<c::SVGTextVO>(selected->vo()) : nullptr;
            if (!text || !text->isEmpty()) handler->clearSelectedHolder();
            return;
        }
        if (card_->singleSide() || !invalid) return;
        const auto [firstPage, section] = placeOf(*card_, invalid.get());
        const auto tab = tabOfPage(kind_.tabs, firstPage, section);
        if (!tab) return;
        errorPage_ = invalid;
        if (selectedSection() == *tab) return openErrorPage();
        designScreen_->sectionsMenu->setSelection(::ui::view::AdapterItem(*tab));
        drawSelected();
    });
}

void CardDesignController::disableController() {
    connections_.clear();
    if (locked_) ::ui::UIEngine::sharedEngine().unlockTransition(this);
    locked_ = false;
    if (fastFrameRate_) ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, false);
    fastFrameRate_ = false;
    textRendering_.finish();
    if (session_) session_->end();
    session_.reset();
}

void CardDesignController::onDispose() {
    life_.expire();
    connections_.clear();
    if (locked_) ::ui::UIEngine::sharedEngine().unlockTransition(this);
    locked_ = false;
    if (overlay_) {
        auto editor = std::exchange(overlay_, nullptr);
        editor->remove();
    }
    drawListener_.cancel();
    containerListeners_.clear();
    NavScreenController::onDispose();
    if (container_) container_->cleanUp();
    container_.reset();
}

void defineCardDesignViews(ClassRegistry& registry) {
    registry
        .define<CardDesignScreen>("CardDesignScreen", &registry.of<mobile::ui::view::NavigableScreen>(), LayoutKind::Plain,
                                  [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                      return std::make_shared<CardDesignScreen>(l, s);
                                  })
        .property("saveChangesButton", childProperty(&CardDesignScreen::saveChangesButton))
        .property("infoButton", childProperty(&CardDesignScreen::infoButton))
        .property("sectionsMenu", childProperty(&CardDesignScreen::sectionsMenu))
        .property("designContainer", childProperty(&CardDesignScreen::designContainer));
    registry
        .define<CardSectionView>("CardSectionView", &registry.of<mobile::ui::controls::Button>(), LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<CardSectionView>(l, s);
                                 })
        .property("graphicContainer", childProperty(&CardSectionView::graphicContainer));
}

}  // namespace mobile::module::product::view::cards
