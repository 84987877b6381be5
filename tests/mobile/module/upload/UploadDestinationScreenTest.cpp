// The destination album screen: the add entry before the account's albums
// without event albums, a tapped album handed to the flow, a new album
// created from the screen; review pictures under build/review/cart/.
#include <gtest/gtest.h>

#include "mobile/model/transient/OnlineAlbumSource.h"
#include "mobile/module/upload/UploadScreensFixture.h"
#include "mobile/module/upload/view/UploadDestinationController.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/model/transient/IGridAdapter.h"
#include "mobile/module/account/OnlineAlbumCommands.h"
#include "mobile/service/remote/Response.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "ui/UITestSupport.h"

namespace upload_screen_test {
namespace {

using mobile::module::upload::DestinationAlbumView;
using mobile::module::upload::UploadDestinationController;

// An album's photos that nobody opens here (no server to page them from).
class NoPhotos : public mobile::model::transient::IGridAdapter {
public:
    // Ready from the start, with a count of 0, so nothing has to be loaded before the album can be
    // shown.
    const mobile::model::transient::GridAdapterState& state() const override {
        return mobile::model::transient::GridAdapterState::READY;
    }
    platform::Signal<>& stateChanged() override { return changed_; }
    platform::Signal<int>& itemChanged() override { return item_; }
    int getCount() const override { return 0; }
    domain::AlbumImagePtr getItemAt(int) const override { return nullptr; }
    int getItemIndex(const domain::AlbumImagePtr&) const override { return -1; }

private:
    // Both signals exist so that listeners have something to subscribe to; this class does not
    // emit them, as its content does not change.
    platform::Signal<> changed_;
    platform::Signal<int> item_;
};

// The new-album dialogue, counted as it opens.
class AlbumDialogue : public mobile::ui::controller::OverlayViewController {
public:
    using OverlayViewController::OverlayViewController;
    static inline int opened = 0;

protected:
    ::ui::view::ViewPtr loadView() override {
        ++opened;
        return ui_test::probe(200, 100);
    }
};

// Opens the screen over a logged-in account and reads it back in two ways: shown() takes the list
// behind the grid, tiles() the visible views in it.
class UploadDestination : public UploadScreens {
protected:
    // The number serves both as the album's id and, as text, as its second constructor argument.
    // The photo count is just a number: the grid adapter behind it stays empty.
    domain::AlbumPtr album(int32_t id, const std::string& name, int32_t photos, bool event = false) {
        auto made = std::make_shared<domain::Album>(id, std::to_string(id));
        made->name = name;
        made->isEvent = event;
        made->setImageCount(photos);
        made->setGridAdapter(std::make_shared<NoPhotos>());
        // An album without photos gets no cover. Otherwise the cover's id is 300 plus the album's,
        // so album 1 uses photo 301 with hue 0.1 and no two albums share a picture file.
        if (photos > 0) made->setCoverImage(photo(id / 10.0, 300 + id)->image());
        return made;
    }
    // The albums go into the source before the screen is shown, so the first list it builds is
    // complete. The source is kept in a field for tests that add an album later.
    void open(const Device& device, std::vector<domain::AlbumPtr> albums) {
        compose(device);
        logIn(true);
        online = get<mobile::model::transient::OnlineAlbumSource>();
        online->setAlbumsListSource(std::move(albums), true);
        show("UploadDestinationController");
    }
    std::shared_ptr<UploadDestinationController> screen() { return screenOf<UploadDestinationController>(); }
    // The names the grid lists, the add entry as "+".
    std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (const auto& item : screen()->destinations()) {
            // An entry that does not hold an album counts as the add entry, so a second one would
            // appear as a second "+".
            if (auto listed = item.as<domain::Album>()) names.push_back(listed->name);
            else names.push_back("+");
        }
        return names;
    }
    std::vector<std::shared_ptr<DestinationAlbumView>> tiles() {
        std::vector<std::shared_ptr<DestinationAlbumView>> found;
        collectTiles(screen()->content()->albumsList, found);
        return found;
    }
    // Walks the views depth first in child order, so the tiles come out in the order of their
    // containers. The walk stops at a tile, and a tile that is hidden is left out.
    static void collectTiles(const ::ui::view::ViewPtr& view, std::vector<std::shared_ptr<DestinationAlbumView>>& found) {
        if (auto tile = std::dynamic_pointer_cast<DestinationAlbumView>(view)) {
            if (tile->visible()) found.push_back(tile);
            return;
        }
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) collectTiles(container->getViewAt(i), found);
    }
    std::shared_ptr<mobile::model::transient::OnlineAlbumSource> online;
};

TEST_F(UploadDestination, TheAddEntryLeadsTheAccountsAlbumsWithoutEventAlbums) {
    for (const Device& device : {PHONE, TABLET}) {
        open(device, {album(1, "Summer in Lisbon", 48), album(2, "Ida's wedding", 12, true), album(3, "Garden", 7),
                      album(4, "Empty album", 0)});
        ASSERT_TRUE(screen()) << device.name;
        // The event album is dropped, the others keep their order, and an album with no photos is
        // still offered as a destination.
        EXPECT_EQ(shown(), (std::vector<std::string>{"+", "Summer in Lisbon", "Garden", "Empty album"}));
        auto grid = tiles();
        // The checks below index the first two tiles, so these must exist. The complete list has
        // been checked through shown().
        ASSERT_GE(grid.size(), 2u);
        EXPECT_TRUE(grid[0]->isAddAlbum());
        // Stops the test here when the button or its label is null, as both are dereferenced
        // below.
        ASSERT_TRUE(grid[0]->addAlbumButton && grid[0]->addAlbumButton->labelView);
        EXPECT_TRUE(grid[0]->addAlbumButton->visible()) << "the add entry is the tile's add button";
        EXPECT_FALSE(grid[0]->albumContent->visible());
        EXPECT_EQ(grid[0]->addAlbumButton->labelView->text(), "New album");
        EXPECT_FALSE(grid[1]->addAlbumButton->visible());
        EXPECT_EQ(grid[1]->titleView->text(), "Summer in Lisbon");
        EXPECT_EQ(grid[1]->descriptionView->text(), "48 photos");
        // The separate button outside the grid exists on the tablet and is null on the phone.
        EXPECT_EQ(static_cast<bool>(screen()->content()->addAlbumButton), !device.phone) << "one variant has the button";
        review("upload-destination", device);
        // The second tile is the first real album; tapping it must make the flow continue exactly
        // once.
        tap(grid[1]);
        settle();
        EXPECT_EQ(ScreenFlow::continued, 1);
        // Static, so it is cleared before the tablet's pass, which also expects 1.
        ScreenFlow::continued = 0;
    }
}

TEST_F(UploadDestination, AnAccountWithoutAlbumsOffersOnlyTheAddEntry) {
    // An empty list is still set on the source as the account's albums; the add entry has to
    // appear without any of them.
    open(PHONE, {});
    EXPECT_EQ(shown(), (std::vector<std::string>{"+"}));
}

TEST_F(UploadDestination, ANewAlbumIsCreatedFromTheScreenAndListedAtTheEnd) {
    open(PHONE, {album(1, "Summer in Lisbon", 48)});
    // The albums module's dialogue, which the screen opens by its name.
    AlbumDialogue::opened = 0;
    // Mapped before the tap, because the name is looked up when the dialogue opens.
    injector->mapClass<mobile::ui::controller::OverlayViewController, AlbumDialogue>("NewAlbumOverlayController");
    // at() throws when the grid has no tile, where an index would read past the end.
    tap(tiles().at(0));
    settle();
    EXPECT_EQ(AlbumDialogue::opened, 1) << "the add entry opens the new-album dialogue";
    // The server's answer, after which the account module appends the album
    // to the source (done here: its photo loader needs the backend).
    commands->unmapEvent<mobile::module::account::SaveNewlyCreatedAlbumCommand,
                         mobile::service::events::AccountServiceResponseEvent>(
        mobile::service::events::AccountServiceResponseEvent::CREATE_ALBUM_RESPONSE);
    // Carries the id 9, the same number as the response below, so that the answer and the listed
    // album belong together.
    auto created = std::make_shared<domain::Album>(9, "9");
    created->name = "Birthday";
    created->setGridAdapter(std::make_shared<NoPhotos>());
    // The album is in the source before the response is dispatched, so the screen already finds it
    // there when it hears the answer.
    online->addAlbum(created);
    bus->dispatchEvent(std::make_shared<mobile::service::events::AccountServiceResponseEvent>(
        mobile::service::events::AccountServiceResponseEvent::CREATE_ALBUM_RESPONSE,
        std::make_shared<const mobile::service::remote::Response>("addAlbum", nullptr, platform::Value::array(),
                                                                  platform::Value(9), nullptr)));
    settle();
    // The new album stands after the existing one and the add entry keeps its place at the front.
    EXPECT_EQ(shown(), (std::vector<std::string>{"+", "Summer in Lisbon", "Birthday"}));
    // Creating an album does not choose it as the destination, so the flow has not been told to
    // continue.
    EXPECT_EQ(ScreenFlow::continued, 0) << "the screen stays";
}

}  // namespace
}  // namespace upload_screen_test
