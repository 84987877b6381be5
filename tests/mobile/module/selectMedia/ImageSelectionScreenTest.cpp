// The image selection screen on the list grid, driven by pointer: a source
// chosen, its albums as tiles, an album's photos ticked into the
// destination, the selections tab, select-all within the maximum, the
// single-image pick, the source's states as the list's message, and the
// review pictures of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/navDef/MediaProcesses.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/ICartItemPageBased.h"
#include "mobile/module/events/EventCommands.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/module/events/EventsEditorController.h"
#include "mobile/module/selectMedia/ImageSelectGuideController.h"
#include "mobile/module/selectMedia/AdditionalPagesController.h"
#include "mobile/module/selectMedia/SelectMediaAdapters.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/selectMedia/GridAdapters.h"
#include "mobile/module/selectMedia/ImageGridController.h"
#include "mobile/module/selectMedia/ImagePreviewController.h"
#include "mobile/module/selectMedia/ImageSelectionScreenController.h"
#include "mobile/module/selectMedia/NativeImageGridController.h"
#include "mobile/ane/ui/ImageSelectionView.h"
#include "mobile/ane/events/NativeImageSelectionEvent.h"
#include "platform/display/Bitmap.h"
#include "platform/native/NativeRuntime.h"
#include "mobile/module/selectMedia/SelectionFakes.h"
#include "mobile/module/social/AlbumSorter.h"
#include "mobile/util/AlbumImageUtil.h"
#include "social/core/vo/Image.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ReviewPictures.h"
#include "platform/native/DesktopRuntime.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "util/system/DeviceScreen.h"
#include "util/system/Platform.h"
#include "support/TurnUntil.h"
#include "platform/io/FileIO.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/ane/ImageAssistant.h"
#include "demo/BackendProcess.h"
#include "mobile/service/remote/AccountServiceImpl.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/remote/vo/TransferClasses.h"

namespace mobile::module::selectMedia::test {
namespace {

using model::domain::Album;
using model::domain::AlbumImage;
using model::domain::AlbumPtr;
using model::transient::ImageSelectionMode;
using model::transient::sources::AlbumSource;
using ui::test::PHONE;
using ui::test::PHONE_ON_ITS_SIDE;
using ui::test::TABLET;

// Online albums whose photos are never asked for here.
struct NoAlbumImages : service::media::AlbumImageLoader {
    void loadAlbumImageAt(const model::domain::AlbumPtr&, int32_t, Callback) override {}
    void cancelAlbumImageLoad(const model::domain::AlbumPtr&, int32_t, const Callback&) override {}
    void requestAlbumUpdate(int32_t, int32_t) override {}
    void updateAfterAlbumsRefresh() override {}
};

// Album photos as the local files they name.
class AlbumPictures : public shell_test::LocalPictures {
public:
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const AlbumImage>& image, int, int) override {
        // A photo without a file path gives no source at all, so a view is never handed an empty
        // path to open.
        if (!image || image->nativeUrl.empty()) return nullptr;
        return std::make_shared<::ui::view::ImageSource>(image->nativeUrl);
    }
    using LocalPictures::getSource;
    // The photo's file a frame later, or a failure while `failing`; held
    // back while `holding`.
    std::shared_ptr<mobile::ui::AlbumImageDownloadNotifier> downloadAlbumImage(const std::shared_ptr<AlbumImage>& image,
                                                                              int, int, const std::string&) override {
        auto notifier = std::make_shared<mobile::ui::AlbumImageDownloadNotifier>(image);
        // Requests are counted even while `holding`, when no event will follow. Otherwise the
        // event waits for the frame loop, so the caller has the notifier in hand and can subscribe
        // first. `failing` is copied at the request, and changing it later does not alter an
        // answer already on its way.
        ++downloads;
        if (!holding)
            platform::FrameLoop::main().setTimeout(0, [notifier, fail = failing] {
                using E = mobile::ui::AlbumImageEvent;
                notifier->dispatchEvent(std::make_shared<E>(fail ? E::ALBUM_IMAGE_MEDIA_DOWNLOAD_FAILED
                                                                 : E::ALBUM_IMAGE_MEDIA_DOWNLOADED,
                                                            "", fail ? "" : notifier->image->nativeUrl, notifier->image));
            });
        return notifier;
    }
    void cancelQueued(const std::shared_ptr<mobile::ui::AlbumImageDownloadNotifier>&) override { ++cancels; }
    using LocalPictures::cancelQueued;
    bool failing = false, holding = false;
    int downloads = 0, cancels = 0;
    platform::DisplayObjectPtr getEmbeddedImage(const std::string& name) override {
        // Embedded graphics come from the program's own library, so the icons in the review
        // pictures are the real ones.
        return controller::asset::GraphicAssetsManagerImpl::instance()->graphicLibrary().getGraphic(name);
    }
};

// A source of album photos fetched on demand: each request waits until the test answers it.
struct PagedPhotos : service::media::IAsyncAlbumImageSource {
    void loadAlbumImageAt(const AlbumPtr& album, int32_t index, Callback done) override {
        // `asked` is the full history of requests, while `waiting` holds those still open. A test
        // can check the first and answer from the second.
        asked.push_back(index);
        waiting.emplace_back(album, index, done);
    }
    void cancelAlbumImageLoad(const AlbumPtr&, int32_t index, const Callback&) override {
        cancelled.push_back(index);
        // A cancelled position is no longer answered. Entries are matched by index alone, without
        // the album, so one such source should serve one album at a time.
        std::erase_if(waiting, [index](const auto& w) { return std::get<1>(w) == index; });
    }
    std::vector<int> asked, cancelled;
    std::vector<std::tuple<AlbumPtr, int32_t, Callback>> waiting;
};

// Opens the photo selection for the test's destination and mode.
class PickPhotosProcess : public navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(PickPhotosProcess, NavProcess)
    using NavProcess::NavProcess;
    // The selection is opened as a child process. The hook below then gives that child the
    // destination and the mode, and the child's end sets `finished`, which the tests read as "the
    // selection was left".
    void start() override { pushProcess("SelectMediaProcess"); }
    void onChildProcessCreated(navigation::NavProcess& process) override {
        if (auto* media = dynamic_cast<controller::navDef::SelectMediaProcess*>(&process)) media->init(destination, mode);
    }
    void onChildProcessFinished(navigation::NavProcess&) override { finished = true; }
    // Static because the navigation creates the process from its registered class, so a test has
    // no object to configure. open() fills these before the process starts.
    static inline std::shared_ptr<FakeDestination> destination;
    static inline int mode = ImageSelectionMode::MULTI_IMAGE;
    static inline bool finished = false;
};

class ImageSelectionScreenTest : public shell_test::ShellScreens {
protected:
    void TearDown() override {
        // A static outlives the test, so the destination is released here and not carried into the
        // next one.
        PickPhotosProcess::destination.reset();
        ShellScreens::TearDown();
    }

    // Builds the shell for one device and opens the selection in it. What the screen looks up has
    // to be mapped before setCurrentProcess(). Tests call this once per device in a loop, so state
    // kept in members is reset or replaced on the way. A failed assertion in here ends open() but
    // not the test that called it.
    void open(const ui::test::Device& device, int mode = ImageSelectionMode::MULTI_IMAGE) {
        demoPhotoGrid = false;
        compose(device);
        // The native side draws its grid on the stage, as the program hands it over.
        platform::NativeRuntime::current().setStage(stage);
        album = std::make_shared<AlbumPictures>();
        injector->mapValue<mobile::ui::ImageMaster>(album);
        if (events) {
            auto settings = std::make_shared<model::domain::GeneralSettings>();
            settings->allowEvents = true;
            stock->setGeneralSettings(settings);
        }
        injector->mapValue<service::stock::translator::ObjectTranslator>(
            std::make_shared<service::stock::translator::ObjectTranslatorImpl>());
        // The recorded service is a member that stays across several open() calls, so its log is
        // emptied for each device.
        backend->calls.clear();
        injector->mapValue<service::remote::AccountService>(backend);
        injector->mapValue<service::media::AlbumImageLoader>(std::make_shared<NoAlbumImages>());
        // Comes after the translator is mapped, because an item such as FakeBook takes its
        // translator from the injector while it is constructed.
        if (makeItem) cart->setCurrentCartItem(makeItem(*injector));
        // The mapping is added only where the shell has not made one, so an existing mapping is
        // left as it is.
        if (!injector->hasMapping<events::EventsEditorController>()) injector->mapClass<events::EventsEditorController>();
        // A new account source is made at each opening, still without albums. loadAlbums() fills
        // it later, which lets a test look at the screen before and after.
        online = std::make_shared<AlbumSource>("online", "account", true, false, true,
                                               model::transient::sources::AlbumSourceIcon{"icon_account", false});
        get<albumSource::SourceManager>()->addAlbumSource(online);
        // Further sources are registered after the account and before the process starts.
        if (addSources) addSources(*get<albumSource::SourceManager>());
        PickPhotosProcess::destination = destination;
        PickPhotosProcess::mode = mode;
        PickPhotosProcess::finished = false;
        navigation::mapProcess<PickPhotosProcess>(*injector);
        manager->setCurrentProcess("PickPhotosProcess", false, true);
        settle();
        ASSERT_EQ(topName(), "ImageSelectionScreenController");
    }
    std::shared_ptr<ImageSelectionScreenController> screen() {
        return std::dynamic_pointer_cast<ImageSelectionScreenController>(manager->topController());
    }
    // Dereferences the cast unchecked, so it is for tests whose screen has the list grid. On the
    // emulated phone use native(), which can be null and is asserted.
    ImageGridController& grid() { return *dynamic_cast<ImageGridController*>(screen()->grid()); }

    // An album of `count` photos of the test's own, in the online source.
    AlbumPtr albumOf(const std::string& name, int count, uint32_t colour) {
        // The id comes from the position in `albums`, starting at 1. Tests that loop over devices
        // clear the list first, so the ids start over with it.
        auto a = std::make_shared<Album>(static_cast<int32_t>(albums.size() + 1), name);
        a->name = name;
        std::vector<std::shared_ptr<AlbumImage>> images;
        for (int i = 0; i < count; ++i) {
            auto image = std::make_shared<AlbumImage>();
            image->mediaSource = "online";
            image->albumRemoteId = a->getRemoteId();
            image->externalSourceId = name + "-" + std::to_string(i);
            // Each photo gets its own shade: photo 2 adds 2 * 0x1408 = 0x2810 to the base colour.
            // The file is named after the album and the number, so two albums of one test need
            // different names.
            image->nativeUrl = picture(name + "-" + std::to_string(i), colour + static_cast<uint32_t>(i * 0x1408), 160, 120).string();
            images.push_back(image);
        }
        a->setImagesListSource(std::make_shared<std::vector<std::shared_ptr<AlbumImage>>>(images));
        // The count is set apart from the photos, so a test can raise it later and claim more
        // photos than the list holds.
        a->setImageCount(count);
        // An album without photos gets no cover; front() of an empty vector would be undefined.
        if (!images.empty()) a->setCoverImage(images.front());
        albums.push_back(a);
        return a;
    }
    void loadAlbums() {
        // The albums are set before the state changes, so whoever reacts to "loaded" already finds
        // them.
        online->setAlbumsListSource(albums, true);
        online->setState(AlbumSource::STATE_LOADED);
    }
    // Taps the row of the test's "online" source (or the one given).
    void tapSource(model::transient::sources::AlbumSourcePtr source = nullptr) {
        if (!source) source = online;
        // Finds the row by the source it shows rather than by position, so a test does not depend
        // on how many sources stand above it. A source without a row fails the test with its id.
        auto grid = std::dynamic_pointer_cast<AlbumSourceSelection>(screen()->sourceList()->view())->sourcesList;
        for (unsigned i = 0; i < grid->numChildren(); ++i) {
            auto row = std::dynamic_pointer_cast<AlbumSourceView>(grid->getViewAt(i));
            if (row && row->source == source) {
                tap(row);
                settle();
                return;
            }
        }
        FAIL() << source->id() << " is not listed";
    }
    void tapAlbum(int index) {
        auto tiles = std::dynamic_pointer_cast<AlbumSelection>(screen()->albumList()->view())->albumsList;
        // The assertion ends this helper only. The calling test goes on, so a missing tile is
        // followed by failures in the checks after it.
        ASSERT_GT(static_cast<int>(tiles->numChildren()), index);
        tap(tiles->getViewAt(static_cast<unsigned>(index)));
        settle();
    }
    // Null past the last cell, and also for a child of another type. Tests that are not sure of
    // the cell assert on it before tapping.
    std::shared_ptr<SelectableImageView> cell(int index) {
        auto images = grid().grid()->images;
        return index < static_cast<int>(images->numChildren())
                   ? std::dynamic_pointer_cast<SelectableImageView>(images->getViewAt(static_cast<unsigned>(index)))
                   : nullptr;
    }
    platform::BitmapDataPtr review(const std::string& name, const ui::test::Device& device) {
        // The pictures are loaded first, so the review shows the photos and not their empty
        // frames.
        loadPictures();
        return writeShellReview("selection-" + name, device);
    }

    std::shared_ptr<AlbumPictures> album;
    std::shared_ptr<platform::EmulatedDeviceRuntime> phone;  // the emulated phone, when one runs
    std::shared_ptr<AlbumSource> online;
    std::vector<AlbumPtr> albums;
    std::shared_ptr<FakeDestination> destination = std::make_shared<FakeDestination>();
    bool events = false;  // set before open(): the retailer allows event albums
    // The backend's account calls: event codes sent.
    struct EventsBackend : account_test::RecordedAccountService {
        // Only records the call. No answer follows, so a test that needs one dispatches the
        // response event itself.
        void addEvent(const std::string& code) override { calls.push_back("addEvent " + code); }
    };
    std::shared_ptr<EventsBackend> backend = std::make_shared<EventsBackend>();
    // Set before open(): adds further sources before the screen lists them.
    std::function<void(albumSource::SourceManager&)> addSources;
    // Set before open(): makes the item being made.
    std::function<std::shared_ptr<model::transient::CartItem>(platform::Injector&)> makeItem;
};

TEST_F(ImageSelectionScreenTest, PhotosTickedInAnAlbumGoIntoTheDestinationAndContinueCommitsThem) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        // The albums, the destination and the screen are made anew for each device, so the counts
        // below start from nothing on the tablet as well.
        albums.clear();
        albumOf("Holiday", 7, 0xFF3366AA);
        albumOf("Garden", 4, 0xFF55AA33);
        destination = std::make_shared<FakeDestination>();
        // With a minimum of two, the continue button is disabled on opening the album and enabled
        // after the second tick.
        destination->min = 2;
        open(*device);
        loadAlbums();
        tapSource();
        EXPECT_EQ(screen()->content()->albumCountView->text(), "2 albums");
        review("albums", *device);
        tapAlbum(0);
        EXPECT_EQ(screen()->content()->albumNameView->text(), "Holiday");
        EXPECT_TRUE(screen()->content()->continueButton->disabled()) << "fewer than the minimum";
        tap(cell(1)->tickBox);
        tap(cell(3)->tickBox);
        settle();
        ASSERT_EQ(destination->list.length(), 2u);
        // The destination keeps the order of the ticks, and it holds the album's own photo object,
        // compared here by pointer.
        EXPECT_EQ(destination->list.getAt(0), albums[0]->getImages().getAt(1));
        EXPECT_TRUE(cell(1)->tickBox->selected());
        EXPECT_FALSE(screen()->content()->continueButton->disabled());
        review("album-ticked", *device);
        tap(cell(1)->tickBox);
        settle();
        EXPECT_EQ(destination->list.length(), 1u) << "unticking deselects";
        // Ticked again, photo 1 is back in the destination, so the selections tab has two photos
        // to show.
        tap(cell(1)->tickBox);
        settle();
        tap(screen()->content()->selectionsTabButton);
        settle();
        EXPECT_EQ(screen()->tab(), "selections");
        EXPECT_EQ(grid().grid()->selections->numChildren(), 2u);
        {
            // On the selected tab's fill the count reads in the caption's colour.
            const auto& tab = *screen()->content()->selectionsTabButton;
            ASSERT_TRUE(tab.labelView && tab.descriptionView);
            EXPECT_EQ(tab.descriptionView->text(), "2 photos");
            EXPECT_EQ(tab.descriptionView->style()->color, tab.labelView->style()->color);
        }
        review("selections-tab", *device);
        tap(screen()->content()->continueButton);
        settle();
        EXPECT_TRUE(PickPhotosProcess::finished);
        EXPECT_EQ(destination->phases, std::vector<std::string>{"committed"});
    }
}

TEST_F(ImageSelectionScreenTest, SelectAllTakesTheFirstUnmarkedPhotosUpToTheMaximum) {
    albumOf("Holiday", 12, 0xFF3366AA);
    // Eight leaves room for five after three ticks. Nine photos are still unmarked by then, so it
    // is the maximum that ends the run and not the end of the album.
    destination->max = 8;
    open(PHONE);
    loadAlbums();
    tapSource();
    tapAlbum(0);
    for (int i : {0, 2, 4}) {
        ASSERT_NE(cell(i), nullptr);
        tap(cell(i)->tickBox);
    }
    ASSERT_EQ(destination->list.length(), 3u);
    tap(screen()->content()->selectAllButton);
    // The run goes on over several frames after the tap, so time has to pass before the
    // destination is read.
    advance(500);
    settle();
    std::vector<int> taken;
    // Turns each photo taken into its position in the album, so the expected list shows the order
    // of taking: the three ticks first, then the unmarked ones in album order.
    for (const auto& image : destination->list) taken.push_back(static_cast<int>(albums[0]->getImages().indexOf(image)));
    EXPECT_EQ(taken, (std::vector<int>{0, 2, 4, 1, 3, 5, 6, 7})) << "five more, the first not marked, in one batch";
    ASSERT_FALSE(destination->batches.empty());
    EXPECT_EQ(destination->batches.back(), 5u);
    EXPECT_EQ(grid().selectedImages().size(), 8u);
    EXPECT_FALSE(screen()->rules()->isSelectingAll());
    review("select-all-limit", PHONE);
}

TEST_F(ImageSelectionScreenTest, PhotosOfAnAlbumFetchedPageByPageLoadAsTheirCellsAreShown) {
    auto paged = albumOf("Facebook", 6, 0xFF884422);
    // Six photos are present and a hundred are claimed, so position 6 is the first that has to be
    // fetched. The adapter is set before the screen opens the album.
    paged->setImageCount(100);
    auto source = std::make_shared<PagedPhotos>();
    paged->setGridAdapter(std::make_shared<AsyncAlbumImageAdapter>(paged, source));
    open(PHONE);
    loadAlbums();
    tapSource();
    tapAlbum(0);
    ASSERT_NE(cell(6), nullptr);
    EXPECT_EQ(cell(6)->albumImage, nullptr) << "a position not loaded shows nothing";
    EXPECT_EQ(cell(6)->pendingPosition, "6");
    ASSERT_FALSE(source->asked.empty());
    EXPECT_EQ(source->asked.front(), 6) << "the first cell without a photo asks for it";
    // The source answers position 6 (the list fills in order).
    auto image = std::make_shared<AlbumImage>();
    image->nativeUrl = picture("facebook-6", 0xFFAA6633, 160, 120).string();
    // The album has six photos, so the one added becomes position 6. That happens before the
    // callback, because the grid looks the photo up in the album.
    paged->addImage(image);
    // Walks a copy of the open requests, since a callback may lead the grid to ask for or cancel
    // positions and so change `waiting` during the loop.
    for (auto& [album, index, done] : std::vector(source->waiting))
        if (index == 6) (*done)(album, index, image);
    // An arrival does not redraw the cell at once but after ARRIVAL_REFRESH_MS; the 20 ms on top
    // carry the clock past that moment.
    advance(ImageGridController::ARRIVAL_REFRESH_MS + 20);
    settle();
    EXPECT_EQ(cell(6)->albumImage, image) << "shown after the delayed refresh";
    // Cells recycled further down cancel the positions they waited for.
    grid().grid()->images->scrollTo(100000);
    settle();
    EXPECT_FALSE(source->cancelled.empty());
    EXPECT_GT(source->asked.back(), 40);
}

TEST_F(ImageSelectionScreenTest, InSingleImageModeATapOnAPhotoTakesItAndLeaves) {
    albumOf("Holiday", 3, 0xFF3366AA);
    open(PHONE, ImageSelectionMode::SINGLE_IMAGE);
    loadAlbums();
    tapSource();
    tapAlbum(0);
    // Without tabs and tick boxes the photo itself is the target. The same tap that opens a
    // preview in the other mode takes the photo here.
    EXPECT_FALSE(screen()->content()->tabMenu->visible());
    EXPECT_FALSE(cell(0)->tickBox->visible());
    tap(cell(2)->imageButton);
    settle();
    EXPECT_EQ(grid().selectedImages().size(), 1u);
    ASSERT_EQ(destination->list.length(), 1u);
    EXPECT_EQ(destination->list.getAt(0), albums[0]->getImages().getAt(2));
    // The selection ends by itself: no continue button was pressed.
    EXPECT_TRUE(PickPhotosProcess::finished);
}

TEST_F(ImageSelectionScreenTest, ASourceWithoutAlbumsSaysSoInsteadOfTiles) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        albums.clear();
        open(*device);
        // Loads an empty list: the source is "loaded" with no albums, which is a different state
        // from one still being searched.
        loadAlbums();
        tapSource();
        auto list = std::dynamic_pointer_cast<AlbumSelection>(screen()->albumList()->view());
        EXPECT_TRUE(list->messagePanel->visible());
        EXPECT_EQ(list->messageView->text(), "There are no albums here yet.");
        review("albums-empty", *device);
    }
}

// A phone on its side lays the screen out for its shape: the sources in a
// column beside the albums and the photos, more photos to a row, and every
// panel inside the screen with none over another.
TEST_F(ImageSelectionScreenTest, OnAPhoneOnItsSideTheSourcesStandBesideTheAlbumsAndThePhotos) {
    albumOf("Holiday", 14, 0xFF3366AA);
    albumOf("Garden", 4, 0xFF55AA33);
    albumOf("Birthday", 3, 0xFFAA5533);
    open(PHONE_ON_ITS_SIDE);
    ASSERT_GT(width, height);
    loadAlbums();
    tapSource();
    // Gives a view's box in stage coordinates, so views with different parents can be compared. A
    // view that is not rendered gives an empty box, which the checks for a width and height above
    // 0 then catch.
    auto boxOf = [&](const ::ui::view::ViewPtr& view) {
        auto shown = view ? view->renderedView() : nullptr;
        return shown ? shown->getBounds(stage.get()) : platform::Rectangle{};
    };
    // Checks every panel for a size and for lying inside the screen, then compares it with the
    // panels after it, so each pair is looked at once. Half a pixel is allowed for rounding.
    auto expectLaidOut = [&](const std::vector<std::pair<const char*, ::ui::view::ViewPtr>>& panels) {
        for (size_t i = 0; i < panels.size(); ++i) {
            const auto& [name, view] = panels[i];
            SCOPED_TRACE(name);
            ASSERT_TRUE(view && view->visible());
            const auto box = boxOf(view);
            EXPECT_GT(box.width, 0);
            EXPECT_GT(box.height, 0);
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.x + box.width, width + 0.5) << "cut at the right";
            EXPECT_LE(box.y + box.height, height + 0.5) << "cut at the bottom";
            for (size_t j = i + 1; j < panels.size(); ++j) {
                const auto other = boxOf(panels[j].second);
                // The length two boxes share on an axis is the smaller end minus the larger start.
                // Boxes from 0 to 100 and from 100 to 200 give 100 - 100 = 0 and only touch.
                // Panels lie over each other when both axes share more than half a pixel, so
                // standing side by side at the same height is allowed.
                const double across = std::min(box.x + box.width, other.x + other.width) - std::max(box.x, other.x);
                const double down = std::min(box.y + box.height, other.y + other.height) - std::max(box.y, other.y);
                EXPECT_FALSE(across > 0.5 && down > 0.5) << "over " << panels[j].first;
            }
        }
    };
    const auto& content = *screen()->content();
    expectLaidOut({{"sources", content.sourcesContainer},
                   {"tabs", content.tabMenu},
                   {"album bar", content.albumBar},
                   {"albums", content.imageGridContainer},
                   {"footer", content.footer}});
    // Checked in a call of its own, so the button is held to the screen's edges but not compared
    // with the panels above.
    expectLaidOut({{"continue", content.continueButton}});
    EXPECT_LT(boxOf(content.sourcesContainer).x, boxOf(content.imageGridContainer).x) << "the sources stand to the left";
    EXPECT_GT(boxOf(content.sourcesContainer).height, boxOf(content.imageGridContainer).height)
        << "the sources run down the screen's height";
    review("albums", PHONE_ON_ITS_SIDE);
    tapAlbum(0);
    tap(cell(1)->tickBox);
    settle();
    ASSERT_TRUE(cell(5));
    // Cells 0 and 4 at the same height mean that at least five photos share the first row.
    EXPECT_EQ(boxOf(cell(4)).y, boxOf(cell(0)).y) << "five photos or more to a row";
    // Checked again because the photos now fill the container that showed the album tiles, and the
    // footer and bar must still fit.
    expectLaidOut({{"sources", content.sourcesContainer},
                   {"album bar", content.albumBar},
                   {"photos", content.imageGridContainer},
                   {"footer", content.footer}});
    expectLaidOut({{"continue", content.continueButton}});
    review("album-ticked", PHONE_ON_ITS_SIDE);
}

TEST_F(ImageSelectionScreenTest, APreviewShowsThePhotoTicksItAndSwipesToItsNeighbours) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        albums.clear();
        albumOf("Holiday", 5, 0xFF3366AA);
        destination = std::make_shared<FakeDestination>();
        open(*device);
        loadAlbums();
        tapSource();
        tapAlbum(0);
        // Set before the tap, because the download is asked for when the preview opens. With no
        // event coming, the preview stays in its loading state for the checks and the picture.
        album->holding = true;
        tap(cell(1)->imageButton);
        settle();
        auto preview = screen()->preview();
        ASSERT_TRUE(preview) << "a tap on a photo opens its preview";
        EXPECT_EQ(preview->index(), 1);
        EXPECT_TRUE(preview->preview()->activityIndicator->visible());
        EXPECT_TRUE(preview->preview()->downloadButton->visible()) << "a photo of the online albums can be saved";
        review("preview-loading", *device);
        album->holding = false;
        preview->close();
        settle();
        EXPECT_FALSE(screen()->preview());
        // open() makes a new AlbumPictures for each device, so the counter starts at 0 and this
        // one cancel belongs to the preview just closed.
        EXPECT_EQ(album->cancels, 1) << "the file still queued is cancelled";

        tap(cell(1)->imageButton);
        settle();
        // The first preview has been closed, so the pointer is fetched again rather than reused.
        preview = screen()->preview();
        ASSERT_TRUE(preview);
        loadPictures();
        auto& view = *preview->preview();
        EXPECT_TRUE(view.tickBox->visible());
        EXPECT_FALSE(view.tickBox->selected());
        review("preview-shown", *device);
        tap(view.tickBox);
        settle();
        ASSERT_EQ(destination->list.length(), 1u) << "the tick marks the photo through the grid";
        EXPECT_EQ(destination->list.getAt(0), albums[0]->getImages().getAt(1));

        auto box = view.container->renderedView()->getBounds(stage.get());
        const double y = box.y + box.height / 2, x = box.x + box.width / 2;
        // One millimetre in pixels, taken from the device's screen. The threshold is a physical
        // length, so the same finger movement is tested on the phone and on the tablet.
        const double mm = ::util::system::DeviceScreen::mmToPixels(1);
        // This preview has already loaded its photo, so downloads are compared with the number
        // reached here and not with zero.
        const int before = album->downloads;
        stage->pointerDown(x, y);
        stage->pointerMove(x - mm, y);
        stage->pointerUp(x - mm, y);
        settle();
        EXPECT_EQ(preview->index(), 1) << "under 1.5 mm nothing moves";
        EXPECT_EQ(album->downloads, before) << "and nothing loads";
        stage->pointerDown(x, y);
        stage->pointerMove(x - box.width / 3, y);
        stage->pointerUp(x - box.width / 3, y);
        // Moving on to the neighbour takes time after the finger is lifted, so half a second
        // passes before the index is read.
        advance(500);
        settle();
        EXPECT_EQ(preview->index(), 2) << "a third of the width to the left shows the next photo";
        EXPECT_EQ(album->downloads, before + 1);
        EXPECT_EQ(preview->image(), albums[0]->getImages().getAt(2));
        preview->close();
        settle();
    }
}

TEST_F(ImageSelectionScreenTest, APreviewWhoseFileFailsOffersRetry) {
    albumOf("Holiday", 3, 0xFF3366AA);
    open(PHONE);
    loadAlbums();
    tapSource();
    tapAlbum(0);
    // Has to be set before the tap, since AlbumPictures copies the flag when the download is
    // requested. Clearing it further down therefore affects the request made by the retry button.
    album->failing = true;
    tap(cell(0)->imageButton);
    settle();
    auto preview = screen()->preview();
    ASSERT_TRUE(preview);
    auto& view = *preview->preview();
    EXPECT_TRUE(view.errorPanel->visible());
    EXPECT_FALSE(view.tickBox->visible());
    review("preview-failed", PHONE);
    album->failing = false;
    tap(view.retryButton);
    settle();
    loadPictures();
    EXPECT_FALSE(view.errorPanel->visible());
    EXPECT_TRUE(view.tickBox->visible());
}

// A photo book in the cart, priced by its page count.
class FakeBook : public model::transient::CartItem, public model::transient::ICartItemPageBased {
public:
    // Takes the translator from the injector, so the book can be made only after open() has mapped
    // one. That is why tests pass a function in makeItem and not a finished book.
    explicit FakeBook(platform::Injector& in)
        : CartItem(in.get<model::transient::ObjectTranslator>(), "book", "1", 0) {}
    int32_t minImagesRequired() const override { return minImagesRequiredValue; }
    int32_t minImagesRequiredValue = 20;
    // Gives the totals the tests expect: 20 pages cost 10 + 0.5 * 20 = 20, 24 pages cost 22 and 28
    // pages cost 24.
    double getPriceByPage(int32_t pages) override { return 10.0 + 0.5 * pages; }
    int32_t minChargablePages() const override { return pages; }
    int32_t maxChargablePages() const override { return maxChargable; }
    int32_t maxImagesPerPage() const override { return 4; }
    int32_t maxImagesRequired() const override { return 0; }
    int32_t minPagesRequired() const override { return pages; }
    int32_t getNumChargablePagesSelected() const override { return pages; }
    // The value is kept in `chosen` and leaves `pages` alone, so a test can read exactly what was
    // set. While nothing has been set, `chosen` is -1.
    void setNumChargablePagesSelected(int32_t value) override { chosen = value; }
    bool singleSide() const override { return false; }
    bool useExtraPage() const override { return false; }
    std::shared_ptr<model::transient::JobDetailExtraPage> getExtraPageJobDetail(int32_t) override { return nullptr; }
    // The recommendation is fixed by the test and ignores the number of photos.
    int32_t getNumPagesByImagesSelected(double) const override { return recommended; }
    // A `maxChargable` of 0 sets no upper bound: the book test below expects 28 recommended pages
    // to stay 28 with 0, and to become 24 with 24.
    int32_t pages = 20, recommended = 20, maxChargable = 0, chosen = -1;
};

class AlbumScreensTest : public ImageSelectionScreenTest {
protected:
    std::shared_ptr<events::EventsEditorController> editor() { return screen()->albumList()->eventsEditor(); }
    std::shared_ptr<AlbumSelection> albumList() {
        return std::dynamic_pointer_cast<AlbumSelection>(screen()->albumList()->view());
    }
    // Null past the last tile, which is what ends the loop in tileNames().
    std::shared_ptr<AlbumView> tile(unsigned index) {
        auto tiles = albumList()->albumsList;
        return index < tiles->numChildren() ? std::dynamic_pointer_cast<AlbumView>(tiles->getViewAt(index)) : nullptr;
    }
    std::vector<std::string> tileNames() {
        std::vector<std::string> names;
        // The tile is the loop's condition, so the list stops at the first position without one.
        // The add tile is written as "+" in place of a title.
        for (unsigned i = 0; auto t = tile(i); ++i) names.push_back(t->isAddAlbum ? "+" : t->titleView->text());
        return names;
    }
    std::vector<std::string> editorRows() {
        std::vector<std::string> names;
        auto rows = editor()->editor()->eventAlbumsList;
        // Rows that show no album are passed over, so the names are those of the event albums
        // alone.
        for (unsigned i = 0; i < rows->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<EventAlbumView>(rows->getViewAt(i)); row && row->album)
                names.push_back(row->titleView->text() + " " + row->descriptionView->text());
        return names;
    }
    void typeCode(const std::string& code) {
        auto input = editor()->editor()->eventCodeInput->textInput;
        input->setText(code);
        // The signal is emitted by hand because the text is set from code and not typed. The frame
        // after it gives the editor time to take up the new text before the button is pressed.
        input->inputChanged().emit(input.get());
        frames(1);
    }
    AlbumPtr eventAlbum(const std::string& name, int count, uint32_t colour) {
        auto a = albumOf(name, count, colour);
        // The flag is the only difference from an ordinary album. Both kinds go into the same
        // account list, and the screen has to separate them.
        a->isEvent = true;
        return a;
    }
};

TEST_F(AlbumScreensTest, EventAlbumsListUnderTheirOwnSourceHeadedByTheAddTile) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        albums.clear();
        albumOf("Holiday", 7, 0xFF3366AA);
        eventAlbum("Wedding", 12, 0xFFAA3355);
        albumOf("Garden", 4, 0xFF55AA33);
        eventAlbum("School fair", 3, 0xFFDD9922);
        // Read by open(), which maps the settings that allow event albums. Setting it afterwards
        // would have no effect on this pass.
        events = true;
        destination = std::make_shared<FakeDestination>();
        open(*device);
        loadAlbums();
        tapSource();
        // Ordinary and event albums were added in turn, so the two lists also show that separating
        // them keeps their order.
        EXPECT_EQ(tileNames(), (std::vector<std::string>{"Holiday", "Garden"})) << "the account lists no event albums";
        EXPECT_EQ(screen()->content()->albumCountView->text(), "2 albums") << "event albums count under their source";
        auto eventsSource = screen()->sourceList()->choice().eventsSource();
        ASSERT_TRUE(eventsSource);
        tapSource(eventsSource);
        EXPECT_EQ(tileNames(), (std::vector<std::string>{"+", "Wedding", "School fair"}));
        EXPECT_EQ(tile(0)->addAlbumButton->label(), "Add an event");
        EXPECT_FALSE(tile(0)->albumContent->visible());
        EXPECT_EQ(tile(1)->descriptionView->text(), "12 photos");
        EXPECT_FALSE(screen()->albumList()->album()) << "no album is chosen by itself";
        // albums[1] is "Wedding". Its count is changed while its tile is on show, without the list
        // being loaded again.
        albums[1]->setImageCount(13);
        frames(1);
        EXPECT_EQ(tile(1)->descriptionView->text(), "13 photos") << "the tile follows the album's count";
        review("albums-events", *device);

        // The add tile opens the editor with the account's event albums.
        tap(tile(0));
        settle();
        ASSERT_TRUE(editor() && editor()->isOpen());
        EXPECT_EQ(editorRows(), (std::vector<std::string>{"Wedding 13 photos", "School fair 3 photos"}));
        EXPECT_FALSE(screen()->albumList()->album());
        std::vector<std::string> sent;
        // Listens between the editor and the account service. One press must give one event here
        // and one call in backend->calls, and both must carry the code without the blanks around
        // it. The subscription is held in `listening` for the rest of this pass.
        auto listening = bus->subscribe(events::EventsModuleEvent::ADD_EVENT_REQUESTED, [&](platform::Event& e) {
            sent.push_back(dynamic_cast<events::EventsModuleEvent&>(e).code);
        });
        typeCode(" \t ");
        tap(editor()->editor()->addEventButton);
        EXPECT_TRUE(sent.empty()) << "blanks send nothing";
        typeCode("  GALA-2026 \n");
        review("events-editor", *device);
        tap(editor()->editor()->addEventButton);
        EXPECT_EQ(sent, std::vector<std::string>{"GALA-2026"});
        EXPECT_EQ(backend->calls, std::vector<std::string>{"addEvent GALA-2026"});
        EXPECT_EQ(editor()->editor()->eventCodeInput->text(), "  GALA-2026 \n") << "the field keeps the text as typed";

        // The backend answers with the event's album: the account takes it
        // first, and the open editor refills on completion.
        ASSERT_TRUE(overlay->waitPanel()) << "the code is being checked";
        // The recorded service gives no answer, so the response is built here and dispatched on
        // the bus the way the service would. Its picture_count of 40 appears below as "40 photos".
        auto answer = platform::Value::array(
            {platform::Value::object({{"album_id", 90}, {"name", "Gala night"}, {"shared", true}, {"picture_count", 40}})});
        bus->dispatchEvent(std::make_shared<service::events::AccountServiceResponseEvent>(
            service::events::AccountServiceResponseEvent::ADD_EVENT_RESPONSE,
            std::make_shared<service::remote::Response>("addCustomerEvent", nullptr, platform::Value(), answer, nullptr)));
        settle();
        ASSERT_TRUE(overlay->currentAlert()) << "the event's albums are announced";
        // The alert is closed without a button press, so that the editor underneath can be read
        // and used again.
        overlay->currentAlert()->dismissWithData({});
        settle();
        // The added album stands ahead of those the account had before.
        EXPECT_EQ(editorRows(), (std::vector<std::string>{"Gala night 40 photos", "Wedding 13 photos", "School fair 3 photos"}));
        review("events-editor-added", *device);
        tap(buttonReading(editor()->dialogue()->content(), "Close"));
        settle();
        EXPECT_FALSE(editor()->isOpen());
        EXPECT_EQ(tileNames(), (std::vector<std::string>{"+", "Gala night", "Wedding", "School fair"}))
            << "the event list follows the account's albums";

        tap(tile(0));
        settle();
        ASSERT_TRUE(editor()->isOpen());
        EXPECT_EQ(editor()->editor()->eventCodeInput->text(), "") << "a new opening starts empty";
        EXPECT_FALSE(backKey()) << "the back key closes the editor";
        settle();
        EXPECT_FALSE(editor()->isOpen());
    }
}

TEST_F(AlbumScreensTest, WithoutEventsTheEventSourceIsNotListedAndTheAccountShowsNoAddTile) {
    albumOf("Holiday", 7, 0xFF3366AA);
    eventAlbum("Wedding", 12, 0xFFAA3355);
    // `events` stays false, while the account does hold an event album. It must show neither as a
    // source nor as a tile nor among the account's own albums.
    open(PHONE);
    loadAlbums();
    tapSource();
    EXPECT_EQ(tileNames(), std::vector<std::string>{"Holiday"});
    for (const auto& listed : screen()->sourceList()->choice().listed())
        EXPECT_NE(listed, screen()->sourceList()->choice().eventsSource());
}

TEST_F(AlbumScreensTest, AnEmptyAlbumIsRefusedWithItsAlert) {
    albumOf("Empty", 0, 0xFF3366AA);
    albumOf("Garden", 4, 0xFF55AA33);
    open(PHONE);
    texts->texts["noImagesInAlbum"] = "This album has no photos yet.";
    loadAlbums();
    tapSource();
    tapAlbum(0);
    // The tap on the empty album chooses nothing, so the screen is still on the list of albums
    // when the alert appears.
    EXPECT_FALSE(screen()->albumList()->album());
    ASSERT_TRUE(overlay->currentAlert());
    auto alert = std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(overlay->currentAlert()->content());
    ASSERT_TRUE(alert && alert->messageView);
    EXPECT_EQ(alert->messageView->text(), "This album has no photos yet.");
    EXPECT_TRUE(albumList()->albumsList->visible()) << "the list stays";
    overlay->currentAlert()->dismissWithData({});
    settle();
    // The refusal leaves nothing behind: after the alert the next album opens as usual.
    tapAlbum(1);
    EXPECT_EQ(screen()->albumList()->album(), albums[1]);
}

TEST_F(AlbumScreensTest, TheGuideSaysHowManyPhotosTheBookTakesAndItsPriceOnceThereAreEnough) {
    struct Case {
        int pages, min, max, selected;
        std::string count, pagesText, price;
    };
    // In the first row 0 photos are below the minimum of 20, so the text asks for photos and no
    // price is given. In the second, 21 are enough, and 20 pages cost 10 + 0.5 * 20 = 20. In the
    // last two rows the minimum equals the maximum, so one number is named instead of a range.
    const std::vector<Case> cases = {
        {20, 20, 80, 0, "Choose 20 to 80 photos for your Photo book.", "", ""},
        {20, 20, 80, 21, "20 to 80 photos", "20 pages", "Total <b>$20.00</b>"},
        {20, 20, 20, 3, "Choose 20 photos for your Photo book.", "", ""},
        {20, 20, 20, 20, "20 photos", "20 pages", "Total <b>$20.00</b>"},
    };
    for (const auto* device : {&PHONE, &TABLET})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(device->name) + " " + std::to_string(c.max) + "/" + std::to_string(c.selected));
            albums.clear();
            albumOf("Holiday", 24, 0xFF3366AA);
            destination = std::make_shared<FakeDestination>();
            destination->guide = true;
            destination->min = c.min;
            destination->max = c.max;
            // Captures the case by reference, which is sound because open() calls the function
            // just below, while the case still exists.
            makeItem = [&c](platform::Injector& in) {
                auto book = std::make_shared<FakeBook>(in);
                book->pages = c.pages;
                return book;
            };
            open(*device);
            loadAlbums();
            tapSource();
            tapAlbum(0);
            // The photos go straight into the destination's list and no cell is tapped, so the
            // guide is shown to follow the list itself.
            for (int i = 0; i < c.selected; ++i) destination->list.add(albums[0]->getImages().getAt(static_cast<size_t>(i)));
            settle();
            auto guide = screen()->guide();
            ASSERT_TRUE(guide && guide->guide());
            EXPECT_EQ(guide->guide()->pictureCountInfoText->text(), c.count);
            // An empty page text in the table marks the rows with too few photos, where the price
            // panel must stay hidden.
            const bool enough = !c.pagesText.empty();
            EXPECT_EQ(guide->guide()->pricePageInfoPanel->visible(), enough);
            if (enough) {
                EXPECT_EQ(guide->guide()->pageTotalText->text(), c.pagesText);
                EXPECT_EQ(guide->guide()->priceTotalText->text(), c.price);
            }
            if (c.max == 80) review(enough ? "guide-enough" : "guide-wanted", *device);
        }
}

// The phone's native photo grid keeps the frame it was made with (its
// native side takes no new one) and floats over the screen: the guide under
// it is as high before the photos are enough as after, when it shows the
// pages and the total beside the count, so the photos' frame never changes
// and no photo covers the guide's texts.
TEST_F(AlbumScreensTest, ThePhotosKeepTheirFrameWhenTheGuideShowsThePagesAndTheTotal) {
    // The program's own window too: 540 by 960 at 200 pixels an inch.
    static constexpr mobile::module::ui::test::Device PHONE_WINDOW{"phone-window", 5.5, true, 200, 540, 960};
    for (const auto* device : {&PHONE, &PHONE_WINDOW, &TABLET}) {
        SCOPED_TRACE(device->name);
        albums.clear();
        albumOf("Holiday", 24, 0xFF3366AA);
        destination = std::make_shared<FakeDestination>();
        destination->guide = true;
        // Twenty-one photos are wanted and the album has twenty-four, so adding them all takes the
        // guide from asking for photos to showing the pages and the total.
        destination->min = 21;
        destination->max = 121;
        makeItem = [](platform::Injector& in) {
            auto book = std::make_shared<FakeBook>(in);
            book->pages = 20;
            return book;
        };
        open(*device);
        loadAlbums();
        tapSource();
        tapAlbum(0);
        settle();
        const auto& content = *screen()->content();
        // Taken while the destination is still empty, as the frame to compare with once the guide
        // shows its second panel.
        const auto before = content.imageGridContainer->frame();
        for (int i = 0; i < 24; ++i) destination->list.add(albums[0]->getImages().getAt(static_cast<size_t>(i)));
        settle();
        auto guide = screen()->guide();
        ASSERT_TRUE(guide && guide->guide());
        ASSERT_TRUE(guide->guide()->pricePageInfoPanel->visible()) << "the photos are enough";
        const auto after = content.imageGridContainer->frame();
        EXPECT_EQ(after.y(), before.y());
        EXPECT_EQ(after.height(), before.height()) << "the photos' frame changed when the guide showed the total";
        // Both edges are converted to stage coordinates, since the two containers need not share a
        // parent.
        const auto bottom = content.imageGridContainer->renderedView()->localToGlobal({0, static_cast<double>(after.height())});
        const auto top = content.imageGuideContainer->renderedView()->localToGlobal({0, 0});
        EXPECT_GE(top.y, bottom.y - 0.5) << "the guide lies over the photos";
    }
}

TEST_F(AlbumScreensTest, ConfirmingABookOffersThePagesItsPhotosFillWithTheirPrices) {
    struct Case {
        int recommended, maxChargable;
        bool offered;
        int chosen;  // after a press on the first button
    };
    // 28 recommended pages exceed the book's 20, so they are offered. With at most 24 chargeable
    // the offer drops to 24. A recommendation of 20 adds nothing and 18 lies below the book's own
    // count, so neither is offered and 20 pages are set.
    const std::vector<Case> cases = {{28, 0, true, 28}, {28, 24, true, 24}, {20, 0, false, 20}, {18, 0, false, 20}};
    for (const auto* device : {&PHONE, &TABLET})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(device->name) + " " + std::to_string(c.recommended) + "/" + std::to_string(c.maxChargable));
            albums.clear();
            albumOf("Holiday", 3, 0xFF3366AA);
            // Declared outside the function so that the test can still reach the book after open()
            // has put it into the cart, and read `chosen` at the end.
            std::shared_ptr<FakeBook> book;
            makeItem = [&](platform::Injector& in) {
                book = std::make_shared<FakeBook>(in);
                book->recommended = c.recommended;
                book->maxChargable = c.maxChargable;
                return book;
            };
            open(*device);
            for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"additionalPagesTitle", "More pages?"},
                     {"additionalPagesMessage", "Your photos would fill {0} pages."},
                     {"additionalPagesOption", "<b>{0} pages</b> for {1}"}, {"minimumPagesOption", "{0} pages for {1}"}})
                texts->texts[key] = text;
            std::shared_ptr<AdditionalPagesController> offer;
            // The factory keeps hold of the controller it makes. `offer` therefore stays null
            // unless the validation asks for one.
            injector->mapFactory<AdditionalPagesController>([&](platform::Injector& in) {
                offer = in.instantiate<AdditionalPagesController>();
                return offer;
            });
            // The cart's real adapter is used here, not the fake destination, so the validation
            // works on the book that open() made the current item.
            CartSelectMediaAdapter cartDest(*injector);
            cartDest.startAddingImages(ImageSelectionMode::MULTI_IMAGE);
            bool confirmed = false;
            // The callback is the permission to go on. Without an offer it has come by the time
            // the screen settles; with one it waits for a button in the dialogue.
            cartDest.validateImageSelection([&] { confirmed = true; });
            settle();
            EXPECT_EQ(confirmed, !c.offered);
            if (c.offered) {
                ASSERT_TRUE(offer && offer->content());
                auto& view = *offer->content();
                EXPECT_EQ(view.additionalPageTextView->text(), "Your photos would fill " + std::to_string(c.chosen) + " pages.");
                // Integer division is exact here because the page counts are even: 28 gives 10 +
                // 14 = 24 and 24 gives 10 + 12 = 22, the same as getPriceByPage().
                EXPECT_EQ(view.additionalPageButton->labelView->text(),
                          "<b>" + std::to_string(c.chosen) + " pages</b> for $" + std::to_string(10 + c.chosen / 2) + ".00");
                EXPECT_EQ(view.minimumPageButton->labelView->text(), "20 pages for $20.00");
                backKey();
                settle();
                EXPECT_FALSE(confirmed) << "the offer cannot be cancelled";
                if (c.recommended == 28 && c.maxChargable == 0) review("extra-pages-offer", *device);
                // Takes the larger book. The checks after the block hold for both paths:
                // confirmed, with the page count from the table.
                tap(view.additionalPageButton);
                settle();
            }
            EXPECT_TRUE(confirmed);
            EXPECT_EQ(book->chosen, c.chosen);
            // Ends what startAddingImages() began, so the next case starts without a selection in
            // progress.
            cartDest.finishAddingImages(true);
        }
}

TEST_F(AlbumScreensTest, AProductOfAFixedCountSaysSoOnce) {
    albumOf("Holiday", 6, 0xFF3366AA);
    // makeItem stays unset, so open() puts no page-priced book into the cart. The panel for pages
    // and price stays hidden, and the text is the same with 0 photos and with 4.
    destination->guide = true;
    destination->min = 4;
    open(PHONE);
    loadAlbums();
    tapSource();
    tapAlbum(0);
    auto guide = screen()->guide();
    ASSERT_TRUE(guide && guide->guide());
    EXPECT_EQ(guide->guide()->pictureCountInfoText->text(), "Choose 4 photos for your Photo book.");
    EXPECT_FALSE(guide->guide()->pricePageInfoPanel->visible());
    for (int i = 0; i < 4; ++i) destination->list.add(albums[0]->getImages().getAt(static_cast<size_t>(i)));
    settle();
    EXPECT_EQ(guide->guide()->pictureCountInfoText->text(), "Choose 4 photos for your Photo book.") << "it does not change";
    review("guide-fixed", PHONE);
}

// The selection screen on an emulated phone: the native photo grid drawn on
// the stage's overlay over the phone's photo folder, driven by pointer.
class NativeGridScreenTest : public ImageSelectionScreenTest {
protected:
    // The native grid is disposed while its phone still exists. The screens go next, then the
    // guard puts the former runtime back, and the phone is released last.
    void TearDown() override {
        if (auto grid = ane::ui::ImageSelectionView::selectionView()) grid->dispose();
        ImageSelectionScreenTest::TearDown();
        scoped.reset();
        phone.reset();
    }
    // Opens the screen on an emulated phone over a folder of real picture files. The photos are
    // written and the runtime is installed before open(), because the screen picks its kind of
    // grid and its sources from what it finds there.
    void openPhone(const ui::test::Device& device) {
        makePhotos();
        platform::EmulatedDeviceOptions o;
        o.photoFolder = folder.string();
        phone = std::make_shared<platform::EmulatedDeviceRuntime>(o);
        scoped.reset();  // the guard of a run before puts back what it found
        // Assigning over a guard still alive would build the new one first and destroy the old one
        // after it, and the old one's restoring would then undo the new runtime. The reset before
        // this line avoids that order.
        scoped = std::make_unique<platform::ScopedNativeRuntime>(phone);
        open(device);
    }
    // The desktop whose photo library is the folder (the user's pictures),
    // on the desktop's own platform.
    void openDesktop(const ui::test::Device& device) {
        ::util::system::Platform::simulatePlatform(::util::system::Platform::LINUX);
        makePhotos();
        scoped.reset();
        // The runtime is handed to the guard directly, so `phone` stays null and tests that open
        // the desktop must not use it.
        scoped = std::make_unique<platform::ScopedNativeRuntime>(std::make_shared<platform::DesktopRuntime>(folder));
        open(device);
    }
    void makePhotos() {
        // Lies inside the test's own storage. Five photos in one folder and two in the other give
        // the counts 5 and 2, and 7 for the album of all photos. A second call writes the same
        // files again.
        folder = storage.path() / "phone-photos";
        const uint32_t colours[] = {0xFFD35400, 0xFF2980B9, 0xFF27AE60, 0xFF8E44AD, 0xFFF1C40F};
        // The numbers in the names follow the order of the cells, so the tests can expect cell 1
        // to be h1.jpg.
        for (int i = 0; i < 5; ++i) photo(folder / "Holiday" / ("h" + std::to_string(i) + ".jpg"), colours[i]);
        for (int i = 0; i < 2; ++i) photo(folder / "Trees" / ("t" + std::to_string(i) + ".jpg"), 0xFF16A085);
    }
    static void photo(const std::filesystem::path& file, uint32_t colour) {
        std::filesystem::create_directories(file.parent_path());
        platform::BitmapData bitmap(640, 480, false, colour);
        bitmap.fillRect(platform::Rectangle{0, 300, 640, 180}, 0xFF3B3B3B);
        bitmap.fillRect(platform::Rectangle{420, 60, 120, 120}, 0xFFFFF3C4);
        ASSERT_TRUE(platform::ImageCodec::writeJPEG(bitmap, file.string(), 85));
    }
    // Null when the screen uses the list grid, so the tests assert on it before they work with
    // cells.
    NativeImageGridController* native() { return dynamic_cast<NativeImageGridController*>(screen()->grid()); }
    // Frames until `done`: the photo folder is read and the thumbnails are
    // decoded on the emulated phone's worker threads; the bound only turns a
    // hang into a failure.
    bool until(const std::function<bool()>& done) {
        return test_support::stepUntil(done, [&] { frames(1); });
    }
    // The native grid is not part of the screen's views; it hangs in the stage's overlay under
    // this name. Without a grid the lookup gives null.
    platform::DisplayObjectContainer* gridRoot() {
        return dynamic_cast<platform::DisplayObjectContainer*>(stage->overlay().getChildByName("nativeImageSelection").get());
    }
    // Counts the cells whose picture has been decoded. Cells still waiting are left out, and a
    // missing or hidden grid counts as 0, so the tests can wait for an exact number. It relies on
    // the layout of the grid: the root's first child holds the cells, and a cell's first child is
    // its picture.
    size_t thumbnails() {
        auto* root = gridRoot();
        if (!root || !root->visible()) return 0;
        auto* content = dynamic_cast<platform::DisplayObjectContainer*>(root->getChildAt(0).get());
        size_t n = 0;
        for (int i = 0; content && i < content->numChildren(); ++i) {
            auto* cell = dynamic_cast<platform::DisplayObjectContainer*>(content->getChildAt(i).get());
            auto* picture = cell ? dynamic_cast<platform::Bitmap*>(cell->getChildAt(0).get()) : nullptr;
            if (picture && picture->bitmapData()) ++n;
        }
        return n;
    }
    // The stage point of a cell's mark (its top right corner) or of its photo.
    platform::Point cellPoint(int index, bool mark) {
        // The position is computed from the grid's own configuration, as there is no view to ask.
        // With 4 images to a row, index 5 lies in column 1 and row 1, one pitch right and one
        // down. Scrolling is not part of the sum, so it holds while the grid is at its top.
        const auto& c = native()->host()->config();
        const double pitch = c.thumbSize + c.imagesSpacing;
        const double x = c.x + c.offsetX + c.margin + (index % c.imagesPerRow) * pitch;
        const double y = c.y + c.offsetY + c.margin + (index / c.imagesPerRow) * pitch;
        // The mark is hit 10 pixels in from the top right corner. The photo is hit a third across
        // and 0.7 down, well away from the mark, because the two do different things.
        return mark ? platform::Point{x + c.thumbSize - 10, y + 10} : platform::Point{x + c.thumbSize / 3.0, y + c.thumbSize * 0.7};
    }
    void tapCell(int index, bool mark) {
        // The pointer goes to the stage and not to a view, since the cells lie on the overlay.
        auto p = cellPoint(index, mark);
        stage->pointerDown(p.x, p.y);
        stage->pointerUp(p.x, p.y);
        settle();
    }
    // The device also lists an album of all photos, so tiles are found by name and not by a fixed
    // index. The tap itself is left to tapAlbum().
    void tapAlbumNamed(const std::string& name) {
        auto tiles = std::dynamic_pointer_cast<AlbumSelection>(screen()->albumList()->view())->albumsList;
        for (unsigned i = 0; i < tiles->numChildren(); ++i) {
            auto tile = std::dynamic_pointer_cast<AlbumView>(tiles->getViewAt(i));
            if (tile && tile->album && tile->album->name == name) {
                tapAlbum(static_cast<int>(i));
                return;
            }
        }
        FAIL() << "no tile " << name;
    }
    // A picked photo's nativeUrl is compared with this: the plain file path, without a scheme in
    // front.
    std::string photoUrl(const std::string& rel) const { return (folder / rel).string(); }

    std::filesystem::path folder;
    std::unique_ptr<platform::ScopedNativeRuntime> scoped;
};

TEST_F(NativeGridScreenTest, APersonPicksTheirOwnPhotosFromThePhonesAlbums) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        destination = std::make_shared<FakeDestination>();
        destination->min = 2;
        openPhone(*device);
        ASSERT_NE(native(), nullptr) << "a phone shows the native grid";
        auto deviceSource = get<albumSource::SourceManager>()->deviceSource();
        ASSERT_TRUE(deviceSource);
        tapSource(deviceSource);
        ASSERT_TRUE(until([&] { return deviceSource->state() == AlbumSource::STATE_LOADED; }));
        settle();
        tapAlbumNamed("Holiday");
        ASSERT_TRUE(until([&] { return thumbnails() == 5; })) << "the album's thumbnails are drawn";
        tapCell(1, true);
        tapCell(3, true);
        // The marks reach the destination through the native grid's events, so the test waits for
        // them rather than reading the list at once.
        ASSERT_TRUE(until([&] { return destination->list.length() == 2; }));
        // The first mark set was on cell 1, so h1.jpg comes first in the destination.
        EXPECT_EQ(destination->list.getAt(0)->nativeUrl, photoUrl("Holiday/h1.jpg"));
        EXPECT_EQ(native()->albumSelectionCount(), 2);
        EXPECT_FALSE(screen()->content()->continueButton->disabled());
        review("native-device-album", *device);

        // Unmarking takes the photo out; a tap on a photo opens its preview.
        tapCell(1, true);
        ASSERT_TRUE(until([&] { return destination->list.length() == 1; }));
        // The same cell takes two kinds of tap: on its corner it is marked, and on the photo, as
        // here, it opens the preview and leaves the selection alone.
        tapCell(0, false);
        ASSERT_TRUE(until([&] { return screen()->preview() != nullptr; }));
        screen()->preview()->close();
        settle();

        // Select-all marks the rest of the album.
        tap(screen()->content()->selectAllButton);
        advance(500);
        // One photo was still marked, so select-all adds the four others and none twice.
        ASSERT_TRUE(until([&] { return destination->list.length() == 5; }));
        tap(screen()->content()->selectionsTabButton);
        settle();
        ASSERT_TRUE(until([&] { return thumbnails() == 5; }));
        review("native-selections", *device);
        tap(screen()->content()->continueButton);
        settle();
        EXPECT_TRUE(PickPhotosProcess::finished);
        // The grid is disposed before the next pass puts another phone in place, as TearDown()
        // does after the last one.
        if (auto grid = ane::ui::ImageSelectionView::selectionView()) grid->dispose();
    }
}

// A desktop's photo library (the user's pictures folder, or the demo
// photos): the device's albums, its grid on the stage's overlay and the
// photos picked by their file paths, as on a phone, without any question.
TEST_F(NativeGridScreenTest, OnTheDesktopAPersonPicksPhotosFromThePicturesFolder) {
    destination = std::make_shared<FakeDestination>();
    destination->min = 2;
    openDesktop(TABLET);
    EXPECT_FALSE(platform::NativeRuntime::current().isPhone());
    ASSERT_NE(native(), nullptr) << "the library shows its grid";
    auto deviceSource = get<albumSource::SourceManager>()->deviceSource();
    ASSERT_TRUE(deviceSource);
    tapSource(deviceSource);
    ASSERT_TRUE(until([&] { return deviceSource->state() == AlbumSource::STATE_LOADED; })) << deviceSource->state();
    settle();
    std::vector<std::pair<std::string, int>> albums;
    // Name and count are compared together. "All Photos" comes first and holds the photos of both
    // folders, 5 + 2 = 7.
    for (const auto& album : deviceSource->albums()) albums.emplace_back(album->name, album->getImageCount());
    EXPECT_EQ(albums, (std::vector<std::pair<std::string, int>>{{"All Photos", 7}, {"Holiday", 5}, {"Trees", 2}}));
    tapAlbumNamed("Holiday");

    ASSERT_TRUE(until([&] { return thumbnails() == 5; })) << "the album's thumbnails are drawn";
    tapCell(1, true);
    tapCell(3, true);
    ASSERT_TRUE(until([&] { return destination->list.length() == 2; }));
    EXPECT_EQ(destination->list.getAt(0)->nativeUrl, photoUrl("Holiday/h1.jpg"));
    EXPECT_EQ(destination->list.getAt(1)->nativeUrl, photoUrl("Holiday/h3.jpg"));
    EXPECT_FALSE(screen()->content()->continueButton->disabled());
    review("desktop-pictures-album", TABLET);
}

// The phone announces its albums when a saved photo changes the library:
// the list shown refreshes once, and the answer to that refresh (like every
// answer to a load) refreshes nothing.
TEST_F(NativeGridScreenTest, APhotoSavedToThePhoneRefreshesTheDeviceAlbumsOnceAndNotForEver) {
    openPhone(PHONE);
    auto deviceSource = get<albumSource::SourceManager>()->deviceSource();
    ASSERT_TRUE(deviceSource);
    // `refreshes` counts the requests to load the albums anew, and `ready` counts the answers to
    // loads. Keeping them apart is what lets the test show that an answer does not cause another
    // request.
    int refreshes = 0, ready = 0;
    auto refreshing = bus->subscribe(albumSource::SourceEvent::ALBUMS_REFRESH, [&](platform::Event&) { ++refreshes; });
    auto assistant = get<ane::ImageAssistant>();
    auto answered = assistant->subscribe(ane::events::ImageAssistantEvent::DEVICE_ALBUMS_READY,
                                         [&](platform::Event&) { ++ready; });
    // The first load may end without an answer this test sees (the
    // start-up's own load of the phone's albums answers the source): the
    // source loaded is what counts.
    tapSource(deviceSource);
    ASSERT_TRUE(until([&] { return deviceSource->state() == AlbumSource::STATE_LOADED; }))
        << "state " << deviceSource->state() << ", albums ready " << ready;
    settle();
    const auto names = [&] {
        std::vector<std::string> listed;
        for (const auto& album : deviceSource->albums()) listed.push_back(album->name);
        return listed;
    };
    // The list before the photo is saved. "Camera Roll" is not in it, so its appearance later can
    // be put down to the saved photo.
    const auto first = names();
    ASSERT_EQ(std::count(first.begin(), first.end(), "Camera Roll"), 0);
    EXPECT_EQ(refreshes, 0) << "the answer to the first load refreshes nothing";

    // Written beside the photo folder and not into it, so the library learns of the picture
    // through addToPhotoLibrary() alone.
    photo(storage.path() / "saved.jpg", 0xFFC0392B);
    auto bytes = platform::readWholeFile(storage.path() / "saved.jpg");
    ASSERT_TRUE(bytes);
    bool saved = false;
    phone->addToPhotoLibrary(*bytes, [&](bool ok, const std::string&) { saved = ok; });
    // Waits for two things that may come in either order: the phone's confirmation that the photo
    // is saved, and the new album in the source's list.
    ASSERT_TRUE(until([&] {
        auto listed = names();
        return saved && std::find(listed.begin(), listed.end(), "Camera Roll") != listed.end();
    })) << "the new album is listed after the announcement";
    settle();
    EXPECT_EQ(refreshes, 1) << "one refresh for one change";

    // Another load's answer comes and goes: still no refresh.
    const int before = ready;
    // Loads directly, without a change in the library. If an answer asked for a refresh, that
    // refresh would bring another answer and the loading would never end.
    assistant->loadAlbums();
    ASSERT_TRUE(until([&] { return ready == before + 1; }));
    settle();
    EXPECT_EQ(refreshes, 1);
    auto tiles = std::dynamic_pointer_cast<AlbumSelection>(screen()->albumList()->view())->albumsList;
    bool shown = false;
    for (unsigned i = 0; i < tiles->numChildren(); ++i)
        if (auto tile = std::dynamic_pointer_cast<AlbumView>(tiles->getViewAt(i)); tile && tile->album)
            shown = shown || tile->album->name == "Camera Roll";
    EXPECT_TRUE(shown) << "the list shows the new album";
    review("native-device-albums-refreshed", PHONE);
}

TEST_F(NativeGridScreenTest, AnOnlineAlbumShowsThroughTheBridgeWithItsMarks) {
    albumOf("Holiday", 7, 0xFF3366AA);
    openPhone(PHONE);
    loadAlbums();
    tapSource();
    tapAlbum(0);
    // The photos belong to the account, yet they are drawn by the same native grid as the phone's
    // own, one cell for each of the seven.
    ASSERT_TRUE(until([&] { return thumbnails() == 7; })) << "thumbnails fetched through the bridge";
    tapCell(2, true);
    tapCell(4, true);
    ASSERT_TRUE(until([&] { return destination->list.length() == 2; }));
    // Compared by pointer: the pick that comes back from the native side is the album's own photo
    // and not a new one made from its path.
    EXPECT_EQ(destination->list.getAt(0), albums[0]->getImages().getAt(2));
    review("native-online-album", PHONE);
    // A second tap on the mark takes the photo out again, here for an online album as well.
    tapCell(4, true);
    ASSERT_TRUE(until([&] { return destination->list.length() == 1; }));
}


// The event-code editor against the demo backend: the real account
// service sends what the customer typed; the backend knows two codes.
class EventCodesDemoTest : public AlbumScreensTest {
protected:
    // One backend process serves the whole suite, so what one pass stores there is still present
    // in the next. connect() therefore takes an e-mail address and registers a new customer for
    // each pass.
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }
    void TearDown() override {
        // The mapping goes back to the recorded service first, so the injector lets go of the real
        // one. The service refers to the connection and is released before it. Both go before the
        // base class takes the bus and the account down. The check covers a test that ended before
        // open() made the injector.
        if (injector) injector->mapValue<service::remote::AccountService>(backend);
        accountService.reset();
        connection.reset();
        AlbumScreensTest::TearDown();
    }

    // After open(): the account service talks to the backend, and a new
    // customer of the demo retailer is signed in.
    void connect(const std::string& email) {
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        // The client has to know the backend's certificate authority before the first request goes
        // out.
        http.setCaFile(backend_->authorityFile());
        service::remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        // The connection is given references to members of the fixture and to the bus, so these
        // must outlive it.
        connection = std::make_unique<service::remote::ConnectionImpl>(service::remote::ConnectionImpl::Dependencies{
            *bus, http, aliases, addresses, resolver, monitor,
            service::remote::RestCredential{"mobile_app", "R5342@mojv8Q"}, [] { return false; }});
        accountService = std::make_shared<service::remote::AccountServiceImpl>(
            service::remote::AccountServiceImpl::Dependencies{*bus, *connection, props, *account, analytics, "7093"});
        injector->mapValue<service::remote::AccountService>(accountService);

        // The registration answers on a bus of its own, apart from the screens.
        platform::EventDispatcher quiet;
        service::remote::AccountServiceImpl registrar(
            service::remote::AccountServiceImpl::Dependencies{quiet, *connection, props, *account, analytics, "7093"});
        std::optional<std::string> session;
        // Subscribed before the registration is sent, so the answer cannot be missed.
        auto heard = quiet.subscribe(service::events::AccountServiceResponseEvent::ACCOUNT_REGISTRATION_RESPONSE,
                                     [&](platform::Event& e) {
                                         auto& answer = static_cast<service::events::AccountServiceResponseEvent&>(e);
                                         // An error answer leaves `session` empty. The wait below
                                         // then runs out and the assertion reports that the
                                         // customer was not registered.
                                         if (!answer.isErrorResponse())
                                             session = answer.result()["customer"]["session_id"].toString();
                                     });
        registrar.register_(service::remote::vo::outgoing(
            "RegistrationVO", platform::Value::object({{"EMAIL", email}, {"PASS_WORD", "pw-Secret1"},
                                                       {"FIRST_NAME", "Ida"}, {"LAST_NAME", "Moss"}})));
        // The answer comes from another process, so the loop and the HTTP client are both turned
        // until it is there.
        ASSERT_TRUE(test_support::turnUntil(loop, http, [&] { return session.has_value(); })) << "registered";
        // The screen's account now acts as the new customer, and the codes sent from the editor
        // are added for that customer.
        account->setSessionId(session);
        // Each outcome has its own message: added, already added or unknown. The text returned by
        // send() is therefore enough to tell which answer the backend gave.
        for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"addEventCompleteTitle", "Event added"}, {"addEventCompleteMessage", "The event's albums are yours."},
                 {"eventAlreadyAddedTitle", "Already added"},
                 {"eventAlreadyAddedMessage", "You have added this event before."},
                 {"addEventErrorTitle", "Unknown event"}, {"addEventErrorMessage", "No event has this code."},
                 {"validatingEventCode", "Checking the code"}})
            texts->texts[key] = text;
    }
    // Types `code`, presses the add button and waits for the backend's
    // answer; the alert's message, which is then dismissed.
    std::string send(const std::string& code, const std::string& reviewName = "") {
        typeCode(code);
        tap(editor()->editor()->addEventButton);
        // Each step does three things: it lets the network make progress, runs the callbacks that
        // follow from it, and moves the screens on by a frame so that the alert can appear.
        const bool answered = test_support::stepUntil([&] { return overlay->currentAlert() != nullptr; }, [&] {
            http.waitAndPoll(5);
            loop.turn(false);
            frames(1);
        });
        // Problems are returned as text, since a gtest ASSERT needs a function that returns void.
        // The caller's comparison then fails and shows the text.
        if (!answered) return "no answer";
        settle();
        auto alert = std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(overlay->currentAlert()->content());
        const std::string message = alert && alert->messageView ? alert->messageView->text() : "no message";
        // The review picture is taken before the alert is dismissed, so that the message is on it.
        if (!reviewName.empty()) review(reviewName, *device_);
        overlay->currentAlert()->dismissWithData({});
        settle();
        return message;
    }
    std::vector<std::string> editorTitles() {
        std::vector<std::string> names;
        auto rows = editor()->editor()->eventAlbumsList;
        for (unsigned i = 0; i < rows->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<EventAlbumView>(rows->getViewAt(i)); row && row->album)
                names.push_back(row->titleView->text());
        return names;
    }

    // Declared ahead of `http`, which is built from it: members are made in the order of their
    // declaration and destroyed in reverse.
    platform::FrameLoop loop;
    platform::HttpClient http{loop};
    platform::ClassAliasRegistry aliases;
    service::remote::test::DemoServer addresses;
    service::remote::test::FakeResolver resolver;
    service::remote::test::FakeMonitor monitor;
    service::remote::test::TestServiceProperties props;
    struct NoAnalytics : service::remote::FormAnalytics {
        void formSubmitted(const std::string&) override {}
        void formResponse(const std::string&, const service::remote::ResponseFaultPtr&) override {}
    } analytics;
    std::unique_ptr<service::remote::ConnectionImpl> connection;
    std::shared_ptr<service::remote::AccountServiceImpl> accountService;
    // The device that send() names its review pictures after. The test sets it at the start of
    // each pass.
    const ui::test::Device* device_ = &PHONE;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_F(EventCodesDemoTest, KnownCodesAddTheirAlbumsOnceAndEveryOtherCodeIsRefusedAndKept) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        device_ = device;
        albums.clear();
        albumOf("Holiday", 3, 0xFF3366AA);
        events = true;
        open(*device);
        // The device's name is part of the address, so the second pass registers a different
        // customer, who has not added any event yet.
        connect(std::string("events-") + device->name + "@demo.invalid");
        loadAlbums();
        auto eventsSource = screen()->sourceList()->choice().eventsSource();
        ASSERT_TRUE(eventsSource);
        tapSource(eventsSource);
        ASSERT_EQ(tileNames(), std::vector<std::string>{"+"});
        EXPECT_TRUE(albumList()->albumsList->visible()) << "without event albums the add tile is still offered";
        review("events-demo-empty", *device);
        tap(tile(0));
        settle();
        ASSERT_TRUE(editor() && editor()->isOpen());

        // The blanks around the code are not part of it: this one is accepted, and the same code
        // without them is then known as already added.
        EXPECT_EQ(send(" WEDDING-7 "), "The event's albums are yours.");
        EXPECT_EQ(editorRows(), (std::vector<std::string>{"Wedding ceremony 7 photos", "Wedding party 7 photos"}))
            << "the code's own albums only, with the photos they share";
        EXPECT_EQ(send("WEDDING-7"), "You have added this event before.");

        // Codes the backend does not know: the ordinary alert, the text kept
        // in the field, nothing added.
        const std::string odd[] = {"WEDDING 7",
                                   "\"WEDDING-7\"",
                                   "'FAIR-2026'",
                                   "<b>FAIR-2026</b>",
                                   "FAIR&2026",
                                   "FAIR-2026%",
                                   "FAIR/2026",
                                   std::string(300, 'W'),
                                   "\u0421\u0432\u0430\u0434\u044c\u0431\u0430-7"};
        for (const auto& code : odd) {
            // Only the start of the code is traced; one of them is 300 characters long.
            SCOPED_TRACE(code.substr(0, 20));
            // One picture of the refusal is enough, so the fourth code is picked out by its
            // address. This works because `code` refers to the element in the array; a copy would
            // never match.
            EXPECT_EQ(send(code, &code == &odd[3] ? "events-demo-refused" : ""), "No event has this code.");
            EXPECT_EQ(editor()->editor()->eventCodeInput->text(), code) << "kept for the customer to correct";
            EXPECT_TRUE(editor()->isOpen());
        }
        // Nine refusals later the editor still lists the two wedding albums and nothing else.
        EXPECT_EQ(editorTitles().size(), 2u);

        // The same letters and digits that were refused above with quotes, tags or a percent sign
        // around them are accepted once they stand alone.
        EXPECT_EQ(send("FAIR-2026"), "The event's albums are yours.");
        EXPECT_EQ(editorTitles(), (std::vector<std::string>{"Summer fair", "Wedding ceremony", "Wedding party"}));
        EXPECT_EQ(screen()->content()->albumCountView->text(), "3 albums") << "the count follows the added albums";
        review("events-demo-added", *device);
        tap(buttonReading(editor()->dialogue()->content(), "Close"));
        settle();
        EXPECT_EQ(tileNames(), (std::vector<std::string>{"+", "Summer fair", "Wedding ceremony", "Wedding party"}));
        // Back to the account: the three event albums belong to the other source, although the
        // account holds them.
        tapSource();
        EXPECT_EQ(tileNames(), std::vector<std::string>{"Holiday"}) << "the account's own albums list no event";
    }
}

// The picture sources with the three social services beside the account: a
// signed-in Facebook with its albums and their covers, Instagram's photos
// as date albums newest first, Dropbox not signed in yet.
TEST_F(AlbumScreensTest, TheSocialSourcesListBesideTheAccountWithTheirAlbums) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        albums.clear();
        albumOf("Holiday", 3, 0xFF3366AA);
        destination = std::make_shared<FakeDestination>();
        auto social = [](const char* id, const char* name, const char* icon) {
            return std::make_shared<AlbumSource>(id, name, true, false, true,
                                                 model::transient::sources::AlbumSourceIcon{icon, true});
        };
        auto facebook = social("facebook", "Facebook", "facebookIcon");
        auto instagram = social("instagram", "Instagram", "instagramIcon");
        auto dropbox = social("dropbox", "Dropbox", "dropboxIcon");
        // Captures the three sources by reference and runs inside open(), so they are registered
        // while the screen is not there yet.
        addSources = [&](albumSource::SourceManager& sources) {
            for (const auto& source : {facebook, instagram, dropbox}) sources.addAlbumSource(source);
        };
        open(*device);
        // Cleared once open() has used it, because it refers to sources that exist for this pass
        // only.
        addSources = nullptr;
        loadAlbums();
        dropbox->setState(AlbumSource::STATE_AVAILABLE);

        // Facebook's albums as the service lists them, each with its cover.
        const size_t own = albums.size();
        // albumOf() appends to the account's `albums`. The three made here are copied into a list
        // of their own, and `albums` is then cut back to its former size, so it again holds the
        // account's album alone.
        albumOf("Summer at the lake", 6, 0xFF2F6FB0);
        albumOf("Profile pictures", 2, 0xFFB0602F);
        albumOf("Mobile uploads", 4, 0xFF4F9F4F);
        std::vector<AlbumPtr> fbAlbums(albums.begin() + static_cast<long>(own), albums.end());
        albums.resize(own);
        // Each album is told its source before the source receives the list and is set to loaded.
        for (const auto& a : fbAlbums) a->setAlbumSource(facebook);
        facebook->setAlbumsListSource(fbAlbums, true);
        facebook->setState(AlbumSource::STATE_LOADED);

        // Instagram's photos over three months, eighty a month: sorted into one date album a month.
        std::vector<::social::core::vo::Image> media;
        // Midnight UTC on 1 June 2019, in milliseconds since 1970.
        const double june2019 = 1559347200000.0;
        std::vector<std::string> files;
        // Six files are enough for 240 photos; photo i uses file i % 6.
        for (int i = 0; i < 6; ++i)
            files.push_back(picture("ig-" + std::to_string(i), 0xFFC13584 - static_cast<uint32_t>(i * 0x180800), 160, 160).string());
        for (int i = 0; i < 240; ++i) {
            ::social::core::vo::Image image;
            image.id = "ig-" + std::to_string(i);
            image.source = "https://127.0.0.1:1/ig/" + image.id;
            image.width = 1080;
            image.height = 1080;
            // Blocks of 80 start 30.5 days apart, and within a block the photos follow every 8
            // hours. The last of a block comes 79 * 8 = 632 hours, about 26.3 days, after its
            // first. In UTC the blocks run from 1 to 27 June, from 1 to 27 July and from 1 to 27
            // August, so none reaches into the next month.
            image.dateTaken = common::util::date::Date(june2019 + (i / 80) * 30.5 * 86400000.0 + (i % 80) * 8 * 3600000.0);
            media.push_back(image);
        }
        auto dated = social::AlbumSorter::sortAll(media.size(), [&](size_t i) {
            auto image = mobile::util::AlbumImageUtil::convertSocialImage(media[i], "instagram");
            // The converted photo is pointed at a local file, since AlbumPictures finds a picture
            // through nativeUrl and needs no network for it.
            image->nativeUrl = files[i % files.size()];
            return image;
        }, nullptr);
        ASSERT_EQ(dated.size(), 3u) << "one album a month";
        for (const auto& a : dated) {
            // The date albums share one remote id, so the id does not tell them apart.
            EXPECT_EQ(a->getRemoteId(), -4);
            a->setAlbumSource(instagram);
        }
        instagram->setAlbumsListSource(dated, true);
        instagram->setState(AlbumSource::STATE_LOADED);
        settle();
        // The device's albums, still being searched for: named once, and
        // the waiting said in words.
        EXPECT_EQ(screen()->content()->albumNameView->text(), "Albums");
        EXPECT_EQ(screen()->content()->albumCountView->text(), "Searching...");
        // Nothing has been tapped yet, so the list still belongs to the source the screen opened
        // with, although the social ones are already loaded.
        auto waiting = std::dynamic_pointer_cast<AlbumSelection>(screen()->albumList()->view());
        ASSERT_TRUE(waiting);
        EXPECT_EQ(waiting->messageView->text(), "Searching...");
        review("sources-social", *device);

        tapSource(facebook);
        EXPECT_EQ(tileNames(), (std::vector<std::string>{"Summer at the lake", "Profile pictures", "Mobile uploads"}));
        EXPECT_EQ(tile(0)->descriptionView->text(), "6 photos");
        review("facebook-albums", *device);

        // The row list scrolls on to the sources past the screen's edge.
        std::dynamic_pointer_cast<AlbumSourceSelection>(screen()->sourceList()->view())->sourcesList->scrollToItem(dropbox);
        settle();
        tapSource(instagram);
        auto names = tileNames();
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names.front(), dated.front()->name) << "newest first";
        review("instagram-date-albums", *device);
    }
}

}  // namespace
}  // namespace mobile::module::selectMedia::test
