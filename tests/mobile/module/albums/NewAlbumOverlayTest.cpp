// The new-album dialogue over the home screen, driven by pointer: the name
// checked and sent as typed under the wait panel, the backend's answers (a
// failure offers to try again, a success closes with its alert), cancel,
// and the review pictures of each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/events/AlbumFormEvent.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/albums/NewAlbumOverlayController.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::module::albums::test {
namespace {

using model::events::AlbumFormEvent;
using service::events::AccountServiceResponseEvent;
using ui::test::PHONE;
using ui::test::TABLET;

// Online albums whose photos are never asked for here.
struct NoAlbumImages : service::media::AlbumImageLoader {
    // The callback is dropped, so an image asked for through this loader would not arrive.
    void loadAlbumImageAt(const model::domain::AlbumPtr&, int32_t, Callback) override {}
    void cancelAlbumImageLoad(const model::domain::AlbumPtr&, int32_t, const Callback&) override {}
    void requestAlbumUpdate(int32_t, int32_t) override {}
    void updateAfterAlbumsRefresh() override {}
};

// A test calls openOver() first, then type() and a tap on a button, and answer() to play the
// backend's reply. Two records are kept apart: `sent` holds the names the dialogue dispatched on
// the bus, and `backend->calls` holds what got through to the account service.
class NewAlbumOverlayTest : public shell_test::ShellScreens {
protected:
    // The services and texts are in place before the home screen opens, and the listener before
    // the dialogue does. It can be called again in one test: the backend, `sent` and `closed` are
    // renewed for each device.
    void openOver(const ui::test::Device& device) {
        compose(device);
        backend = std::make_shared<AlbumsBackend>();
        // Mapped under the service's interface, so that code asking for an AccountService gets the
        // recorder, while `backend` keeps the concrete type whose calls the tests read.
        injector->mapValue<service::remote::AccountService>(backend);
        injector->mapValue<service::media::AlbumImageLoader>(std::make_shared<NoAlbumImages>());
        injector->mapValue<service::stock::translator::ObjectTranslator>(
            std::make_shared<service::stock::translator::ObjectTranslatorImpl>());
        for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"newAlbumScreen", "New album"}, {"messAlbumName", "What should the album be called?"},
                 {"albumName", "Album name"}, {"create", "Create"}, {"genericCancel", "Cancel"},
                 {"formErrorAlbumName", "Please enter a name for the album"},
                 {"savingYourAlbum", "Creating your album…"}, {"pleaseWait", "Please wait"},
                 {"savingYourAlbumFailed", "The album could not be created. Try again?"}, {"genericYes", "Yes"},
                 {"genericNo", "No"}, {"albumCreatedTitle", "Album created"},
                 {"albumCreatedMessage", "Your new album is ready for photos."}, {"ok", "OK"}})
            texts->texts[key] = text;
        openHome();
        sent.clear();
        listening = bus->subscribe(AlbumFormEvent::NEW_ALBUM_FORM_SUBMISSION, [this](platform::Event& e) {
            sent.push_back(dynamic_cast<AlbumFormEvent&>(e).albumName);
        });
        dialogue = get<mobile::ui::dialogues::CommunicationProxy>()->showOverlayViewContoller<NewAlbumOverlayController>();
        // Reset here because the previous device's pass ends with the dialogue closed and the flag
        // true.
        closed = false;
        dialogue->alertRemoved().connect([this] { closed = true; });
        settle();
        // type() and the taps dereference content() without a check of their own, so it has to
        // exist by now.
        ASSERT_TRUE(dialogue->content());
    }
    // Setting the text is followed by emitting the input's change signal by hand, as a keystroke
    // would. The dialogue takes its error away on a change of input, so the signal matters as much
    // as the text.
    void type(const std::string& text) {
        auto input = dialogue->content()->albumNameInput->textInput;
        input->setText(text);
        input->inputChanged().emit(input.get());
        frames(1);
    }
    // The recording backend only notes createAlbum and sends no reply, so a request stays open
    // until this puts the response on the bus. A success carries a result and a null fault, a
    // failure an empty result and a fault.
    void answer(bool success) {
        auto fault = success ? nullptr
                             : std::make_shared<service::remote::ResponseFault>(
                                   std::make_shared<service::remote::ResponseError>("X", "x"));
        platform::Value result = success ? platform::Value(77) : platform::Value();
        bus->dispatchEvent(std::make_shared<AccountServiceResponseEvent>(
            AccountServiceResponseEvent::CREATE_ALBUM_RESPONSE,
            std::make_shared<service::remote::Response>("addAlbum", nullptr, platform::Value(), result, fault)));
        settle();
    }
    // Gives "(none)" when there is no alert, when its content is of another kind or when it has no
    // message view, so a missing alert shows as a readable mismatch and not as a null dereference.
    std::string alertMessage() {
        auto alert = overlay->currentAlert();
        auto content = alert ? std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(alert->content()) : nullptr;
        return content && content->messageView ? content->messageView->text() : "(none)";
    }
    void review(const std::string& name, const ui::test::Device& device) { writeShellReview("new-album-" + name, device); }

    struct AlbumsBackend : account_test::RecordedAccountService {
        // The name is appended untouched after one space: "  Summer 2026 " is recorded as
        // "createAlbum   Summer 2026 ", with three spaces in the middle.
        void createAlbum(const std::string& name) override { calls.push_back("createAlbum " + name); }
    };
    std::shared_ptr<AlbumsBackend> backend;
    std::shared_ptr<NewAlbumOverlayController> dialogue;
    std::vector<std::string> sent;
    platform::Subscription listening;
    bool closed = false;
};

TEST_F(NewAlbumOverlayTest, ANameIsCheckedSentAsTypedAndTheAnswerClosesTheDialogue) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openOver(*device);
        review("empty", *device);
        // A name of nothing but white space is refused, tabs and line ends included, although the
        // outer spaces of a real name are kept. The check and the sending therefore treat spaces
        // differently.
        for (const char* blank : {"", " \t\r\n", "   "}) {
            type(blank);
            tap(dialogue->content()->createButton);
            EXPECT_TRUE(dialogue->content()->albumNameInput->isShowingError()) << "'" << blank << "'";
        }
        EXPECT_EQ(dialogue->content()->albumNameInput->errorView->text(), "Please enter a name for the album");
        // Covers all three refused taps, since `sent` was last cleared in openOver().
        EXPECT_TRUE(sent.empty());
        review("error", *device);
        type("  Summer 2026 ");
        EXPECT_FALSE(dialogue->content()->albumNameInput->isShowingError()) << "the error goes as the input changes";
        tap(dialogue->content()->createButton);
        settle();
        EXPECT_EQ(sent, std::vector<std::string>{"  Summer 2026 "}) << "sent with its spaces";
        // One call only, as the backend is new for each device. It shows that the dispatched event
        // was also carried on to the service with the same name.
        EXPECT_EQ(backend->calls, std::vector<std::string>{"createAlbum   Summer 2026 "});
        ASSERT_TRUE(overlay->waitPanel());
        review("saving", *device);

        // A failure asks whether to try again; Yes sends the same name again.
        answer(false);
        EXPECT_EQ(alertMessage(), "The album could not be created. Try again?");
        // The question lies over a dialogue that is still open, which is what lets Yes send the
        // name without typing it again.
        EXPECT_FALSE(closed);
        review("failed", *device);
        press(overlay->currentAlert()->content(), "Yes");
        EXPECT_EQ(sent, (std::vector<std::string>{"  Summer 2026 ", "  Summer 2026 "}));
        answer(true);
        EXPECT_TRUE(closed) << "a success closes the dialogue";
        // Read from the overlay and not from the dialogue, which is already closed: the success
        // alert outlives it.
        EXPECT_EQ(alertMessage(), "Your new album is ready for photos.");
        review("created", *device);
        press(overlay->currentAlert()->content(), "OK");
        EXPECT_FALSE(overlay->currentAlert());
    }
}

TEST_F(NewAlbumOverlayTest, NoAfterAFailureAndCancelCloseWithoutAnotherRequest) {
    openOver(PHONE);
    type("Garden");
    tap(dialogue->content()->createButton);
    settle();
    answer(false);
    press(overlay->currentAlert()->content(), "No");
    EXPECT_TRUE(closed);
    EXPECT_EQ(sent, std::vector<std::string>{"Garden"});
    // A success is the telling answer here, because a dialogue that still listened would put up
    // its "Album created" alert.
    answer(true);
    EXPECT_FALSE(overlay->currentAlert()) << "a closed dialogue hears no more answers";

    // Opened over the same home screen without openOver(), so `sent` still holds "Garden" and the
    // listener is still the first one. The flag and its connection belong to the old dialogue and
    // are set up again.
    dialogue = get<mobile::ui::dialogues::CommunicationProxy>()->showOverlayViewContoller<NewAlbumOverlayController>();
    closed = false;
    dialogue->alertRemoved().connect([this] { closed = true; });
    settle();
    // A valid name is typed before cancelling, so that its absence from `sent` is owed to Cancel
    // and not to the check for blank names.
    type("Trees");
    tap(dialogue->content()->cancelButton);
    settle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(sent, std::vector<std::string>{"Garden"});
}

}  // namespace
}  // namespace mobile::module::albums::test
