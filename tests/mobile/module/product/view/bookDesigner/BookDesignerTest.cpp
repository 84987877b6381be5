#include <gtest/gtest.h>

#include "folian/Photobook.h"
#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/product/view/bookDesigner/BookDesignController.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "project_designer/views/containers/BookDataVO.h"

namespace mobile::module::product {
namespace {

using test::CatalogueScreens;
using test::ScreenFlow;
using view::bookDesigner::BookDesignController;

TEST(BookPageLabels, CoversNumbersAndTheBlankLeftPagesOfASingleSidedBook) {
    struct Case {
        int index;
        bool single;
        const char* key;
        std::optional<int> number;
    };
    // 24 pages: inner pages 2..21 (start 2, end 22).
    const std::vector<Case> cases{{0, false, "frontCover", {}}, {1, false, "frontCover", {}}, {2, false, "pageNum", 1},
                                  {3, false, "pageNum", 2},     {21, false, "pageNum", 20},  {22, false, "backCover", {}},
                                  {2, true, "pageNum", 1},      {3, true, nullptr, {}},      {4, true, "pageNum", 2},
                                  {21, true, nullptr, {}},      {20, true, "pageNum", 10},   {24, false, nullptr, {}}};
    for (const auto& k : cases) {
        const auto label = BookDesignController::pageLabel(k.index, 24, 2, 22, k.single);
        SCOPED_TRACE(std::to_string(k.index) + (k.single ? " single" : " double"));
        if (!k.key) {
            EXPECT_FALSE(label);
            continue;
        }
        ASSERT_TRUE(label);
        EXPECT_EQ(label->key, k.key);
        EXPECT_EQ(label->number, k.number);
    }
}

// Photos from the files the test writes.
class PhotoFiles : public test::CataloguePictures {
public:
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image, int,
                                         int) override {
        return image ? std::make_shared<::ui::view::ImageSource>(image->filePath) : nullptr;
    }
};

class OneGroup : public model::transient::ProductLayoutOrganiser {
public:
    OneGroup() : group_(std::make_shared<model::domain::PageLayoutGroup>(1)) {
        group_->setType("DEFAULT");
        ::layout::pageLayout::OrganiserList buckets;
        buckets.push_back(std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
            1, std::vector<::layout::pageLayout::IPageLayoutPtr>{::layout::pageLayout::BasePageLayout::fullPage()}));
        group_->setLayoutOrganisers(buckets);
    }
    std::shared_ptr<model::domain::PageLayoutGroup> getBestLayoutGroup(double, double) override { return group_; }

private:
    std::shared_ptr<model::domain::PageLayoutGroup> group_;
};

class BookDesignerTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    std::shared_ptr<model::transient::CartItemPhotoBook> bookItem(int photos) {
        auto entry = cart_test::product(7, {{1, 30.0}}, "F");
        auto product = entry->getProduct();
        product->title = "Photo book 20x20";
        product->minImagesPerPage = 1;
        auto book = std::make_shared<model::domain::Book>(7);
        book->setWidth(200);
        book->setHeight(200);
        book->setBleedX(3);
        book->setBleedY(3);
        book->minPages = 4;
        book->maxPages = 20;
        product->setObj(book);
        auto cover = std::make_shared<model::domain::Cover>(8);
        cover->setWidth(206);
        cover->setHeight(206);
        cover->setBleedX(3);
        cover->setBleedY(3);
        cover->setSpineWidth(8);
        auto item = std::make_shared<model::transient::CartItemPhotoBook>(
            std::make_shared<cart_test::FakeTranslator>(), "book-1", "5.7.0", 0.0);
        item->addProduct(entry);
        item->additionalObj = cover;
        item->productLayoutOrganiser = std::make_shared<OneGroup>();
        item->setNumChargablePagesSelected(4);
        static const uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFD54F, 0xFFBA68C8, 0xFF4DB6AC};
        auto list = std::make_shared<std::vector<model::domain::AlbumImagePtr>>();
        for (int id = 1; id <= photos; ++id) {
            auto image = std::make_shared<model::domain::AlbumImage>();
            image->id = id;
            image->width = 400;
            image->height = 300;
            image->filePath = picture("book" + std::to_string(id), colours[id % 6], 160, 120).string();
            list->push_back(image);
        }
        item->projectImages.setSource(list);
        return item;
    }
    std::shared_ptr<BookDesignController> openDesigner(const std::shared_ptr<model::transient::CartItemPhotoBook>& item) {
        composeFor(GetParam());
        pictures = std::make_shared<PhotoFiles>();
        injector->mapValue<mobile::ui::ImageMaster>(pictures);
        injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
        auto screen = open<BookDesignController>("BookDesignController");
        for (int i = 0; i < 200 && screen && !screen->book(); ++i) frames(1);
        frames(30);
        return screen;
    }
};

TEST_P(BookDesignerTest, ANewBookIsLaidOutAndDrawnWithItsLabelsAndAnInvalidBookIsNotSaved) {
    auto item = bookItem(6);
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->book()) << "the book is drawn after its automatic layout";
    const auto& data = *screen->bookData();
    EXPECT_EQ(data.endPageIndex - data.startPageIndex, 4) << "four chargeable pages";
    EXPECT_EQ(data.pages[static_cast<size_t>(data.startPageIndex)]->label(), "Page 1");
    EXPECT_EQ(screen->screen()->saveChangesButton->labelView->text(), "Add to cart") << "a new item";
    // The arrangement sees every editable page that holds photos.
    const auto entries = screen->arrangeEntries();
    ASSERT_FALSE(entries.empty());
    // The test's photos cannot be loaded by the designer: told once, and
    // the book is not valid, so saving stays on the designer.
    auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(overlays && overlays->currentAlert()) << "holderLoadError";
    press(overlays->currentAlert(), "OK");
    frames(30);
    EXPECT_FALSE(overlays->currentAlert()) << "shown once for all photos";
    writeCatalogueReview("book-designer", "designers");
    screen->save();
    settle();
    EXPECT_TRUE(ScreenFlow::continued.empty());
    EXPECT_FALSE(item->moduleDataXML()) << "nothing saved";
}

TEST_P(BookDesignerTest, AProductWithoutACoverIsReportedAndTheFlowGoesBack) {
    auto item = bookItem(2);
    item->additionalObj = nullptr;
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->book());
    auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(overlays && overlays->currentAlert()) << "productNotSupported is shown";
    press(overlays->currentAlert(), "OK");
    EXPECT_EQ(ScreenFlow::backs, 1);
    EXPECT_FALSE(item->moduleDataXML()) << "the item is unchanged";
}

INSTANTIATE_TEST_SUITE_P(Devices, BookDesignerTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
