/*
 * Composes the application with scripted doubles for uploads, connection and kiosk, shows one
 * screen through a small flow and reads back what the screen displays and asks for. A test calls
 * compose(), fills the doubles, then calls show(); answers and announcements afterwards drive the
 * screen on. The doubles keep callbacks and calls until the test answers or counts them, while
 * requests on the bus are gathered in a list for heard(). The flow's settings and counters are
 * static and outlive a composition, so SetUp() clears the counters and a test that composes twice
 * must clear them itself. review() waits for pictures to load before it saves a snapshot.
 */
#pragma once

// The upload screens as they run in the composition, on a pinned phone or
// tablet with the application's texts: each pushed (or presented as a
// dialogue) by a flow of the test's own that counts what the screen asks of
// it, over upload queues, a connection monitor and a kiosk link the test
// scripts. Photos are pictures made by the test, as device photos whose
// sizes are on the disk.

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ReviewPicture.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/module/navigation/AlertWrapperController.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/upload/view/KioskOrderUploadController.h"
#include "mobile/module/upload/view/UploadStatusController.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/local/transfer/OrderTransferService.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/Toast.h"
#include "platform/display/BitmapData.h"
#include "support/TurnUntil.h"
#include "ui/view/ImageView.h"

namespace upload_screen_test {

namespace domain = mobile::model::domain;
using mobile::model::transient::ImageUpload;
using mobile::model::transient::ImageUploadPtr;
using mobile::module::navigation::NavData;
using mobile::module::ui::test::Device;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using mobile::service::media::ImageUploadEvent;

// Upload queues the test fills and fails; every call is noted.
class ScriptedUploads : public mobile::service::media::ImageUploadService {
public:
    // A name missing from the map reads as nullopt, while a name with no uploads reads as an empty
    // list; the two are different answers to the screen.
    std::map<std::string, std::vector<ImageUploadPtr>> queues;
    std::set<std::string> failed;
    bool background = true;
    // The queue reads left before every queue reads empty (-1: never).
    int readsBeforeEmpty = -1;
    // Each entry is the method's name, followed by a space and the queue's name where there is
    // one: "resetQueue order", but plain "clearUploads".
    std::vector<std::string> calls;

    bool isBackgroundUploadSupported() const override { return background; }
    void createUploadQueue(const std::string&, bool, bool, bool, bool) override {}
    // With readsBeforeEmpty at 2, two reads give the real queue and count down to 0, and from the
    // third on the result is an empty list. The count falls with a read of any queue. The cast is
    // needed because the interface makes this method const.
    std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string& name) const override {
        if (readsBeforeEmpty == 0) return std::vector<ImageUploadPtr>{};
        if (readsBeforeEmpty > 0) --const_cast<ScriptedUploads*>(this)->readsBeforeEmpty;
        auto found = queues.find(name);
        if (found == queues.end()) return std::nullopt;
        return found->second;
    }
    // Replaces what the queue held instead of adding to it, and ignores whether the uploads should
    // start.
    void queueImageUploads(const std::string& name, std::vector<ImageUploadPtr> uploads, bool) override {
        queues[name] = std::move(uploads);
    }
    void cancelUpload(const std::string& name, const ImageUploadPtr& upload) override {
        calls.push_back("cancelUpload " + name);
        // Removes the upload by pointer, so the test must pass the same object. Indexing creates
        // the queue when the name is unknown; it then reads as empty and no longer as nullopt.
        std::erase(queues[name], upload);
    }
    void cancelQueueUploads(const std::string& name) override { calls.push_back("cancelQueueUploads " + name); }
    void pauseUploading(const std::string& name) override { calls.push_back("pauseUploading " + name); }
    void resumeUploading(const std::string& name) override { calls.push_back("resumeUploading " + name); }
    // Depends on the names the test puts into the set, not on the state of the uploads in the
    // queue.
    bool queueHasFailedUploads(const std::string& name) override { return failed.count(name) != 0; }
    void continueProcessingUploads() override { calls.push_back("continueProcessingUploads"); }
    void resetQueue(const std::string& name) override { calls.push_back("resetQueue " + name); }
    void scheduleQueueReset(const std::string&, double) override {}
    void pauseScheduledQueueReset(const std::string& name) override { calls.push_back("pauseScheduledQueueReset " + name); }
    void resumeScheduledQueueReset(const std::string& name) override {
        calls.push_back("resumeScheduledQueueReset " + name);
    }
    void cancelScheduledQueueReset(const std::string&) override {}
    void clearUploads() override {
        calls.push_back("clearUploads");
        // Removes the queues themselves, so a later read gives nullopt. The notes in calls are
        // kept.
        queues.clear();
    }
    // Counts exact matches, so the queue's name belongs in the text: "pauseUploading order" is
    // found, "pauseUploading" alone is not.
    std::size_t count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

// A connection the test switches; checks wait for answer().
class ScriptedConnection : public mobile::service::remote::ConnectionMonitor {
public:
    bool connected = true;
    bool mobileData = false;
    std::vector<std::function<void(bool)>> checks;

    void checkConnection(std::function<void(bool)> handler) override { checks.push_back(std::move(handler)); }
    bool hasConnection() const override { return connected; }
    bool isNetworkMobile() const override { return mobileData; }
    void resetTimer() override {}
    bool isHttps() const override { return false; }
    void answer() {
        // The list is taken out before the handlers run. A handler that asks for another check
        // adds it to the new list, where it waits for the next answer() and does not disturb this
        // loop.
        auto waiting = std::exchange(checks, {});
        for (auto& check : waiting) check(connected);
    }
};

// The kiosk link: each session and transfer waits for the test's answer.
class ScriptedKiosk : public mobile::service::local::transfer::OrderTransferService {
public:
    using Callback = mobile::service::local::transfer::TransferCallback;
    bool transferred = false;
    bool linked = true;  // false: the link was lost, as the service's programming error says
    // Requests the screen has made and the test has not answered yet; their sizes tell which step
    // is waiting.
    std::vector<Callback> sessions, transfers;
    int resets = 0;

    int32_t userGroupId() const override { return 0; }
    bool isOrderTransferred() const override { return transferred; }
    // Connecting succeeds at once, so the steps a test has to answer are the session and the
    // transfer.
    void connect(Callback onConnected) override { onConnected(true, nullptr); }
    void createSession(Callback onSession) override {
        // Thrown before the callback is stored: the caller gets an exception and no later answer,
        // and sessions stays empty.
        if (!linked) throw std::logic_error("Service not connected. Call connect() first");
        sessions.push_back(std::move(onSession));
    }
    void transferOrder(Callback onComplete) override {
        // An order already transferred is confirmed on the spot and leaves no entry in transfers.
        if (transferred) return onComplete(true, nullptr);
        transfers.push_back(std::move(onComplete));
    }
    mobile::service::local::transfer::TransferError invalidateOrderTransfer() override { return nullptr; }
    void resetConnection() override { ++resets; }
    void finaliseTransfer(Callback onComplete) override { onComplete(true, nullptr); }
    void disconnect() override {}

    // Builds the reason for a failure from a text key and its parameters; the screen's alert shows
    // the resolved text. A null error, the default in the answers below, means that no reason is
    // given.
    static mobile::service::local::transfer::TransferError error(const std::string& key,
                                                                 ::ui::localization::LocaleParams params = {}) {
        return std::make_shared<mobile::controller::localisation::LocalizableAsset>(key, std::move(params));
    }
    void answerSession(bool success, mobile::service::local::transfer::TransferError why = nullptr) {
        // Each callback is answered once. A session requested from inside a callback lands in the
        // emptied list and waits for the next answer; with nothing waiting the call does nothing.
        auto waiting = std::exchange(sessions, {});
        for (auto& session : waiting) session(success, why);
    }
    void answerTransfer(bool success, mobile::service::local::transfer::TransferError why = nullptr) {
        auto waiting = std::exchange(transfers, {});
        for (auto& transfer : waiting) {
            // Set before the callback runs, so a screen that asks isOrderTransferred() in its
            // handler already gets true. A failure leaves the flag alone, so a repeated transfer
            // waits for an answer again.
            if (success) transferred = true;
            transfer(success, why);
        }
    }
};

// Shows one screen, full or as a dialogue, and counts its answers.
class ScreenFlow : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(ScreenFlow, NavProcess)
    using NavProcess::NavProcess;
    // Static because the manager creates the flow from its name and the test has no instance to
    // configure. show() sets the screen and the dialogue flag, and the tests read the counters.
    static inline std::string screen;
    static inline bool dialogue = false;
    static inline int continued = 0;
    static inline int wentBack = 0;
    void start() override {
        if (dialogue) presentAlert(screen);
        else push(screen, false);
    }
    // A dialogue is closed on continue, a full screen stays, so a test can go on using it after
    // the count has risen.
    void continueWithData(const NavData&) override {
        ++continued;
        if (dialogue) pop();
    }
    // Counts without leaving, so the screen is still on top after Cancel or Back.
    void navigateBack() override { ++wentBack; }
};

class UploadScreens : public mobile::module::ui::test::AppScreens {
protected:
    void SetUp() override {
        AppScreens::SetUp();
        // The counters would otherwise carry over from the test before. A loop that composes
        // several times within one test clears them on its own.
        ScreenFlow::continued = ScreenFlow::wentBack = 0;
        ScreenFlow::dialogue = false;
    }

    // The composition on `device`, ready for the queues to be filled.
    void compose(const Device& device, const std::string& mode = "mode_standard") {
        // The composition has to exist before its mappings can be replaced, and the doubles are
        // mapped before a screen is shown, so that the screen is built with them.
        start(device, mode);
        // Remembers a toast left over from earlier, so that toast() reports just one that appeared
        // after this point.
        staleToast = mobile::ui::dialogues::Toast::current();
        uploads = std::make_shared<ScriptedUploads>();
        injector->mapValue<mobile::service::media::ImageUploadService>(uploads);
        connection = std::make_shared<ScriptedConnection>();
        injector->mapValue<mobile::service::remote::ConnectionMonitor>(connection);
        kiosk = std::make_shared<ScriptedKiosk>();
        injector->mapValue<mobile::service::local::transfer::OrderTransferService>(kiosk);
        mobile::module::navigation::mapProcess<ScreenFlow>(*injector);
        // Starts the count of requests afresh for each composition, so a second device's pass
        // expects the same numbers as the first.
        requests.clear();
        // The five types listed here are the ones recorded; heard() gives 0 for any other, whether
        // or not it was sent.
        for (const char* type : {"uploadQueuePauseRequest", "uploadQueueResumeRequest", "uploadQueueRetryRequest",
                                 "sessionRestoreLogin", "queueCartUploadsRequest"})
            listening.push_back(bus->subscribe(type, [this](platform::Event& e) { requests.push_back(e.type()); }));
    }
    void setting(const std::string& name, const std::string& value) {
        injector->get<mobile::service::local::AppSettings>()->save(name, value);
    }
    void preference(const std::string& name, const std::string& value) {
        account->getCustomerPreference(name)->preferenceValue = value;
    }
    // Shows the screen named, full or as a dialogue.
    void show(const std::string& screen, bool asDialogue = false) {
        // Both values are set before the process starts, because start() reads them to choose the
        // screen and how to present it.
        ScreenFlow::screen = screen;
        ScreenFlow::dialogue = asDialogue;
        manager->setCurrentProcess("ScreenFlow", false, true);
        settle();
    }

    // A device photo made of a picture on the disk: a sky over a field
    // with a sun, its hue turned by `hue` (0 to 1).
    ImageUploadPtr photo(double hue, int32_t id) {
        auto image = std::make_shared<domain::AlbumImage>();
        image->id = id;
        image->mediaSource = domain::AlbumImage::SOURCE_DEVICE;
        image->width = image->height = 240;
        auto file = storage.path() / ("photo-" + std::to_string(id) + ".png");
        // The file is named after the id and painted once. A second photo with the same id in the
        // same storage keeps the first one's hue, so pictures that should differ need different
        // ids.
        if (!std::filesystem::exists(file)) paint(hue).saveTo(file);
        // The small and the large size point to the same file, so the screen finds a local picture
        // whichever of the two it loads.
        for (const char* size : {domain::AlbumImage::SIZE_NAME_SMALL, domain::AlbumImage::SIZE_NAME_LARGE})
            if (auto variant = image->getSizeByName(size)) image->setLocalUrl(variant, file.string());
        auto upload = std::make_shared<ImageUpload>(image, common::geometry::Dimensions{4000, 4000});
        // With a limit of 2, one failure still leaves the upload a further try; fourStates()
        // registers two to reach the failed state.
        upload->setMaxErrorCount(2);
        return upload;
    }
    struct Picture {
        platform::BitmapDataPtr bitmap;
        void saveTo(const std::filesystem::path& file) const { platform::ImageCodec::writePNG(*bitmap, file.string()); }
    };
    // The picture depends on the hue alone, so review pictures can be compared between runs. A hue
    // from 0 to 1 keeps each channel between 0 and 255.
    static Picture paint(double hue) {
        constexpr int SIDE = 240;
        auto bitmap = std::make_shared<platform::BitmapData>(SIDE, SIDE, false);
        // Goes linearly from the first value to the second and drops the fraction: from 80 to 250
        // at 0.5 gives 165.
        auto mix = [](double a, double b, double t) { return static_cast<uint32_t>(a + (b - a) * t); };
        const double r0 = 80 + 150 * std::fabs(std::sin(hue * 3.1)), g0 = 140 + 90 * hue, b0 = 230 - 120 * hue;
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                const double t = double(y) / SIDE;
                uint32_t r, g, b;
                // The limit is 148.8, so rows 0 to 148 are sky and rows 149 to 239 are field. In
                // the field the mix starts near 0 and ends near 0.38, so it darkens without
                // reaching the second colour.
                if (y > SIDE * 0.62) {
                    r = mix(70 + 100 * hue, 30, t - 0.62), g = mix(150, 90, t - 0.62), b = mix(60, 30, t - 0.62);
                } else {
                    r = mix(r0, 250, t), g = mix(g0, 230, t), b = mix(b0, 240, t);
                }
                // The sun moves right with the hue: its centre is at x 60 for hue 0 and at x 180
                // for hue 1, with y fixed at 72. With a radius of 28 it ends above row 100 and
                // stays clear of the field.
                const double dx = x - SIDE * (0.25 + 0.5 * hue), dy = y - SIDE * 0.3;
                if (dx * dx + dy * dy < 28 * 28) r = 255, g = 215, b = 90;
                // Packs the channels as red, green and blue from the high byte to the low one,
                // which works because none exceeds 255.
                bitmap->setPixel(x, y, (r << 16) | (g << 8) | b);
            }
        return {bitmap};
    }
    // Waiting, sending at 40 %, uploaded and failed.
    std::vector<ImageUploadPtr> fourStates() {
        // Photos 100 to 103, in the fixed order of the states, so a test can address a state by
        // its index. The first is left untouched and so stays waiting.
        std::vector<ImageUploadPtr> made;
        for (int i = 0; i < 4; ++i) made.push_back(photo(i / 4.0, 100 + i));
        made[1]->updateProgress(40000, 100000);
        // Set by hand, so the photo being sent is the one of the four marked as not cancellable.
        made[1]->isCancelable = false;
        made[2]->complete();
        // Registered twice because photo() allows two errors; the second one uses up the limit.
        made[3]->registerFailure();
        made[3]->registerFailure();
        return made;
    }

    // The screen shown (inside its dialogue when presented as one).
    template <class C>
    std::shared_ptr<C> screenOf() {
        auto flow = manager->activeProcess();
        // Prefers the top controller of the active flow and falls back to the manager's own when
        // the flow is missing or has none.
        auto top = flow && flow->topController() ? flow->topController() : manager->topController();
        // A dialogue sits inside a wrapper, so the search goes on with the wrapped controller. The
        // result is null when the screen on top is of another type, which tests check before using
        // it.
        if (auto wrapper = std::dynamic_pointer_cast<mobile::module::navigation::AlertWrapperController>(top))
            return std::dynamic_pointer_cast<C>(wrapper->wrappedControler());
        return std::dynamic_pointer_cast<C>(top);
    }
    // The cells of the grid, in order.
    static std::vector<mobile::module::upload::ImageUploadView*> cells(const ::ui::view::ViewPtr& grid) {
        // The pointers are not owning: they hold as long as the grid keeps its cells, so fetch
        // them again after the grid may have been rebuilt.
        std::vector<mobile::module::upload::ImageUploadView*> found;
        collect(grid, found);
        return found;
    }
    // Takes cells that are visible and have an upload, so hidden or unassigned ones do not upset
    // the indexes. It does not look inside a cell, and it follows child order otherwise.
    static void collect(const ::ui::view::ViewPtr& view, std::vector<mobile::module::upload::ImageUploadView*>& found) {
        if (auto* cell = dynamic_cast<mobile::module::upload::ImageUploadView*>(view.get())) {
            if (cell->visible() && cell->imageUpload()) found.push_back(cell);
            return;
        }
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) collect(container->getViewAt(i), found);
    }
    // A button missing from a layout counts as not shown, so tests need no null check of their
    // own.
    static bool shows(const mobile::ui::controls::ButtonPtr& button) { return button && button->visible(); }

    // Gives an empty text when there is no alert, when it is no longer showing, or when its
    // content has no message. A comparison with the expected text then fails instead of crashing.
    std::string alertMessage() {
        auto alert = overlay->currentAlert();
        if (!alert || !alert->isShowing()) return "";
        auto content = std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(alert->content());
        return content && content->messageView ? content->messageView->text() : "";
    }
    std::string toast() {
        auto shown = mobile::ui::dialogues::Toast::current();
        return shown && shown != staleToast ? shown->text() : "";
    }
    // Tells whether the wait panel is up, as "shown" or an empty text; the panel's own text is not
    // returned.
    std::string waitMessage() {
        auto panel = overlay->waitPanel();
        return panel && panel->isShowing() ? "shown" : "";
    }
    std::size_t heard(const std::string& type) const { return std::count(requests.begin(), requests.end(), type); }
    // Sends an upload event for the named queue as the service would, then settles, so the screen
    // has reacted by the time the call returns. The queues in the double are not changed.
    void announce(const std::string& type, const std::string& queue, const std::string& error = "",
                  ImageUploadPtr upload = nullptr) {
        bus->dispatchEvent(std::make_shared<ImageUploadEvent>(type, queue, std::move(upload), error));
        settle();
    }

    // Every photo under `view` that is loading has arrived (or failed) and faded in.
    void awaitPictures(const ::ui::view::ViewPtr& view) {
        std::vector<::ui::view::ImageView*> pictures;
        std::function<void(const ::ui::view::ViewPtr&)> collectPictures = [&](const ::ui::view::ViewPtr& v) {
            // A hidden view ends the walk for its whole branch, so pictures nobody can see do not
            // hold up the wait.
            if (!v || !v->visible()) return;
            // An image without a local file has nothing to wait for and would keep the wait from
            // ending. The walk still goes on into its children.
            if (auto* picture = dynamic_cast<::ui::view::ImageView*>(v.get()); picture && !picture->localUrl().empty())
                pictures.push_back(picture);
            if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(v))
                for (unsigned i = 0; i < container->numChildren(); ++i) collectPictures(container->getViewAt(i));
        };
        collectPictures(view);
        auto arrived = [&] {
            return std::all_of(pictures.begin(), pictures.end(), [](::ui::view::ImageView* p) {
                // A failed load counts as arrived too, but a picture still fading in does not, as
                // the snapshot would catch it half transparent. With no pictures the condition
                // holds at once.
                return (p->getCachedImage() || p->hasErrorContent()) && !p->isFadingIn();
            });
        };
        // Advances one frame at a time until the pictures are there. Running out of steps fails
        // the test but does not stop it, so a review picture is still written.
        EXPECT_TRUE(test_support::stepUntil(arrived, [&] { frames(1); })) << "the photos did not arrive";
    }

    // build/review/cart/<name>-<device>.png, once the photos on the stage have arrived.
    platform::BitmapDataPtr review(const std::string& name, const Device& device) {
        settle();
        // Asks for the base controller type, so this works for whichever screen is shown, in a
        // dialogue or not. The view is touched just when it already exists.
        if (auto top = screenOf<mobile::module::navigation::NavViewController>(); top && top->hasView())
            awaitPictures(top->view());
        frames(2);
        auto picture = stage->snapshot();
        // The folder is relative to the working directory, and the device's name is part of the
        // file name, so the phone's and the tablet's pictures do not overwrite each other.
        auto folder = std::filesystem::current_path() / "review" / "cart";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + "-" + device.name + ".png"));
        return picture;
    }

    mobile::ui::dialogues::ToastPtr staleToast;
    // The three doubles are replaced by each compose(), so a script set on them before that call
    // has no effect on the new composition.
    std::shared_ptr<ScriptedUploads> uploads;
    std::shared_ptr<ScriptedConnection> connection;
    std::shared_ptr<ScriptedKiosk> kiosk;
    std::vector<std::string> requests;
    // Keeps the subscriptions made in compose() together with the fixture, whose requests list
    // their handlers write to.
    std::vector<platform::Subscription> listening;
};

}  // namespace upload_screen_test
