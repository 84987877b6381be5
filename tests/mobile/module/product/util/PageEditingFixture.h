/*
 * Assembles an editor around the page edit manager and records everything that comes out of it. A
 * choice emitted on the tab menu reaches the manager, which changes the page's data; its events,
 * backgrounds and alerts land in lists that tests read, and its downloads wait for finish or fail.
 * The order is prepare, then product, then openEditor, with organisers, the original page and
 * other mappings set before the last. close takes everything down and drops the design factory, so
 * prepare has to run before another openEditor. The store and the downloads live through prepare,
 * while alerts, templates and texts are made anew.
 */
#pragma once

// A test page editor over a live page: the editing screen with its page
// area and tab menu on a started engine, the designer's binding mapped as
// the application maps it, a media provider whose template downloads the
// test completes, an in-memory property store, the cart's own translator
// and the analytics events the manager sends. Phones in both orientations
// and tablets, on the virtual clock.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/module/analytics/events/MPTrackableEvent.h"
#include "mobile/module/design/DesignBindingFixture.h"
#include "mobile/module/design/review/PictureFactory.h"
#include "mobile/module/design/review/ReviewPictures.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/service/local/StorageInFolder.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "mobile/service/stock/translator/CartItemTranslator.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/ui/review/ReviewDevices.h"
#include "mobile/ui/support/GraphicFileAssets.h"
#include "mobile/util/AssetResolver.h"
#include "platform/display/ImageCodec.h"
#include "project_designer/model/IDesignModule.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/display/PageSprite.h"
#include "support/ScopedTempFolder.h"
#include "ui/TextTestSupport.h"
#include "ui/view/TextView.h"
#include <nlohmann/json.hpp>
#include "ui/view/AdapterView.h"

namespace page_editing_test {

using mobile::module::product::util::IEditablePageController;
using mobile::module::product::util::PageEditingScreen;
using mobile::module::product::util::PageEditManager;
using mobile::module::product::util::PageEditor;
using mobile::module::product::view::designScreenTabMenu::DesignScreenTabMenuController;
using project_designer::views::containers::ElementList;
using project_designer::views::containers::PageVO;

// Values sit in one flat map keyed "element/attribute", such as "helpOverlay/canvasDesignScreen",
// which tests may fill, read or clear directly.
class MemoryStore : public mobile::service::local::MutablePropertyStore {
public:
    // Nothing has to be read, so the callback, if there is one, runs before load returns.
    void load(std::function<void()> done) override {
        if (done) done();
    }
    std::optional<std::string> getProperty(const std::string& e, const std::string& a,
                                           std::optional<std::string> d) const override {
        // A key that is absent gives the caller's default, which may itself be no value.
        auto found = values.find(e + "/" + a);
        return found == values.end() ? d : std::optional<std::string>(found->second);
    }
    bool setProperty(const std::string& e, const std::string& a, const std::string& v) override {
        // The return value says whether the stored text changed. A new key starts as an empty
        // slot, so storing an empty text under it reports no change.
        auto& slot = values[e + "/" + a];
        if (slot == v) return false;
        slot = v;
        return true;
    }
    std::map<std::string, std::string> values;
};

// The alert service's record; overlays are noted ("overlay") and not made.
class Alerts : public mobile_test::RecordedAlerts {
protected:
    // The factory is not called and the caller gets null; an overlay can be seen only as one more
    // entry in the record.
    std::shared_ptr<mobile::ui::controller::OverlayViewController> showOverlay(const OverlayFactory&, bool) override {
        shown.push_back("overlay");
        return nullptr;
    }
};

// Template downloads wait for the test; photo thumbnails are files of the
// generated pictures.
class Downloads : public mobile::service::media::test::ImageMasterStub {
public:
    std::shared_ptr<mobile::ui::FileDownloadNotifier> downloadRemoteAsset(const std::string& url,
                                                                          const std::filesystem::path& file, bool,
                                                                          bool) override {
        // Each address is kept, but pending holds the latest request alone: a test with two
        // downloads under way has to keep the first notifier itself.
        requests.push_back(url);
        pending = std::make_shared<mobile::ui::FileDownloadNotifier>(url, file, false);
        return pending;
    }
    // Counts the holds let go of. pending stays as it is, so a test can still end a download that
    // was given up.
    void cancelQueued(const std::shared_ptr<mobile::ui::FileDownloadNotifier>& n) override {
        if (n) ++releases;
    }
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const mobile::model::domain::AlbumImage>& photo, int,
                                         int) override {
        // Looked up by photo id, whatever size is asked for; a photo without a generated picture
        // gets no source.
        auto found = thumbnails.find(photo->id);
        return found == thumbnails.end() ? nullptr : std::make_shared<::ui::view::ImageSource>(found->second.string());
    }
    ::ui::view::ImageSourcePtr getSource(const mobile::model::domain::IDomainObjectWithImageUrl&, int, int) override {
        // One picture stands for every template, and none is given while the path is empty.
        return templateThumbnail.empty() ? nullptr : std::make_shared<::ui::view::ImageSource>(templateThumbnail.string());
    }
    // The graphic library's pictures (the photo editor's fit and fill icons).
    platform::DisplayObjectPtr getEmbeddedImage(const std::string& name) override {
        // A missing library and an unknown name both end in null.
        auto type = graphics ? graphics->getAsset(name) : nullptr;
        return type ? type->newInstance() : nullptr;
    }
    std::shared_ptr<mobile::ui::support::GraphicFileAssets> graphics =
        mobile::ui::support::GraphicFileAssets::fromApplicationFolder();
    std::filesystem::path templateThumbnail;
    // The download ends: the file written with the text, or failed.
    void finish(const std::string& text) {
        // Needs a request under way, since n is used straight after. pending is emptied before the
        // event goes out, so a listener that starts another download from within the event keeps
        // its new notifier.
        auto n = std::exchange(pending, nullptr);
        std::filesystem::create_directories(n->localFile.parent_path());
        // The stream is a temporary, closed at the end of this statement; the text is therefore on
        // disk before the event tells the manager to read it.
        std::ofstream(n->localFile) << text;
        mobile::ui::FileDownloadEvent e(mobile::ui::FileDownloadEvent::FILE_DOWNLOADED, n->remoteUrl, n->localFile.string());
        n->dispatchEvent(e);
    }
    void fail(const std::string& error) {
        auto n = std::exchange(pending, nullptr);
        // No file is written and the path stays empty; the error text is what later appears in the
        // event's "error" property.
        mobile::ui::FileDownloadEvent e(mobile::ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED, n->remoteUrl, "", error);
        n->dispatchEvent(e);
    }
    std::vector<std::string> requests;
    std::shared_ptr<mobile::ui::FileDownloadNotifier> pending;
    // Keyed by album photo id; filled by prepare with one PNG for each generated picture.
    std::map<int, std::filesystem::path> thumbnails;
    int releases = 0;
};

// The design templates of the product: a fixed list, at once.
class Templates : public mobile::controller::navDef::DesignTemplateList {
public:
    using Child = mobile::model::transient::DesignTemplateCategory::Child;
    std::optional<std::string> loadingLocale() const override { return "loadingProductDesigns"; }
    // done runs inside the call, so the list has arrived by the time load returns.
    bool load(const mobile::ui::LoadCallback& done) override {
        ++loads;
        (*done)(mobile::ui::DataList::of<Child>(list), std::nullopt);
        return false;
    }
    // Nothing is ever left waiting, because load has already answered.
    void cancel(const mobile::ui::LoadCallback&) override {}
    void synchronize() override {}
    // Kept for tests to read; the list is not filtered by it.
    void setPrintArea(std::optional<PrintArea> area) override { printArea = area; }
    std::vector<Child> list;
    std::optional<PrintArea> printArea;
    int loads = 0;
};

// The editor: the screen, its page area and tab menu, over one page.
class TestEditor : public IEditablePageController {
public:
    std::shared_ptr<PageEditingScreen> screen;
    std::shared_ptr<PageEditor> editor;
    std::shared_ptr<DesignScreenTabMenuController> tabs;
    project_designer::views::components::PagePtr page;
    ::layout::pageLayout::OrganiserList organisers;
    // The page as it was before editing. It is null unless a test sets it, and photos missing from
    // the edited page are brought back from here.
    std::shared_ptr<PageVO> original;
    // Lies between the editor's content and the page: fitPage moves this sprite and scales the
    // page inside it. Each new TestEditor gets its own.
    std::shared_ptr<platform::Sprite> area = std::make_shared<platform::Sprite>();
    // Raised once for each report of a change; a new TestEditor starts at zero.
    int modifications = 0;

    std::shared_ptr<PageEditingScreen> editScreen() const override { return screen; }
    std::shared_ptr<platform::Sprite> editableContentContainer() const override { return area; }
    std::shared_ptr<DesignScreenTabMenuController> designScreenTabMenuController() const override { return tabs; }
    ::layout::pageLayout::OrganiserList pageLayoutOrganisers() const override { return organisers; }
    project_designer::views::components::PagePtr editPage() const override { return page; }
    std::shared_ptr<PageVO> originalPageData() const override { return original; }
    void pageModified() override { ++modifications; }
};

// A domain layout of `slots` columns over a w x h design.
inline std::shared_ptr<mobile::model::domain::PageLayout> columns(int id, int slots, double w = 400, double h = 300) {
    auto layout = std::make_shared<mobile::model::domain::PageLayout>(id);
    layout->setWidth(w);
    layout->setHeight(h);
    // The design is split into equal slots with a margin of 4 on each side. With two slots over
    // 400 x 300 a slot is 200 wide, so the rectangles start at 4 and 204 and measure 192 x 292.
    // pageOf uses the same arithmetic, which is why a page and a layout of equal count and size
    // match.
    std::string xml = "<g>";
    for (int s = 0; s < slots; ++s)
        xml += "<rect x=\"" + std::to_string(s * w / slots + 4) + "\" y=\"4\" width=\"" + std::to_string(w / slots - 8) +
               "\" height=\"" + std::to_string(h - 8) + "\"/>";
    layout->setPageLayout(xml + "</g>");
    // The count is told separately from the drawing and has to equal the number of rectangles.
    layout->setNumHolders(slots);
    return layout;
}

// Declares the xlink prefix as well, so that a body may use xlink:href for an image.
inline std::string svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>" + body + "</svg>";
}

class PageEditingTest : public design_binding_test::DesignBindingTest {
protected:
    void SetUp() override {
        // The base comes first, as prepare uses its injector and inflater.
        DesignBindingTest::SetUp();
        prepare();
    }
    void TearDown() override {
        // The views go while the engine still runs. The locale resolver is set on the class, not
        // on a view, so it is taken off before the base is torn down and does not outlast the
        // fixture.
        close();
        ::ui::view::TextView::setLocaleResolver(nullptr);
        DesignBindingTest::TearDown();
    }
    // Can be run again after close: it maps fresh services over the former ones and makes the
    // factory that openEditor needs.
    void prepare() {
        // Odd numbers are landscape and even ones portrait, the same rule by which product() sizes
        // its album photos.
        pictures["1"] = design_review::landscapePhoto(300, 200);
        pictures["2"] = design_review::portraitPhoto(200, 300);
        pictures["3"] = design_review::landscapePhoto(240, 180);
        pictures["4"] = design_review::portraitPhoto(180, 240);
        designFactory = std::make_shared<design_review::ReviewFactory>(injector, pictures);
        designFactory->setInflater(inflater);
        injector.mapValue<mobile::model::transient::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::CartItemTranslator>());
        injector.mapClass<mobile::ui::view::ListAdapter, mobile::module::ui::UIListAdapter>();
        // The same store as before, so what an earlier editor saved is still there when the next
        // one opens.
        injector.mapValue<mobile::service::local::MutablePropertyStore>(store);
        injector.mapValue<mobile::ui::ImageMaster>(master);
        templates = std::make_shared<Templates>();
        injector.mapValue<mobile::controller::navDef::DesignTemplateList>(templates);
        alerts = std::make_shared<Alerts>();
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        // Marks the help as already seen, so it does not add an overlay to every test's alerts. A
        // test about the help clears the store afterwards.
        store->values["helpOverlay/canvasDesignScreen"] = "1";
        for (const auto& [name, bitmap] : pictures) {
            // The picture's name is also the photo id: "2" is written as photo2.png and found
            // under id 2. The keys of pictures therefore have to be numbers.
            const auto file = tmp.path() / ("photo" + name + ".png");
            platform::ImageCodec::writePNG(*bitmap, file.string());
            master->thumbnails[std::stoi(name)] = file;
        }
        master->templateThumbnail = master->thumbnails[1];
        // Set before the resolver is made over this storage, so what it resolves lies in the
        // temporary folder.
        storage->folder = tmp.path();
        resolver = std::make_shared<mobile::util::AssetResolver>(storage);
        mobile::module::product::util::mapPageEditing(injector);
        loadTexts();
    }
    // The shipped English texts.
    void loadTexts() {
        // A new resolver replaces the former one for text views; the member keeps it for the
        // length of the test.
        texts = std::make_shared<ui_test::FakeLocaleResolver>();
        texts->texts = ui_test::applicationTexts();
        ::ui::view::TextView::setLocaleResolver(texts);
    }
    void close() {
        // The manager goes before the tab menu, page and screen it works on. Each part is checked
        // for null, so closing with nothing open, or twice, does no harm.
        if (manager) manager->dispose();
        manager.reset();
        if (edit.tabs) edit.tabs->dispose();
        if (edit.page) edit.page->cleanUp();
        if (edit.screen) edit.screen->dispose();
        // Also forgets the organisers, the original page and the count of changes, so a test sets
        // them again before the next openEditor.
        edit = TestEditor();
        // Without a new prepare the next page would be built with a null factory.
        designFactory.reset();
    }
    // The engine on the device, a phone turned when asked.
    void openDevice(const review_test::Device& device, bool landscape = false) {
        // The old views are disposed before the engine they are on is replaced.
        close();
        reopen(device.inches, device.small, device.large);
        if (landscape) {
            // Turning means starting the engine again with the sides exchanged: 400 x 800, for
            // instance, becomes 800 x 400. The layouts and styles are then fetched anew for that
            // engine and loaded into a new inflater, which is mapped in place of the upright one.
            std::swap(width, height);
            engine().resetForTesting();
            startEngine(width, height, true);
            inflater = std::make_shared<mobile::ui::view::ViewInflater>(
                mobile::ui::support::GraphicFileAssets::fromApplicationFolder(), mobile::ui::view::toolkitComponents());
            mobile::ui::layout::BrisolaLayoutStyleProvider provider;
            layouts = provider.getLayout();
            inflater->load(layouts, provider.getStyle(std::nullopt));
            injector.mapValue(inflater);
        }
        albumPhotos.clear();
        // Comes last, because the new design factory is handed the inflater as it is at this
        // moment.
        prepare();
    }
    // The product being designed: photos 1 to `photos`, new or from the cart.
    std::shared_ptr<mobile::model::transient::CartItem> product(const std::string& code, int photos, bool fromCart = false) {
        auto item = designing(code);
        for (int id = 1; id <= photos; ++id) {
            auto photo = std::make_shared<mobile::model::domain::AlbumImage>();
            photo->id = id;
            // Photos 1 and 3 are 1200 x 800 and photos 2 and 4 are 800 x 1200. prepare makes
            // pictures for ids 1 to 4, so a higher id has no thumbnail.
            photo->width = id % 2 ? 1200 : 800;
            photo->height = id % 2 ? 800 : 1200;
            item->projectImages.add(photo);
            albumPhotos.push_back(photo);
        }
        // The mere presence of a saved item marks the product as one from the cart.
        if (fromCart) item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>();
        return item;
    }
    // The page data: frames of the photos (0 empty) side by side.
    std::shared_ptr<PageVO> pageOf(const std::vector<int>& photos, double w = 400, double h = 300) {
        auto data = std::make_shared<PageVO>(w, h);
        data->setDislpayDimensions(w, h);
        // Printed at half the display size: 400 x 300 gives 200 x 150.
        data->setPrintDimensions(w / 2, h / 2);
        data->setDisplayX(0);
        data->setDisplayY(0);
        ElementList list;
        // The maximum keeps an empty list from dividing by zero; the page then simply has no
        // frames.
        const double slot = w / std::max<size_t>(1, photos.size());
        for (size_t i = 0; i < photos.size(); ++i)
            list.push_back(design_review::frame(photos[i], slot * i + 4, 4, slot - 8, h - 8));
        data->updateHolders(list);
        return data;
    }
    // Builds the editor's views, the tab menu and the page, and starts the
    // manager up to enableEditing (unless told otherwise).
    void openEditor(const std::shared_ptr<PageVO>& data, bool templates = true, bool enable = true) {
        // The session is started with the page's size before any view is inflated, and kept in a
        // member while the editor is in use.
        session = mobile::module::design::util::DesignSession::start(resolver, *appRoot, data->width(), data->height());
        edit.screen = inflater->inflate<PageEditingScreen>();
        edit.editor = inflater->inflate<PageEditor>();
        ASSERT_TRUE(edit.screen && edit.editor);
        edit.screen->titleLabel->setLocale("editPage");
        edit.screen->content->addView(edit.editor);
        edit.tabs = injector.instantiate<DesignScreenTabMenuController>();
        // The organisers are read here, so setting them later does not reach the menu.
        edit.tabs->init(edit.editor->controlsContainer, edit.organisers, templates);
        edit.editor->tabMenuContainer->addView(edit.tabs->view());
        engine().addContentViewAt(edit.screen);
        // Gives the layout time to run; fitPage later reads the content's frame, which has no size
        // before that.
        frames(3);
        manager = injector.instantiate<PageEditManager>();
        // Connected before init, so events sent from there on are recorded. lastProps keeps the
        // properties of the latest event alone.
        manager->trackEvent = [this](mobile::module::analytics::events::MPTrackableEvent& e) {
            events.push_back(e.eventName());
            lastProps = e.props();
        };
        edit.page = std::make_shared<project_designer::views::components::Page>(
            designFactory, data, project_designer::views::containers::display::PageSprite::create(data));
        // The manager gets the editor as an interface and asks it for its parts, so screen, tabs
        // and page have to exist by now.
        manager->init(edit, allowBackground);
        // Assigning the scoped connection drops the one to the former manager.
        background = manager->backgroundChange().connect([this](const std::shared_ptr<mobile::model::transient::Background>& b) {
            backgrounds.push_back(b->color);
        });
        placePage();
        if (enable) enableEditing();
    }
    // The page fitted into the page area as it is now.
    void fitPage() {
        auto content = edit.editor->content;
        const double w = content->frame().width(), h = content->frame().height();
        const auto& data = edit.page->pageData();
        // The smaller ratio wins, so the whole page fits and keeps its proportions. A 400 x 300
        // page in an area of 360 x 500 gets min(0.9, 1.67) = 0.9 and becomes 360 x 270.
        const double s = std::min(w / data->width(), h / data->height());
        auto display = edit.page->pageContainer();
        display->setScaleX(s);
        display->setScaleY(s);
        // Half of the space left over goes before the page: in that example 0 across and (500 -
        // 270) / 2 = 115 down.
        edit.area->setX((w - data->width() * s) / 2);
        edit.area->setY((h - data->height() * s) / 2);
    }
    // The page into the page area, fitted.
    void placePage() {
        fitPage();
        // The page hangs in the area and the area in the editor's content, so scale and position
        // are kept on two different objects.
        edit.area->addChild(edit.page->pageContainer());
        edit.editor->content->container()->addChild(edit.area);
        edit.page->draw(project_designer::views::containers::ResolutionInfo(180, 100, 75));
        // Loading follows drawing, and the frames after it let the pictures arrive.
        edit.page->load(loader);
        frames(4);
    }
    void enableEditing() {
        // The tab menu is given the page before the manager starts editing on it.
        edit.tabs->prepareForDesign(std::make_shared<OnePageModule>(edit.page));
        manager->enableEditing();
        frames(2);
    }
    // The photo ids of the page's image holders, in order (0: empty).
    std::vector<int> photosOnPage() const {
        std::vector<int> ids;
        // Elements that are not image holders, such as texts, are left out, so positions here can
        // differ from those in the page's own list.
        for (const auto& e : edit.page->pageData()->holders())
            if (auto h = std::dynamic_pointer_cast<project_designer::views::containers::HolderVO>(e)) ids.push_back(h->imageID());
        return ids;
    }
    // As a tap in the tab menu's grids.
    void choose(const ::ui::view::AdapterItem& item) { edit.tabs->itemSelected().emit(item); }
    int count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    // The design module the tab menu is prepared with: the one page.
    class OnePageModule : public project_designer::model::IDesignModule {
    public:
        explicit OnePageModule(project_designer::views::components::PagePtr page) : page_(std::move(page)) {}
        std::shared_ptr<project_designer::views::components::Page> editPage() const override { return page_; }
        std::optional<platform::Rectangle> editPrintArea() const override {
            // The whole page counts as printable, with no margin taken off.
            return platform::Rectangle(0, 0, page_->pageData()->width(), page_->pageData()->height());
        }
        bool isImageUsed(int32_t id) const override {
            // Searches the live page at each call, so a photo added or removed by a layout is seen
            // at once.
            for (const auto& e : page_->pageData()->holders())
                if (auto h = std::dynamic_pointer_cast<project_designer::views::containers::HolderVO>(e); h && h->imageID() == id)
                    return true;
            return false;
        }
        // No page status is reported, whatever the page holds.
        std::vector<project_designer::views::containers::PageStatusVO> isValid() const override { return {}; }
        platform::EventDispatcher& eventDispatcher() override { return events_; }
        bool hasContent() const override { return true; }

    private:
        project_designer::views::components::PagePtr page_;
        platform::EventDispatcher events_;
    };

    std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures;
    std::shared_ptr<design_review::ReviewFactory> designFactory;
    std::shared_ptr<project_designer::utils::loading::ElementLoader> loader =
        std::make_shared<project_designer::utils::loading::ElementLoader>();
    // One store for the whole test; prepare maps it again but does not empty it.
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    std::shared_ptr<Downloads> master = std::make_shared<Downloads>();
    std::shared_ptr<Alerts> alerts;
    std::shared_ptr<Templates> templates;
    std::shared_ptr<ui_test::FakeLocaleResolver> texts;
    // Declared before the storage, resolver and session, so the folder is removed after they have
    // gone.
    test_support::ScopedTempFolder tmp{"page-editing"};
    std::shared_ptr<local_test::StorageInFolder> storage = std::make_shared<local_test::StorageInFolder>();
    std::shared_ptr<mobile::util::AssetResolver> resolver;
    std::shared_ptr<mobile::module::design::util::DesignSession> session;
    std::vector<mobile::model::domain::AlbumImagePtr> albumPhotos;
    TestEditor edit;
    std::shared_ptr<PageEditManager> manager;
    // Handed to the manager's init, so a test that wants it off sets it before openEditor.
    bool allowBackground = true;
    std::vector<std::string> events;
    platform::Value lastProps;
    std::vector<std::string> backgrounds;
    // Declared after the manager and the list it feeds, so it disconnects before either is
    // destroyed.
    platform::ScopedConnection background;
};

}  // namespace page_editing_test
