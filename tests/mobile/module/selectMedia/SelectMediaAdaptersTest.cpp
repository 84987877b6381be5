// The selection destinations: what each answers in each phase, the adding
// phases' lists, the device limit and the upload destination's one mode.
#include "mobile/module/selectMedia/SelectMediaAdapters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/model/transient/TransientUploadData.h"

using mobile::model::domain::AlbumImagePtr;
using mobile::model::transient::ImageSelectionMode;
using mobile::module::selectMedia::CartSelectMediaAdapter;
using mobile::module::selectMedia::ImageSelectionEvent;
using mobile::module::selectMedia::UploadSelectMediaAdapter;

namespace {

// Builds a real cart, stock and upload list around one injector and records the selection events
// sent on the bus, so the tests can check both the lists and the requests. Objects are mapped as
// soon as they exist, since Stock and ShoppingCart are constructed with the injector and should
// find there what came before them.
class SelectMediaAdaptersTest : public ::testing::Test {
protected:
    SelectMediaAdaptersTest() {
        injector.mapValue(bus);
        cart_test::mapCartServices(injector);
        stock = std::make_shared<mobile::model::Stock>(injector);
        auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        // An arbitrary but recognisable number: the cart destination must hand the same 45 back as
        // its device limit.
        settings->deviceSelectionLimit = 45;
        stock->setGeneralSettings(settings);
        injector.mapValue(stock);
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        injector.mapValue(upload);
        for (const char* type : {ImageSelectionEvent::IMAGES_SELECTED_FOR_PROJECT,
                                 ImageSelectionEvent::IMAGES_DESELECTED_FOR_PROJECT,
                                 ImageSelectionEvent::CLEAR_IMAGES_FOR_PROJECT,
                                 ImageSelectionEvent::IMAGES_SELECTED_FOR_ACCOUNT_UPLOADING,
                                 ImageSelectionEvent::IMAGES_DESELECTED_FOR_ACCOUNT_UPLOADING,
                                 ImageSelectionEvent::CLEAR_IMAGES_FOR_ACCOUNT_UPLOADING})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) {
                // The cast is unchecked, so a type may join the list above only if it is sent as
                // an ImageSelectionEvent.
                auto& s = static_cast<ImageSelectionEvent&>(e);
                // Notes whether the event carried a list at all: "imagesDeselected images" names
                // certain photos, "imagesDeselected none" has a null list.
                sent.push_back(e.type() + (s.images ? " images" : " none"));
            }));
    }
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::model::transient::TransientUploadData> upload =
        std::make_shared<mobile::model::transient::TransientUploadData>();
    // Keeps the subscriptions for the life of the fixture. Declared after the bus, they are
    // destroyed before it.
    std::vector<platform::Subscription> heard;
    std::vector<std::string> sent;
};

TEST_F(SelectMediaAdaptersTest, TheCartsProductPhaseEditsTheItemsOwnListAndACancelEmptiesIt) {
    CartSelectMediaAdapter cartDest(injector);
    // The destination is never told about this item; it finds the cart's current one, which is the
    // item just added.
    auto item = cart->addCartItem(cart_test::product(5, {{1, 2.0}}));
    cartDest.startAddingImages(ImageSelectionMode::MULTI_IMAGE);
    // Addresses are compared, not contents: in this phase the selected list is the item's own list
    // and no copy, so a photo added to the item is at once part of the selection.
    EXPECT_EQ(cartDest.getSelectedList().get(), &item->projectImages);
    EXPECT_EQ(cartDest.getTotalSelectedList().get(), &item->projectImages);
    item->projectImages.add(cart_test::photo(1));
    EXPECT_EQ(cartDest.minImagesRequired(), item->minImagesRequired());
    EXPECT_EQ(cartDest.deviceSelectionLimit(), 45);
    cartDest.finishAddingImages(false);
    EXPECT_EQ(item->projectImages.length(), 0u);
    // With the phase over there is no selected list. Callers get null, not an empty list.
    EXPECT_EQ(cartDest.getSelectedList(), nullptr);
}

TEST_F(SelectMediaAdaptersTest, AddedPicturesJoinTheFrontOnCommitAndAreDroppedOnCancel) {
    CartSelectMediaAdapter cartDest(injector);
    auto item = cart->addCartItem(cart_test::product(5, {{1, 2.0}}));
    auto b = cart_test::photo(2), c = cart_test::photo(3), a = cart_test::photo(1);
    // The item starts as c, b, deliberately out of numeric order, so that a sorted result could
    // not pass for a kept one.
    item->projectImages.add(c);
    item->projectImages.add(b);
    for (int mode : {ImageSelectionMode::ADD_IMAGES, ImageSelectionMode::SINGLE_IMAGE}) {
        cartDest.startAddingImages(mode);
        EXPECT_TRUE(cartDest.isEnoughImages());
        EXPECT_FALSE(cartDest.hasMaxImagesBeenSelected());
        EXPECT_FALSE(cartDest.showImageSelectGuide());
        EXPECT_EQ(cartDest.minImagesRequired(), 0);
        // In the second round this also shows that the photo picked and cancelled in the first was
        // not carried over.
        EXPECT_EQ(cartDest.getSelectedList()->length(), 0u);
        cartDest.getSelectedList()->add(a);
        cartDest.finishAddingImages(false);
        EXPECT_EQ(item->projectImages.length(), 2u) << "a cancelled phase leaves the photos";
    }
    cartDest.startAddingImages(ImageSelectionMode::ADD_IMAGES);
    cartDest.getSelectedList()->add(a);
    // b is already in the item. Picking a and b onto c, b must give a, c, b: the new photo goes to
    // the front, while b is neither doubled nor moved.
    cartDest.getSelectedList()->add(b);
    cartDest.finishAddingImages(true);
    EXPECT_EQ(item->projectImages.toArray(), (std::vector<AlbumImagePtr>{a, c, b}));
}

TEST_F(SelectMediaAdaptersTest, AForgottenPhaseIsEmptiedByTheNext) {
    CartSelectMediaAdapter cartDest(injector);
    auto item = cart->addCartItem(cart_test::product(5, {{1, 2.0}}));
    cartDest.startAddingImages(ImageSelectionMode::MULTI_IMAGE);
    item->projectImages.add(cart_test::photo(1));
    // Starts a second phase without finishing the first. The photo picked in the product phase is
    // dropped, taking the item's list from one to none.
    cartDest.startAddingImages(ImageSelectionMode::ADD_IMAGES);
    EXPECT_EQ(item->projectImages.length(), 0u) << "as a cancel would";
}

TEST_F(SelectMediaAdaptersTest, RequestsGoToTheBusForEachDestination) {
    CartSelectMediaAdapter cartDest(injector);
    UploadSelectMediaAdapter uploadDest(injector);
    mobile::module::selectMedia::Picks picks{mobile::module::selectMedia::Pick::of(cart_test::photo(1))};
    // Both destinations are driven through the shared interface, cart first, so the record holds
    // the cart's four requests followed by the upload's four.
    for (mobile::module::selectMedia::ISelectMediaDestination* d :
         std::vector<mobile::module::selectMedia::ISelectMediaDestination*>{&cartDest, &uploadDest}) {
        d->select(picks, nullptr);
        d->deselect(picks, nullptr);
        // With true, the request is a deselect event without a list; with false, it is the clear
        // event. A listener for deselection must therefore cope with null images.
        d->deselectAll(true, nullptr);
        d->deselectAll(false, nullptr);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "imagesSelected images", "imagesDeselected images", "imagesDeselected none", "clearImages none",
                        "imagesSelectedForAccountUploading images", "imagesDeselectedForAccountUploading images",
                        "imagesDeselectedForAccountUploading none", "clearImagesForAccountUploading none"}));
}

TEST_F(SelectMediaAdaptersTest, TheUploadDestinationTakesOnlyProductPhasesAndNeedsOnePhoto) {
    UploadSelectMediaAdapter uploadDest(injector);
    upload->selectedImages.add(cart_test::photo(1));
    // The refused mode must throw before anything is touched: the photo added above is still there
    // afterwards.
    EXPECT_THROW(uploadDest.startAddingImages(ImageSelectionMode::SINGLE_IMAGE), std::logic_error);
    EXPECT_EQ(upload->selectedImages.length(), 1u);
    // Starting keeps what the upload list already holds, so the one photo meets the minimum of one
    // without another being picked.
    uploadDest.startAddingImages(ImageSelectionMode::MULTI_IMAGE);
    EXPECT_EQ(uploadDest.minImagesRequired(), 1);
    EXPECT_TRUE(uploadDest.isEnoughImages());
    EXPECT_FALSE(uploadDest.allowSelectAll());
    EXPECT_FALSE(uploadDest.allowSourceChange());
    EXPECT_EQ(uploadDest.getDeviceImagesCount(), 0);
    uploadDest.finishAddingImages(true);
    EXPECT_EQ(upload->selectedImages.length(), 1u);
    // Finishing again with no start in between still works on the same upload list: the commit
    // above left its photo, this cancel empties it.
    uploadDest.finishAddingImages(false);
    EXPECT_EQ(upload->selectedImages.length(), 0u);
    bool confirmed = false;
    // The flag is a local captured by reference and is read right after the call, so the
    // confirmation has to run before validateImageSelection returns.
    uploadDest.validateImageSelection([&] { confirmed = true; });
    EXPECT_TRUE(confirmed);
}

TEST_F(SelectMediaAdaptersTest, WithoutACurrentItemTheCartAsksForNothing) {
    CartSelectMediaAdapter cartDest(injector);
    EXPECT_EQ(cartDest.minImagesRequired(), 0);
    EXPECT_EQ(cartDest.description(), "");
    // Null, not an empty list, while the cart has no item, so a caller must check it before asking
    // for a length.
    EXPECT_EQ(cartDest.getTotalSelectedList(), nullptr);
    EXPECT_FALSE(cartDest.showImageSelectGuide());
    bool confirmed = false;
    cartDest.validateImageSelection([&] { confirmed = true; });
    EXPECT_TRUE(confirmed);
}

}  // namespace
