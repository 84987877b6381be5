/*
 * Shows a product's price breaks as a table, either as a plain view or in a dialogue that is built
 * on first use and then shown again. setPriceBreaks turns the breaks into rows, loadView attaches
 * them to the list through the adapter, and each row view writes its texts into its labels. Rows
 * may be set before the view exists: they wait in rows_ until loadView picks them up.
 */
#include "mobile/module/product/prices/PricesTableController.h"

#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product {

using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

void PriceBreakView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    priceBreak = item.as<ProductPriceBreakAdapter>();
    auto texts = ::ui::view::TextView::localeResolver();
    // Without a price break or a locale resolver the labels keep whatever they showed before.
    if (!priceBreak || !texts) return;
    const util::GeneralSettingResolver fallback;
    // A row that was given no settings resolver formats its texts with a default-constructed one.
    const PriceRowText text = priceRowText(*priceBreak, generalSettingResolver ? *generalSettingResolver : fallback, *texts);
    if (quantityLabel) quantityLabel->setText(text.quantity);
    if (costLabel) {
        costLabel->setText(text.cost);
        // The state is written in both cases, so a view updated from a discounted break to an
        // ordinary one loses its mark; the sale label below is hidden again for the same reason.
        costLabel->setState(text.discounted ? "discounted" : "");
    }
    if (saleLabel) {
        saleLabel->setText(text.sale);
        saleLabel->setVisible(text.discounted);
    }
}

PricesTableController::PricesTableController(platform::Injector& injector)
    : ViewController(injector), adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

void PricesTableController::setPriceBreaks(const std::vector<model::domain::ProductPriceBreakPtr>* priceBreaks) {
    // The lists are compared by address, not by content. set_ tells a first call with null from a
    // repeated one, so that even null produces an empty row list once.
    if (set_ && priceBreaks == shown_) return;
    set_ = true;
    shown_ = priceBreaks;
    auto rows = std::make_shared<mobile::ui::view::ItemList>();
    if (priceBreaks)
        for (const auto& row : ProductPriceBreakAdapter::rowsOf(*priceBreaks))
            rows->emplace_back(std::make_shared<ProductPriceBreakAdapter>(row));
    rows_ = rows;
    ++rebuilds_;
    // Before the view exists the adapter has no configuration yet; loadView sets that first and
    // then these rows.
    if (hasView()) adapter_->setItems(rows_);
}

void PricesTableController::showDialogue(const model::transient::ProductPriceBreaksLksPtr& productLks) {
    // The rows are replaced before the dialogue is shown, so a reused dialogue opens with this
    // product's prices. No product, or one without breaks, gives an empty table.
    setPriceBreaks(productLks && productLks->getPriceBreaks() ? &*productLks->getPriceBreaks() : nullptr);
    if (!dialogue_) {
        // loadView reads this flag to choose the dialogue layout, so it has to be set before the
        // view is asked for.
        dialogueMode_ = true;
        auto table = std::dynamic_pointer_cast<PricesTable>(view());
        dialogue_ = mobile::ui::dialogues::AlertBuilder(*inflater)
                        .setView(table)
                        .setCancelable(true)
                        .create(std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>(false));
        // Connected once, together with the dialogue, since the button belongs to the table that
        // is reused on each showing.
        if (table && table->closeButton && table->closeButton->clicked())
            close_ = table->closeButton->clicked()->connect([this](::ui::controls::BaseControl*) {
                if (dialogue_) dialogue_->dismiss();
            });
    }
    // The title is set on every call, outside the block above, because its text takes the current
    // product as a parameter.
    auto table = std::dynamic_pointer_cast<PricesTable>(view());
    if (table && table->titleView) {
        ::ui::localization::LocaleParams params;
        if (productLks) params.emplace_back(productLks);
        table->titleView->setLocale("priceTableOverlayTitle", params);
    }
    dialogue_->show();
}

::ui::view::ViewPtr PricesTableController::loadView() {
    // The layout is chosen when the view is loaded: the dialogue variant if showDialogue asked for
    // it, the plain one otherwise.
    auto table = dialogueMode_ ? inflater->inflate<PricesTable>(mobile::ui::view::LayoutModifier::DIALOGUE)
                               : inflater->inflate<PricesTable>();
    if (!table) throw std::logic_error("The price table's layout PricesTable cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<PriceBreakView>()));
    adapter_->setItems(rows_);
    if (table->priceBreaksList) table->priceBreaksList->setAdapter(adapter_);
    return table;
}

void PricesTableController::onDispose() {
    // The button's handler uses this controller and its dialogue, so it is disconnected before
    // either goes away.
    close_.disconnect();
    adapter_->dispose();
    if (dialogue_) dialogue_->dispose();
}

// Registers the row and table classes that loadView looks up, so it has to run on the shared
// registry first. Each property ties a name to a child field; the code above checks those fields
// for null before using them, so a layout may leave out a label, the title or the close button.
void definePriceViews(ClassRegistry& registry) {
    registry
        .define<PriceBreakView>("PriceBreakView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                    return std::make_shared<PriceBreakView>(l, s);
                                })
        .property("quantityLabel", mobile::ui::view::childProperty(&PriceBreakView::quantityLabel))
        .property("costLabel", mobile::ui::view::childProperty(&PriceBreakView::costLabel))
        .property("saleLabel", mobile::ui::view::childProperty(&PriceBreakView::saleLabel));
    registry
        .define<PricesTable>("PricesTable", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                             mobile::ui::view::linearViewFactory<PricesTable>())
        .property("priceBreaksList", mobile::ui::view::childProperty(&PricesTable::priceBreaksList))
        .property("titleView", mobile::ui::view::childProperty(&PricesTable::titleView))
        .property("closeButton", mobile::ui::view::childProperty(&PricesTable::closeButton));
}

}  // namespace mobile::module::product
