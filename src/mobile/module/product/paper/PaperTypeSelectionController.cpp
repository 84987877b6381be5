/*
 * Lists the paper types of one product and hands the tapped one to the navigation process. The
 * product has to be set before the content view is built, because the rows are made from it there.
 * Each row view keeps the entry it was last updated with, and the tap handler reads the choice
 * from that row. Taps are connected when the controller is enabled and dropped when it is disabled
 * or disposed.
 */
#include "mobile/module/product/paper/PaperTypeSelectionController.h"

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product {

using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using model::transient::PaperTypePriceBreakLks;

// The entry is kept as well as drawn, so that a tap on this row can pass on the typed object.
void PaperTypeView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    paperType = item.as<PaperTypePriceBreakLks>();
    showEntry(paperType);
}

PaperTypeSelectionController::PaperTypeSelectionController(platform::Injector& injector)
    : NavScreenController(injector), adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

// The back setting is applied only while the frame is being built; disabling back navigation
// afterwards does not hide the button.
std::shared_ptr<mobile::ui::view::NavigableScreen> PaperTypeSelectionController::createNavScreen() {
    auto frame = NavScreenController::createNavScreen();
    // A hidden back button also silences the back key.
    if (backDisabled_ && frame && frame->backButton) frame->backButton->setVisible(false);
    return frame;
}

::ui::view::ViewPtr PaperTypeSelectionController::createContentView() {
    auto content = inflater->inflate<PaperTypeSelection>();
    if (!content) throw std::logic_error("The paper-type screen's layout PaperTypeSelection cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<PaperTypeView>()));
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    // No product, or one without paper types, gives an empty list instead of an error.
    if (productLks_ && productLks_->paperType)
        for (const auto& paper : *productLks_->paperType) items->emplace_back(paper);
    adapter_->setItems(items);
    if (content->paperTypesList) content->paperTypesList->setAdapter(adapter_);
    return content;
}

void PaperTypeSelectionController::enableController() {
    clicks_ = adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        auto* view = dynamic_cast<PaperTypeView*>(row);
        // The cast gives null for a row of another view class, and a row whose item was no paper
        // type holds no entry; such taps do nothing.
        if (!view || !view->paperType) return;
        if (auto process = navProcess()) process->continueWithData(view->paperType);
    });
}

void PaperTypeSelectionController::disableController() { clicks_.disconnect(); }

// Taps are cut off before the adapter that emits them is disposed, whether or not the controller
// was disabled first.
void PaperTypeSelectionController::onDispose() {
    clicks_.disconnect();
    adapter_->dispose();
    NavScreenController::onDispose();
}

// Supplies the classes that createContentView inflates and gives to the list, so it has to run on
// the shared registry before the screen is built.
void definePaperTypeViews(ClassRegistry& registry) {
    registry.define<PaperTypeView>("PaperTypeView", &registry.of<BaseProductView>(), LayoutKind::Plain,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       return std::make_shared<PaperTypeView>(l, s);
                                   });
    registry
        .define<PaperTypeSelection>("PaperTypeSelection", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                    mobile::ui::view::linearViewFactory<PaperTypeSelection>())
        .property("paperTypesList", mobile::ui::view::childProperty(&PaperTypeSelection::paperTypesList));
}

}  // namespace mobile::module::product
