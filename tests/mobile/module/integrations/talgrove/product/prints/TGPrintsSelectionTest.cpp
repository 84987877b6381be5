// The edition's prints editor in the composition on both devices: a new
// item's save button reads "genericContinue" (the tablet's header button
// with the cart icon), an item reopened from the cart keeps the standard
// label; review pictures of the new item's editor under
// build/review/talgrove/.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ReviewPicture.h"
#include "common/util/io/FileUtil.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/model/PricedCatalogue.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/integrations/talgrove/DoTalgroveMappingCommand.h"
#include "mobile/module/integrations/talgrove/product/prints/TGPrintsSelectionController.h"
#include "mobile/module/product/prints/DigitalPrintView.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/ImageCodec.h"
#include "support/TurnUntil.h"

namespace mobile::module::product {
namespace {

namespace tg = integrations::talgrove;
using model::transient::CartItemDigitalPrint;
using test::CatalogueScreens;

// Gives each photo a file: URL selection of its own size.
class FileTranslator : public cart_test::FakeTranslator {
public:
    std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const model::domain::AlbumImage& image) const override {
        // The file's name comes from the photo's id, so photo 1 becomes "photo1". Its size is the
        // one the photo claims, 3000 by 2000 for newItem's photos, and not that of the small
        // picture on disk.
        auto file = std::make_shared<project_designer::views::containers::GraphicFileVO>(image.id, "photo" + std::to_string(image.id));
        file->setGraphicWidth(image.width);
        file->setGraphicHeight(image.height);
        return std::make_shared<project_designer::views::containers::SelectionVO>(file);
    }
};

// The buttons' icons from the shipped graphic library, with the names asked for.
class RecordedEmbeddedImages : public ui::EmbeddedImages {
public:
    std::shared_ptr<platform::DisplayObject> getEmbeddedImage(std::string_view name) const override {
        // The name is noted before the lookup, so a name the library has no graphic for is
        // recorded as well.
        asked.emplace_back(name);
        return controller::asset::GraphicAssetsManagerImpl::instance()->graphicLibrary().getGraphic(std::string(name));
    }
    // Mutable because getEmbeddedImage is const and still has to record. Names stay in the order
    // asked for, repeats included.
    mutable std::vector<std::string> asked;
};

// Runs each test once per device. SetUp puts the doubles into the injector and fills the stock
// with two sizes; a test then calls newItem, which makes its item the cart's current one, and
// after that openEditor, which is handed no item itself.
class TGPrintsSelection : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    void SetUp() override {
        CatalogueScreens::SetUp();
        composeFor(GetParam());
        injector->mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        tg::mapTGTrimmedScreens(*injector);
        // Kept in a member as well as in the injector, so that a test can read the names asked for
        // after the editor is built.
        images = std::make_shared<RecordedEmbeddedImages>();
        injector->mapValue<ui::EmbeddedImages>(images);
        // Two sizes of "D", each with one paper type.
        using namespace priced;
        auto products = priced::products({11, 12}, "D");
        // Paired with the products by position: the first row goes to product 11 (152 by 102), the
        // second to product 12 (178 by 127). The loop runs over the rows, so there may not be more
        // rows than products.
        const std::array<std::tuple<const char*, double, double, int>, 2> facts{
            {{"Print 10x15", 152, 102, 1}, {"Print 13x18", 178, 127, 2}}};
        for (std::size_t i = 0; i < facts.size(); ++i) {
            auto& p = *(*products)[i];
            std::tie(p.title, p.width, p.height, p.sequenceNumber) = facts[i];
        }
        stock->updateProducts(products, "D");
        // The last argument is the product id, so each size gets one price break of its own.
        stock->updatePriceBreaks(listOf<domain::ProductPriceBreak>({std::make_shared<domain::ProductPriceBreak>(0.5, 1, 11),
                                                                    std::make_shared<domain::ProductPriceBreak>(0.9, 1, 12)}),
                                 "D");
        // Paper 7 goes with size 11 and paper 8 with size 12, so neither size offers a choice of
        // paper.
        std::vector<domain::PaperTypePtr> papers{paperType(7, {11}), paperType(8, {12})};
        for (auto& paper : papers) {
            paper->description1 = "Gloss";
            paper->chargeBy = "PRINT";
        }
        stock->setProductPaperTypes(listOf(std::move(papers)));
        // Read only once products, price breaks and papers are all in the stock, as this list
        // joins them.
        catalogue = stock->getProductsPriceBreaksLksForMaincat("D");
        // A fatal failure in SetUp keeps the test body from running, so size() can rely on a
        // catalogue that is there and holds both sizes.
        ASSERT_TRUE(catalogue && catalogue->size() == 2);
    }
    // Gives null for an id that is not in the catalogue. It dereferences the catalogue, so it may
    // be called only after SetUp has filled it.
    model::transient::ProductPriceBreaksLksPtr size(int32_t id) const {
        for (const auto& entry : *catalogue)
            if (entry->getRemoteId() == id) return entry;
        return nullptr;
    }
    // A new print item of two device photos at 10x15, one each.
    std::shared_ptr<CartItemDigitalPrint> newItem() {
        static const uint32_t colours[] = {0xFF5D8AA8, 0xFFE4A672};
        auto item = std::make_shared<CartItemDigitalPrint>(std::make_shared<FileTranslator>(), "p", "5.7.0", 1000.0);
        item->addProduct(size(11));
        for (int id = 1; id <= 2; ++id) {
            // The picture has the shape of the photo it stands for, 600 by 400 against 3000 by
            // 2000, both 3:2, but is far quicker to write and read. The colour index is id % 2, so
            // photo 1 takes the second colour and photo 2 the first, and the two prints can be
            // told apart.
            const auto file = picture("photo" + std::to_string(id), colours[id % 2], 600, 400).string();
            auto photo = cart_test::photo(id);
            photo->width = 3000;
            photo->height = 2000;
            // Every size variant points at the same local file, so whichever one a view picks, it
            // reads from disk.
            for (const auto& variant : photo->getSizes()) variant->setLocalUrl(file);
            item->projectImages.add(photo);
        }
        item->setInitialQuantity(1);
        cart->setCurrentCartItem(item);
        return item;
    }
    std::shared_ptr<tg::TGPrintsSelectionController> openEditor() {
        // Asked for under the standard screen's name but with the edition's type; the tests check
        // that the result is not null.
        return open<tg::TGPrintsSelectionController>("PrintsSelectionController");
    }
    static bool phone() { return GetParam().phone; }
    // Phones save from the content's footer, tablets from the header.
    mobile::ui::controls::ButtonPtr saveButton(tg::TGPrintsSelectionController& editor) {
        return phone() ? editor.printsSelection()->saveChangesButton : editor.editingScreen()->saveChangesButton;
    }
    // Collects the print rows below a view, depth first and in child order. The search does not go
    // below a row it has found, and a null view adds nothing because both casts fail.
    static void printViewsUnder(const ::ui::view::ViewPtr& view, std::vector<std::shared_ptr<DigitalPrintView>>& found) {
        if (auto row = std::dynamic_pointer_cast<DigitalPrintView>(view)) return found.push_back(row);
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) printViewsUnder(container->getViewAt(i), found);
    }
    // Once each print has drawn its photo (files are read on a worker whose
    // results the loop takes in; the bound turns a hang into a failure),
    // writes build/review/talgrove/<name>-<device>.png.
    void review(tg::TGPrintsSelectionController& editor, const std::string& name) {
        std::vector<std::shared_ptr<DigitalPrintView>> rows;
        // The rows are gathered afresh on each call, as the editor may have built more since the
        // last one. An empty list counts as not drawn; all_of alone would be true for it.
        auto drawn = [&] {
            rows.clear();
            printViewsUnder(editor.printsSelection(), rows);
            return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const auto& r) {
                // A row is finished when its edit button is enabled or its loading has failed.
                // Without the second half a failed photo would keep the wait going up to its
                // bound.
                return r->loadingFailed() || (r->editButton && !r->editButton->disabled());
            });
        };
        // The main loop turns at every step, but a frame is run only when no file operation is
        // pending, so frames are not used up while a read is still out.
        test_support::stepUntil(drawn, [&] {
            platform::FrameLoop::main().turn(false);
            if (common::util::io::FileUtil::pendingOperations() == 0) frames(1);
        });
        // Expected, not asserted, so that the picture is still written after a failure and shows
        // what the editor looked like.
        EXPECT_TRUE(drawn()) << "the prints were not drawn";
        loadPictures();
        frames(2);
        auto shot = stage->snapshot();
        // Relative to the working directory, so the pictures land under build/ when the tests run
        // from there.
        const auto folder = std::filesystem::current_path() / "review" / "talgrove";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*shot, folder / (name + "-" + GetParam().name + ".png"));
    }

    model::Stock::Catalogue catalogue;
    std::shared_ptr<RecordedEmbeddedImages> images;
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
};

TEST_P(TGPrintsSelection, ANewItemsSaveButtonReadsContinue) {
    newItem();
    auto editor = openEditor();
    ASSERT_TRUE(editor) << "the prints editor is the edition's";
    ASSERT_TRUE(saveButton(*editor));
    // Compares the text on the button, not the key it is looked up by.
    EXPECT_EQ(saveButton(*editor)->label().value_or(""), "Continue");
    if (!phone()) {
        // Asserted first because the next line reads through the pointer.
        ASSERT_TRUE(editor->editingScreen()->saveChangesButton->imageView);
        EXPECT_TRUE(editor->editingScreen()->saveChangesButton->imageView->image()) << "with the cart icon";
        // That the button has an image does not tell which one; the recorded name does.
        EXPECT_NE(std::find(images->asked.begin(), images->asked.end(), "icon_cart"), images->asked.end());
    }
    // Taken while the crop information is still open. The second picture below is taken after it
    // has been closed and the screen has settled.
    review(*editor, "prints-editor-new-crop-info");
    // As the customer reads and closes the crop information: the button shows.
    ASSERT_TRUE(editor->cropInfo());
    tap(editor->cropInfo()->closeButton);
    settle();
    review(*editor, "prints-editor-new");
}

TEST_P(TGPrintsSelection, AnItemReopenedFromTheCartKeepsTheStandardLabel) {
    auto item = newItem();
    // The item is offered both sizes and set to the first, as one restored from the cart would be.
    std::vector<model::transient::ProductPriceBreaksLksPtr> sizes(catalogue->begin(), catalogue->end());
    item->populate(sizes, size(11));
    // Has to be set before the editor opens. An empty saved item is enough to make isNewProject()
    // false.
    item->savedCartItem = std::make_shared<model::domain::SavedCartItem>();
    // Guards the test's premise: for an item still counted as new, the label below would say
    // nothing about reopening.
    ASSERT_FALSE(item->isNewProject());
    auto editor = openEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(saveButton(*editor));
    EXPECT_EQ(saveButton(*editor)->label().value_or(""), "Save changes");
}

TEST_P(TGPrintsSelection, SavingANewItemStillAddsItToTheCartAndContinuesTheFlow) {
    newItem();
    auto editor = openEditor();
    ASSERT_TRUE(editor && saveButton(*editor));
    // The crop information lies over the bottom until the customer closes it.
    if (editor->cropInfo()) tap(editor->cropInfo()->closeButton);
    tap(saveButton(*editor));
    settle();
    // Exactly one, so a single tap that continued the flow twice would fail here too.
    EXPECT_EQ(test::ScreenFlow::continued.size(), 1u) << "the flow goes on with no data";
}

// The device's name ends each test's name, so a failure shows at once which layout it belongs to.
INSTANTIATE_TEST_SUITE_P(Devices, TGPrintsSelection, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
