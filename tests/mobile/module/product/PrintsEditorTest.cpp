/*
 * Checks the count and price text of a print size, the rules for cropping and fitting, and then
 * the whole prints editor on three devices. The fixture fills the stock with three sizes, their
 * price breaks and their paper types. A test makes an item the cart's current one, opens the
 * editor by its screen name, works on either, and reads back the labels, the item and the recorded
 * alerts. Item and editor share the same prints, so the order counts: what the editor decides on
 * opening, such as the save label, must be set on the item before.
 */
#include <gtest/gtest.h>

#include "common/util/io/FileUtil.h"
#include "mobile/model/PricedCatalogue.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/product/prints/PrintsSelectionController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/core/FrameLoop.h"
#include "ui/view/AdapterView.h"
#include "support/TurnUntil.h"

namespace mobile::module::product {
namespace {

using model::transient::CartItemDigitalPrint;
using model::transient::ProductPriceBreaksLks;
using test::CatalogueScreens;
using test::ScreenFlow;

// --- the size row's count and price ------------------------------------------------

TEST(PrintSizeRow, ThePriceFollowsTheItemsCountOfTheSize) {
    auto size = cart_test::product(11, {{1, 0.5}, {50, 0.3}}, "D");
    const util::GeneralSettingResolver dollars;
    struct Row {
        int32_t count;
        const char* price;
    };
    // The rows stand on both sides of the break at 50. A count of 0 lies below the first break and
    // still shows that break's price, and 120 stays at the last one.
    for (const Row& r : {Row{49, "$0.50"}, Row{50, "$0.30"}, Row{0, "$0.50"}, Row{120, "$0.30"}}) {
        const auto text = sizeRowText(*size, r.count, dollars, "#ff0000");
        EXPECT_EQ(text.count, r.count);
        EXPECT_EQ(text.price, r.price) << r.count;
        EXPECT_FALSE(text.discounted);
    }
}

TEST(PrintSizeRow, APromotionPriceShowsInTheDiscountColour) {
    auto size = cart_test::product(11, {{1, 0.5}}, "D");
    (*size->getPriceBreaks())[0]->setSalePrice(0.4);
    // The price comes back as markup with the given colour inside it, so whatever shows it has to
    // read markup. Without a promotion it is plain text, as in the test above.
    const auto text = sizeRowText(*size, 3, util::GeneralSettingResolver(), "#ff0000");
    EXPECT_TRUE(text.discounted);
    EXPECT_EQ(text.price, "<font color='#ff0000'>$0.40</font>");
}

// --- the print view's rules ----------------------------------------------------------

TEST(DigitalPrintRules, TheCropMessageFollowsTheHolderState) {
    struct Row {
        bool fitted, cropped;
        const char *icon, *label, *state, *message;
        bool hasCropIcon, toggle, rotateOff;
    };
    // The toggle offers the opposite of the present state: a fitted photo can be filled, a cropped
    // one can be fitted. A photo that is neither gets the fitted one's message, but its toggle may
    // not be enabled. Rotating is off only for the fitted photo.
    for (const Row& r : {Row{true, false, "fillIcon", "editPictureFill", "nocrop", "pictureAutoFitInfo", false, true, true},
                         Row{false, true, "shrinkToFitIcon", "editPictureFit", "", "pictureCroppedInfo", true, true, false},
                         Row{false, false, "shrinkToFitIcon", "editPictureFit", "nocrop", "pictureAutoFitInfo", false, false,
                             false}}) {
        const auto m = cropMessageFor(r.fitted, r.cropped);
        EXPECT_EQ(m.toggleIcon, r.icon);
        EXPECT_EQ(m.toggleLabel, r.label);
        EXPECT_EQ(m.panelState, r.state);
        EXPECT_EQ(m.message, r.message);
        EXPECT_EQ(m.cropIcon.has_value(), r.hasCropIcon);
        // The expectation above does not stop the test, so the icon is read only if there is one.
        if (m.cropIcon) {
            EXPECT_EQ(*m.cropIcon, "lowResRed");
        }
        EXPECT_EQ(m.toggleMayEnable, r.toggle) << r.fitted << r.cropped;
        EXPECT_EQ(m.rotateDisabled, r.rotateOff);
    }
}

TEST(DigitalPrintRules, FitAppliesAutoFitOnlyBeyondOnePercentAfterTurningThePhoto) {
    struct Row {
        double print, photo;
        bool autoFit;
    };
    // Both numbers are width to height ratios. A photo of 2/3 turned on its side is 1.5 and
    // matches the print; 1.505 is about 0.3 percent off and passes, 1.52 is about 1.3 percent off
    // and needs the fit.
    for (const Row& r : {Row{1.5, 1.5, false}, Row{1.5, 1.0, true}, Row{1.5, 2.0 / 3.0, false}, Row{1.5, 1.505, false},
                         Row{1.5, 1.52, true}, Row{2.0 / 3.0, 1.5, false}, Row{1.0, 1.0, false}})
        EXPECT_EQ(fitNeedsAutoFit(r.print, r.photo), r.autoFit) << r.print << " " << r.photo;
}

// --- the editor in the composition ---------------------------------------------------------

// Gives each photo a file: URL selection of its own size.
class FileTranslator : public cart_test::FakeTranslator {
public:
    // The graphic takes the photo's own width and height, so the sizes given to newItem() reach
    // the selection.
    std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const model::domain::AlbumImage& image) const override {
        auto file = std::make_shared<project_designer::views::containers::GraphicFileVO>(image.id, "photo" + std::to_string(image.id));
        file->setGraphicWidth(image.width);
        file->setGraphicHeight(image.height);
        return std::make_shared<project_designer::views::containers::SelectionVO>(file);
    }
};

class PrintsEditorTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    // The alerts are mapped before a test opens the editor, so that its questions end up in the
    // recorder and can be answered from there.
    void SetUp() override {
        CatalogueScreens::SetUp();
        composeFor(GetParam());
        injector->mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        // Three sizes of "D" (10x15 at 1 then 0.30 from 50, 13x18 with three
        // papers, 20x30 with one), listed by sequence number: 20x30 first.
        using namespace priced;
        auto products = priced::products({11, 12, 13}, "D");
        // Title, width, height and sequence number, in the order of the tie below. The entries go
        // to the ids 11, 12 and 13, so the sequence 2, 3, 1 lists them as 13, 11, 12.
        const std::array<std::tuple<const char*, double, double, int>, 3> facts{
            {{"Print 10x15", 152, 102, 2}, {"Print 13x18", 178, 127, 3}, {"Print 20x30", 305, 203, 1}}};
        for (std::size_t i = 0; i < 3; ++i) {
            auto& p = *(*products)[i];
            std::tie(p.title, p.width, p.height, p.sequenceNumber) = facts[i];
        }
        stock->updateProducts(products, "D");
        // The arguments are price, quantity and product id. Only product 11 has a second break,
        // which the tests of the fiftieth print and of the price table rely on.
        stock->updatePriceBreaks(listOf<domain::ProductPriceBreak>({std::make_shared<domain::ProductPriceBreak>(0.5, 1, 11),
                                                                    std::make_shared<domain::ProductPriceBreak>(0.3, 50, 11),
                                                                    std::make_shared<domain::ProductPriceBreak>(0.9, 1, 12),
                                                                    std::make_shared<domain::ProductPriceBreak>(3.0, 1, 13)}),
                                 "D");
        std::vector<domain::PaperTypePtr> papers;
        const std::array<std::pair<int32_t, const char*>, 3> names{{{7, "Gloss"}, {8, "Matt"}, {9, "Silk"}}};
        for (const auto& [id, name] : names) {
            // These three belong to size 12 and make the editor ask. Size 13 gets a single paper
            // below, and 11 gets none.
            papers.push_back(paperType(id, {12}));
            papers.back()->description1 = name;
            papers.back()->chargeBy = "PRINT";
        }
        papers.push_back(paperType(10, {13}));
        papers.back()->description1 = "Lustre";
        papers.back()->chargeBy = "PRINT";
        stock->setProductPaperTypes(listOf(std::move(papers)));
        // Read after products, breaks and papers are in the stock; the tests compare and pass on
        // these very entries.
        catalogue = stock->getProductsPriceBreaksLksForMaincat("D");
        // A fatal failure here keeps the test body from running, and size() would otherwise
        // dereference a null catalogue.
        ASSERT_TRUE(catalogue && catalogue->size() == 3);
    }
    // Returns the catalogue's own entry, so comparing it with the editor's selected size compares
    // pointers. An unknown id gives null.
    model::transient::ProductPriceBreaksLksPtr size(int32_t id) const {
        for (const auto& entry : *catalogue)
            if (entry->getRemoteId() == id) return entry;
        return nullptr;
    }
    // A device photo whose copies (a small one and the full size) are one local picture file.
    std::shared_ptr<model::domain::AlbumImage> devicePhoto(int32_t id, int32_t width, int32_t height) {
        // The id picks the colour by its remainder: photo 1 takes the second, photo 4 the first.
        static const uint32_t colours[] = {0xFF5D8AA8, 0xFFE4A672, 0xFF7BB661, 0xFFB784A7};
        // The file is 600 x 400 whatever size the photo claims, so a photo of 3000 x 2000 needs no
        // large picture on disk.
        const auto file = picture("photo" + std::to_string(id), colours[id % 4], 600, 400).string();
        auto photo = cart_test::photo(id);
        photo->width = width;
        photo->height = height;
        for (const auto& variant : photo->getSizes()) variant->setLocalUrl(file);
        return photo;
    }
    // A new print item of `photos` photos at 10x15, `quantity` each.
    std::shared_ptr<CartItemDigitalPrint> newItem(int photos, int32_t quantity = 1, int32_t width = 3000, int32_t height = 2000) {
        auto item = std::make_shared<CartItemDigitalPrint>(std::make_shared<FileTranslator>(), "p", "5.7.0", 1000.0);
        item->addProduct(size(11));
        // Photo ids start at 1.
        for (int i = 0; i < photos; ++i) {
            item->projectImages.add(devicePhoto(i + 1, width, height));
        }
        // Counts for prints that do not exist yet: they are made when the editor opens or
        // populate() is called. Three photos at 2 each then give 6 prints.
        item->setInitialQuantity(quantity);
        cart->setCurrentCartItem(item);
        return item;
    }
    // Opens by name, so a class mapped to the same name beforehand takes the editor's place.
    std::shared_ptr<PrintsSelectionControllerImpl> openEditor() {
        return open<PrintsSelectionControllerImpl>("PrintsSelectionController");
    }
    // The index follows the listed order: 0 is 20x30, 1 is 10x15, 2 is 13x18. The row is made
    // without a view to reuse, and is null while the adapter has no list.
    std::shared_ptr<PrintSizeView> sizeRow(PrintsSelectionControllerImpl& editor, std::size_t index) {
        auto* list = editor.printSizesAdapter()->view();
        return list ? std::dynamic_pointer_cast<PrintSizeView>(editor.printSizesAdapter()->getView(static_cast<int>(index), nullptr, *list))
                    : nullptr;
    }
    // Walks down the view tree and stops at a print view, without looking for further ones inside
    // it.
    static void printViewsUnder(const ::ui::view::ViewPtr& view, std::vector<std::shared_ptr<DigitalPrintView>>& found) {
        if (auto row = std::dynamic_pointer_cast<DigitalPrintView>(view)) return found.push_back(row);
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) printViewsUnder(container->getViewAt(i), found);
    }
    // The shown print views, once each has drawn its photo (files are read
    // on a worker whose results the loop takes in; the bound turns a hang
    // into a failure).
    std::vector<std::shared_ptr<DigitalPrintView>> drawPrints(PrintsSelectionControllerImpl& editor) {
        std::vector<std::shared_ptr<DigitalPrintView>> rows;
        // Collects the views again at each call, so that rows replaced in the meantime are not
        // waited for. An empty result counts as not drawn, because all_of is true for no elements.
        // A failed photo counts as finished, or the wait would run to its bound.
        auto drawn = [&] {
            rows.clear();
            printViewsUnder(editor.printsSelection(), rows);
            return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const auto& r) {
                return r->loadingFailed() || (r->editButton && !r->editButton->disabled());
            });
        };
        // Each step takes in what the loop has ready, and draws a frame only when no file
        // operation is pending.
        test_support::stepUntil(drawn, [&] {
            platform::FrameLoop::main().turn(false);
            if (common::util::io::FileUtil::pendingOperations() == 0) frames(1);
        });
        // This call also fills the rows once more, so those returned are the views of this moment.
        // It cannot be an ASSERT, which needs a function returning void.
        EXPECT_TRUE(drawn()) << "the prints were not drawn";
        loadPictures();
        return rows;
    }
    static bool phone() { return GetParam().phone; }
    // The result can be null, so the tests assert it before they read the label.
    mobile::ui::controls::ButtonPtr saveButton(PrintsSelectionControllerImpl& editor) {
        return phone() ? editor.printsSelection()->saveChangesButton : editor.editingScreen()->saveChangesButton;
    }

    model::Stock::Catalogue catalogue;
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
};

TEST_P(PrintsEditorTest, ANewItemGetsOnePrintPerPhotoAtTheFirstSizeAndTheSizesInSequenceOrder) {
    auto item = newItem(3, 2);
    auto editor = openEditor();
    ASSERT_TRUE(editor && editor->printsSelection());
    const auto& sizes = *editor->printSizesAdapter()->items();
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0].as<ProductPriceBreaksLks>()->getRemoteId(), 13);
    EXPECT_EQ(sizes[1].as<ProductPriceBreaksLks>()->getRemoteId(), 11);
    // The selection is the item's own 10x15, although 20x30 stands first in the list.
    EXPECT_EQ(editor->selectedSize(), size(11));
    EXPECT_EQ(item->viewablePrints().size(), 3u);
    // Three photos at 2 prints each. Six is below the break at 50, hence $0.50 each here and $3.00
    // in total further down.
    EXPECT_EQ(item->getQuantityByProduct(11), 6);
    auto row = sizeRow(*editor, 1);
    ASSERT_TRUE(row && row->countPriceLabel);
    EXPECT_EQ(row->countPriceLabel->text(), "6 prints - $0.50 each");
    auto unused = sizeRow(*editor, 0);
    EXPECT_EQ(unused->countPriceLabel->text(), "0 prints - $3.00 each");
    // Phones save from the content's footer, tablets from the header beside the total.
    ASSERT_TRUE(saveButton(*editor));
    EXPECT_EQ(saveButton(*editor)->label().value_or(""), "Add to cart");
    // The header has a save button exactly when the device is not a phone; the price view follows
    // the same split.
    EXPECT_EQ(phone(), editor->editingScreen()->saveChangesButton == nullptr);
    EXPECT_EQ(phone(), editor->printsSelection()->priceView == nullptr);
    if (!phone()) {
        EXPECT_EQ(editor->printsSelection()->priceView->text(), "$3.00");
    }
    EXPECT_TRUE(editor->cropInfo()) << "a new item tells its prints are cropped";
    drawPrints(*editor);
    writeCatalogueReview("prints-editor");
}

TEST_P(PrintsEditorTest, TheFiftiethPrintOfASizeTakesTheNextBreak) {
    auto item = newItem(1, 49);
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    auto row = sizeRow(*editor, 1);
    EXPECT_EQ(row->countPriceLabel->text(), "49 prints - $0.50 each");
    // The row fetched before is read again without being rebuilt, so its label has to follow the
    // item by itself.
    item->viewablePrints()[0]->setCurrentQuantity(50);
    EXPECT_EQ(row->countPriceLabel->text(), "50 prints - $0.30 each");
    if (!phone()) {
        // The lower price applies to the whole count, 50 x 0.30. If only the fiftieth print were
        // cheaper, the total would be $24.80.
        EXPECT_EQ(editor->printsSelection()->priceView->text(), "$15.00");
    }
}

TEST_P(PrintsEditorTest, ASizeWithOnePaperTypeTakesItSilentlyAndOneWithThreeAsksAtOnceWithoutBack) {
    auto item = newItem(2);
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    // Size 13 has only "Lustre", so it is taken and no paper screen opens.
    editor->selectSize(size(13));
    settle();
    ASSERT_TRUE(item->getPaperTypeSelected(13));
    EXPECT_EQ(item->getPaperTypeSelected(13)->description1, "Lustre");
    EXPECT_EQ(editor->printsSelection()->paperTypeLabel->text(), "Lustre");
    EXPECT_FALSE(editor->printsSelection()->changePaperButton->visible()) << "one paper type: nothing to change";
    EXPECT_EQ(item->viewablePrints()[0]->getQuantityByProduct(13), 0) << "a size never used counts 0";
    // Size 12 has three papers and none chosen yet, so the paper screen comes up at once.
    editor->selectSize(size(12));
    settle();
    EXPECT_EQ(topName(), "PaperTypeSelectionController");
    ASSERT_TRUE(frame());
    // The frame may have no back button at all; where it has one, it must be hidden, so that the
    // customer leaves by choosing a paper.
    if (frame()->backButton) {
        EXPECT_FALSE(frame()->backButton->visible());
    }
    writeCatalogueReview("prints-editor-paper");
    // A fatal failure inside a helper ends only the helper; the wrapper ends the test as well if
    // the paper cannot be pressed.
    ASSERT_NO_FATAL_FAILURE(press(frame(), "Matt"));
    EXPECT_EQ(topName(), "PrintsSelectionController");
    ASSERT_TRUE(item->getPaperTypeSelected(12));
    EXPECT_EQ(item->getPaperTypeSelected(12)->description1, "Matt");
    EXPECT_EQ(editor->printsSelection()->paperTypeLabel->text(), "Matt");
    // Choosing a paper is a change to the item, even though no quantity was touched.
    EXPECT_TRUE(item->isChanged());
}

TEST_P(PrintsEditorTest, WithoutPrintsNothingIsSavedAndAPrintContinuesTheFlow) {
    auto item = newItem(2);
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    for (const auto& print : item->viewablePrints()) print->setCurrentQuantity(0);
    editor->addToCart();
    ASSERT_FALSE(alerts->shown.empty());
    // An alert is recorded as title, message and buttons, joined by bars and written as text keys.
    EXPECT_EQ(alerts->shown.back(), "warning|pleaseSelectPrints|ok");
    EXPECT_TRUE(ScreenFlow::continued.empty());
    // One print with a quantity is enough; the other stays at 0.
    item->viewablePrints()[1]->setCurrentQuantity(3);
    // The crop information lies over the bottom until the customer closes it.
    ASSERT_TRUE(editor->cropInfo());
    tap(editor->cropInfo()->closeButton);
    EXPECT_FALSE(editor->cropInfo());
    // Taps the button instead of calling addToCart(), so its connection to the editor is tested
    // too.
    tap(saveButton(*editor));
    settle();
    EXPECT_EQ(ScreenFlow::continued.size(), 1u) << alerts->shown.back();
}

TEST_P(PrintsEditorTest, BlurredPhotosAskFirstAndOnlyAcceptSaves) {
    // A tenth of the usual 3000 x 2000 on the same 10x15 print, which is too few pixels.
    auto item = newItem(1, 1, 300, 200);
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    loadPictures();
    editor->addToCart();
    ASSERT_FALSE(alerts->shown.empty());
    EXPECT_EQ(alerts->shown.back(), "warning|lowResWarning|genericDecline|genericAccept");
    alerts->answer("genericDecline");
    EXPECT_TRUE(ScreenFlow::continued.empty());
    // Declining is not remembered: saving again asks again, and only this second question is
    // accepted.
    editor->addToCart();
    alerts->answer("genericAccept");
    EXPECT_EQ(ScreenFlow::continued.size(), 1u);
}

TEST_P(PrintsEditorTest, TheTabletsPriceButtonShowsTheSizesPriceTable) {
    if (phone()) GTEST_SKIP() << "only tablets have the price button";
    newItem(2);
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    auto row = sizeRow(*editor, 1);
    ASSERT_TRUE(row && row->priceButton);
    EXPECT_EQ(row->priceButton->label().value_or(""), "$");
    // The row carries its own catalogue entry. This is 10x15 with breaks at 1 and 50, so the table
    // gets two rows.
    editor->showPriceTable(row->productLks);
    settle();
    ASSERT_TRUE(editor->pricesTable() && editor->pricesTable()->dialogue());
    EXPECT_TRUE(editor->pricesTable()->dialogue()->isShowing());
    EXPECT_EQ(editor->pricesTable()->rows()->size(), 2u);
    auto table = std::dynamic_pointer_cast<PricesTable>(editor->pricesTable()->view());
    ASSERT_TRUE(table && table->titleView && table->closeButton);
    EXPECT_EQ(table->titleView->text(), "Prices for Print 10x15");
    writeCatalogueReview("price-table");
    tap(table->closeButton);
    settle();
    // Closing hides the dialogue but keeps it, so it can still be asked whether it shows.
    EXPECT_FALSE(editor->pricesTable()->dialogue()->isShowing());
    editor->showPriceTable(size(12));
    settle();
    EXPECT_EQ(editor->pricesTable()->rows()->size(), 1u) << "the same dialogue with the other size's rows";
    EXPECT_TRUE(editor->pricesTable()->dialogue()->isShowing());
}

TEST_P(PrintsEditorTest, AnItemFromTheCartKeepsItsPrintsAndSavesChangesWithoutTheCropInformation) {
    auto item = newItem(2);
    std::vector<model::transient::ProductPriceBreaksLksPtr> sizes(catalogue->begin(), catalogue->end());
    // Makes the prints before the editor opens, as for a restored item: one per photo, at quantity
    // 1.
    item->populate(sizes, size(11));
    item->viewablePrints()[0]->setCurrentQuantity(4);
    // The saved cart item marks this as an item from the cart. It is set before opening, because
    // the label and the crop information depend on it.
    item->savedCartItem = std::make_shared<model::domain::SavedCartItem>();
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    // 4 and 1 prints. Had the editor made new ones, the count would be 2.
    EXPECT_EQ(item->getQuantityByProduct(11), 5) << "the prints it was restored with";
    ASSERT_TRUE(saveButton(*editor));
    EXPECT_EQ(saveButton(*editor)->label().value_or(""), "Save changes");
    EXPECT_FALSE(editor->cropInfo());
}

TEST_P(PrintsEditorTest, AnItemWhoseSizeTheStockLacksIsRefusedAndTheFlowGoesBack) {
    // Built by hand, since newItem() takes its size from the stock, and product 99 is not there.
    auto item = std::make_shared<CartItemDigitalPrint>(std::make_shared<FileTranslator>(), "p", "5.7.0", 1000.0);
    item->addProduct(cart_test::product(99, {{1, 0.5}}, "D"));
    item->projectImages.add(devicePhoto(1, 3000, 2000));
    cart->setCurrentCartItem(item);
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    ASSERT_FALSE(alerts->shown.empty());
    EXPECT_EQ(alerts->shown.back(), "errorLoadingProduct|productNotSupported|ok");
    EXPECT_TRUE(item->viewablePrints().empty()) << "nothing is read of a missing size";
    ASSERT_TRUE(alerts->close);
    // The flow goes back only when the alert is closed, so the test closes it as the customer
    // would.
    alerts->close();
    EXPECT_EQ(ScreenFlow::backs, 1);
}

// The retailer edition's editor: the base's hooks first, then "genericContinue"
// on both save buttons of a new item and the cart icon on the header's.
class RetailerPrintsEditor : public PrintsSelectionControllerImpl {
public:
    BRISOLA_NAV_CLASS(RetailerPrintsEditor, PrintsSelectionControllerImpl)
    using PrintsSelectionControllerImpl::PrintsSelectionControllerImpl;
    // Opens the request to leave, and below it the item, to the test; in the base they are not
    // public.
    bool askToLeave() { return onNavBackRequested(); }
    std::shared_ptr<model::transient::CartItemDigitalPrint> item() const { return _cartItem; }

protected:
    // The base call has to come first, as it makes the frame and its button. The button is missing
    // on phones, and an item from the cart keeps the label it has.
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override {
        auto frame = PrintsSelectionControllerImpl::createNavScreen();
        auto editing = std::dynamic_pointer_cast<ProductEditingScreen>(frame);
        auto current = cart ? cart->currentCartItem() : nullptr;
        if (editing && editing->saveChangesButton && current && current->isNewProject())
            editing->saveChangesButton->setLabel("genericContinue");
        return frame;
    }
    ::ui::view::ViewPtr createContentView() override {
        // The base call builds the content, so _printsSelection is read only after it. Tablets
        // have no button here; theirs is in the header.
        auto content = PrintsSelectionControllerImpl::createContentView();
        if (_cartItem && _cartItem->isNewProject() && _printsSelection->saveChangesButton)
            _printsSelection->saveChangesButton->setLabel("genericContinue");
        return content;
    }
};

TEST_P(PrintsEditorTest, ARetailerEditionRelabelsSaveAndLeavingUndoesThePaperChoicesOfTheVisit) {
    // Has to come before the editor is opened, because the name is looked up then.
    navigation::mapScreen<RetailerPrintsEditor>(*injector, "PrintsSelectionController");
    auto item = newItem(1);
    auto editor = open<RetailerPrintsEditor>("PrintsSelectionController");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->item(), item) << "the item is the editor's when its content is built";
    ASSERT_TRUE(saveButton(*editor));
    EXPECT_EQ(saveButton(*editor)->label().value_or(""), "Continue");
    editor->selectSize(size(12));
    settle();
    ASSERT_EQ(topName(), "PaperTypeSelectionController");
    ASSERT_NO_FATAL_FAILURE(press(frame(), "Silk"));
    ASSERT_TRUE(item->getPaperTypeSelected(12));
    // True lets the customer leave, although a paper was chosen during this visit.
    EXPECT_TRUE(editor->askToLeave());
    // The flow discarded the changes and leaves: the editor is disabled.
    open<navigation::NavViewController>("PaperTypeSelectionController");
    // Showing another screen disabled the editor, and this puts back the paper choices from before
    // the visit. "Silk" was the first choice for size 12, so nothing remains.
    EXPECT_FALSE(item->getPaperTypeSelected(12)) << "none was chosen before the paper-type screen";
}

// The desktop window of 960 x 540 at the 96 dpi a desktop display reports: a tablet of few pixels.
constexpr ui::test::Device WINDOW{"window", 11.5, false, 96, 540, 960};

// Runs each test of the suite once per device. The device's name ends the test's name, so the
// names must differ and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, PrintsEditorTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET, WINDOW),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
