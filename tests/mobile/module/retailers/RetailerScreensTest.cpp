// The retailer-code screen and the retailer list of a generic build, as
// they run in the composition: the code field and its check, the language
// button and its downloads with their retry delays, the list of retailers
// with its filters and its reload when the user comes back; review pictures
// of both on phone and tablet.
#include <gtest/gtest.h>

#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/domain/Language.h"
#include "mobile/module/retailers/RetailerByCodeController.h"
#include "mobile/module/retailers/RetailerModuleFixture.h"
#include "mobile/module/retailers/RetailScreens.h"
#include "mobile/module/store/StoreViews.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/display/BitmapData.h"
#include "ui/view/AdapterView.h"

namespace {

using namespace retail_test;
using mobile::model::domain::Language;
using mobile::module::retailers::RetailerByCodeController;
using mobile::module::retailers::RetailerByCodeScreen;
using mobile::module::ui::test::PHONE;
using mobile::module::ui::test::TABLET;
using Lines = std::vector<std::string>;

// Opens the code screen in the composition of a generic build and keeps two records: the calls
// that reach the generic service, and the events that the screen and its commands dispatch.
class RetailerScreens : public RetailScreens {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so that anything prepared there already finds a generic
        // build.
        generic = true;
        RetailScreens::SetUp();
    }
    void openCodeScreen(const mobile::module::ui::test::Device& device = PHONE) {
        open(device);
        // The recorders are mapped after open() and before the process is set. The screen asks for
        // the languages as soon as it is enabled, and that first call has to land in this service.
        injector->mapValue<mobile::service::remote::GenericService>(service);
        injector->mapValue<mobile::service::remote::StyleDownloader>(styles);
        injector->mapSingleton<mobile::model::dataSources::RetailersSource>();
        for (const char* type : {"validateRetailer", "changeLocalizationRequested", "setSelctedRetailer"})
            watches.push_back(bus->subscribe(type, [this](platform::Event& e) { dispatched.push_back(describe(e)); }, 1));
        manager->setCurrentProcess("SelectRetailerProcess", false, true);
        settle();
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(topName(), "RetailerByCodeController");
    }
    // Writes an event as one comparable line. A chosen retailer shows its business name and
    // otherwise the code is shown, as in "validateRetailer [ DEMO ]"; a request shows its value,
    // as in "changeLocalizationRequested 2". Brackets make leading and trailing spaces of a code
    // visible.
    static std::string describe(platform::Event& e) {
        if (auto* choice = dynamic_cast<RetailerSelectEvent*>(&e))
            return e.type() + " [" + (choice->retailer() ? choice->retailer()->business : choice->code) + "]";
        if (auto* request = dynamic_cast<mobile::service::stock::UpdateServiceRequestEvent*>(&e))
            return e.type() + " " + request->value.value_or("");
        return e.type();
    }
    std::shared_ptr<RetailerByCodeScreen> codeScreen() {
        auto top = manager->topController();
        // Null when there is no top controller or when its view is of another type, so a caller
        // that has navigated away must not dereference it.
        return top ? std::dynamic_pointer_cast<RetailerByCodeScreen>(top->view()) : nullptr;
    }
    std::shared_ptr<RetailerByCodeController> codeController() {
        return std::dynamic_pointer_cast<RetailerByCodeController>(manager->topController());
    }
    // The generic languages XML answer; each language is (id, native text, default).
    void languagesArrive(std::vector<std::tuple<int, const char*, bool>> languages) {
        // The image id is 100 plus the language id, so language 2 refers to image 102.
        // flagOnDisk() relies on the same sum and the same png extension; change them together.
        std::string xml = "<languages imageDir='https://img.invalid/'>";
        for (const auto& [id, name, isDefault] : languages)
            xml += "<language><language_id>" + std::to_string(id) + "</language_id><native_text>" + name +
                   "</native_text><default_lang>" + (isDefault ? "1" : "0") + "</default_lang><mobile_image_id>" +
                   std::to_string(100 + id) + "</mobile_image_id><image_extension>png</image_extension></language>";
        xml += "</languages>";
        bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
            GenericServiceEvent::GET_LANGUAGES_RESPONSE,
            std::make_shared<const Response>("r", nullptr, Value(), Value(xml), nullptr)));
        settle();
    }
    // Runs a single frame after the fault instead of settling, because the retry tests measure the
    // delay from here and allow a margin of only 100 ms.
    void languagesFail() {
        bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
            GenericServiceEvent::GET_LANGUAGES_FAILURE,
            std::make_shared<const Response>(
                "r", nullptr, Value(), Value(),
                std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR()))));
        frames(1);
    }
    // A flag picture in the place of the language's stock picture.
    void flagOnDisk(int id, uint32_t colour) {
        // Only the image id and extension are filled in, and the resolver derives the path from
        // this partial language. The file must be written before languagesArrive() if the picture
        // is to be found on disk when the button is shown.
        Language language;
        language.imageRemoteId = 100 + id;
        language.imageExtension = "png";
        auto file = get<mobile::util::AssetResolver>()->getLocalStockItemFile(&language);
        ASSERT_TRUE(file);
        std::filesystem::create_directories(file->parent_path());
        platform::BitmapData flag(60, 40, false, colour);
        // A white band over rows 15 to 24 of the 40, so a flag that is cropped or stretched can be
        // seen in the review picture.
        flag.fillRect({0, 15, 60, 10}, 0xFFFFFFFF);
        ASSERT_TRUE(platform::ImageCodec::writePNG(flag, file->string()));
    }
    int languageCalls() const {
        // Counted by name, since calls of other kinds are recorded in the same list.
        return static_cast<int>(std::count(service->calls.begin(), service->calls.end(), "getLanguages"));
    }

    // The same two recorders serve each opening within one test, so their records add up across
    // devices unless the test clears them.
    std::shared_ptr<RecordedGenericService> service = std::make_shared<RecordedGenericService>();
    std::shared_ptr<HeldStyleDownloader> styles = std::make_shared<HeldStyleDownloader>();
    Lines dispatched;
    std::vector<platform::Subscription> watches;
};

TEST_F(RetailerScreens, TheCodeScreenAsTheCustomerSeesIt) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        openCodeScreen(*device);
        EXPECT_FALSE(codeScreen()->languageButton->visible()) << "no languages yet";
        const std::string name = std::string("code-") + device->name;
        auto picture = review(name + "-no-languages");
        // Only the phone picture is compared with a stored one, and it may differ by less than
        // 0.01. The tablet pictures are just written out for review.
        if (device == &PHONE) {
            EXPECT_LT(differenceFromGolden(*picture, "code-phone"), 0.01);
        }
        // Only language 1, the default one that the button will show, gets a picture.
        flagOnDisk(1, 0xFF2255AA);
        languagesArrive({{1, "English", true}, {2, "Deutsch", false}});
        EXPECT_TRUE(codeScreen()->languageButton->visible());
        review(name + "-languages");
        // The code field is still empty here, so pressing the button brings up the validation
        // message for the picture.
        press(codeScreen(), "Submit");
        review(name + "-validation-error");
    }
}

TEST_F(RetailerScreens, ABlankCodeIsRefusedAndAnyOtherSentAsTyped) {
    openCodeScreen();
    // Spaces alone count as blank: the message appears in the field and no event leaves the
    // screen.
    codeScreen()->codeInput->setText("   ");
    press(codeScreen(), "Submit");
    EXPECT_TRUE(dispatched.empty());
    EXPECT_EQ(codeScreen()->codeInput->errorView->text(), "Please enter a retailer code");
    // The outer spaces must survive both steps, the event and the service call. Trimming is
    // applied at most to decide whether the code is blank, not to what is sent.
    codeScreen()->codeInput->setText(" DEMO ");
    press(codeScreen(), "Submit");
    EXPECT_EQ(dispatched, Lines{"validateRetailer [ DEMO ]"});
    EXPECT_EQ(service->calls.back(), "validateCode[ DEMO ]");
    EXPECT_TRUE(overlay->waitPanel()) << "genericValidating";
}

TEST_F(RetailerScreens, TheCheckOfACodeEndsInTheQuestionOrAnAlertAndTheCodeStays) {
    openCodeScreen();
    // Typed once, before the loop, so each row also proves that the outcome before it left the
    // text in place for another try.
    codeScreen()->codeInput->setText("DEMO");
    // The expected alert is written as "title|text"; the question has no title and so begins with
    // the bar. The successful row has to stay last, because its question is left open for the
    // steps after the loop.
    const struct {
        const char* answer;
        Value result;
        mobile::service::remote::ResponseErrorPtr error;
        std::string alert;
    } table[] = {
        {GenericServiceEvent::VALIDATE_RETAILER_FAILURE, Value(), ResponseError::CONNECTION_ERROR(),
         "Error|The code could not be checked. Please check your connection and try again."},
        {GenericServiceEvent::VALIDATE_RETAILER_FAILURE, Value(), ResponseError::INVALID_USER(),
         "Invalid code|No retailer has this code. Please check it and try again."},
        {GenericServiceEvent::VALIDATE_RETAILER_RESPONSE,
         Value::object({{"userGroupId", 4711}, {"name", "Brisola Demo Photo"}}), nullptr,
         "|Continue with Brisola Demo Photo?"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.alert);
        press(codeScreen(), "Submit");
        auto fault = row.error ? std::make_shared<const ResponseFault>(row.error) : nullptr;
        // The recorded service gives no answer by itself, so the outcome of the check is
        // dispatched here by hand.
        bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
            row.answer, std::make_shared<const Response>("r", nullptr, Value(), row.result, fault)));
        settle();
        EXPECT_EQ(alertText(), row.alert);
        EXPECT_FALSE(overlay->waitPanel()) << "the alert replaces the wait panel";
        EXPECT_EQ(topName(), "RetailerByCodeController");
        EXPECT_EQ(codeScreen()->codeInput->text(), "DEMO");
        // An error alert is closed so that the next row can press the button again. The question
        // stays up, to be pictured and then accepted below.
        if (row.error) press(overlay->currentAlert()->content(), "OK");
    }
    review("code-phone-continue-question");
    press(overlay->currentAlert()->content(), "Continue");
    // The name from the service's answer has become the retailer's business name, which is what
    // describe() prints.
    EXPECT_EQ(dispatched.back(), "setSelctedRetailer [Brisola Demo Photo]");
}

TEST_F(RetailerScreens, FailedLanguageDownloadsAreRetriedAfter10152025And10Seconds) {
    openCodeScreen();
    ASSERT_EQ(languageCalls(), 1) << "asked when the screen was enabled";
    // The delay grows by 5 seconds with each failure, from 10 to 25, and then starts over at 10.
    // The last two values are there to prove the restart.
    for (double seconds : {10, 15, 20, 25, 10, 15}) {
        SCOPED_TRACE(seconds);
        const int before = languageCalls();
        languagesFail();
        // Brackets the delay by 100 ms on either side: for 10 seconds, nothing may be asked by
        // 9900 ms, and exactly one more call must have been made by 10100 ms.
        advance(seconds * 1000 - 100);
        EXPECT_EQ(languageCalls(), before) << "not yet";
        advance(200);
        EXPECT_EQ(languageCalls(), before + 1);
    }
    // Inactive screens do not wait; a disabled one drops the pending retry.
    languagesFail();
    // Taken after the failure, so a retry is due when the other process covers the screen.
    const int before = languageCalls();
    manager->presentProcess("ChangeLanguageProcess");
    settle();
    // Forty seconds is longer than the longest delay of 25, so a retry still waiting would have
    // fired by now.
    advance(40000);
    EXPECT_EQ(languageCalls(), before) << "the wait stops while something is presented over the screen";
}

TEST_F(RetailerScreens, ArrivingLanguagesShowTheStoredOrDefaultLanguageElseEnglishWithoutASwitch) {
    // Each row gives the stored property lines, the languages that arrive, whether the button
    // shows, and the switches requested. The order of preference is stored, then default, then
    // English. In the third row language 9 is stored but not offered and none is the default, so
    // English is shown without a switch. In the fourth there is no English either, and the button
    // stays hidden.
    const struct {
        const char* name;
        std::vector<std::string> stored;
        std::vector<std::tuple<int, const char*, bool>> languages;
        bool shown;
        Lines switched;
    } table[] = {
        {"the stored language", {"language_id=2"}, {{1, "English", true}, {2, "Deutsch", false}}, true,
         {"changeLocalizationRequested 2"}},
        {"none stored: the default one", {}, {{1, "English", false}, {3, "Dansk", true}}, true,
         {"changeLocalizationRequested 3"}},
        {"neither: English, texts unchanged", {"language_id=9"}, {{1, "English", false}, {2, "Deutsch", false}}, true,
         {}},
        {"nothing to show", {"language_id=9"}, {{2, "Deutsch", false}}, false, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Assigned before the screen is opened, since the language stored at that point decides
        // the choice.
        storedProperties = row.stored;
        dispatched.clear();
        // Drops the handles of the previous row; openCodeScreen() subscribes anew.
        watches.clear();
        openCodeScreen();
        // One failure and 10.1 seconds bring the first retry, due after 10, so the languages
        // arrive as the answer to a repeated request and not to the first one.
        languagesFail();
        advance(10100);
        languagesArrive(row.languages);
        EXPECT_EQ(codeScreen()->languageButton->visible(), row.shown);
        EXPECT_EQ(dispatched, row.switched);
    }
}

TEST_F(RetailerScreens, TheListShowsTheRetailersAndReloadsOncePerLoadWhenTheUserComesBack) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        // The service is shared by both devices, so calls left from the phone are removed before
        // the tablet run.
        service->calls.clear();
        openCodeScreen(*device);
        press(codeScreen(), "Search all");
        ASSERT_EQ(topName(), "RetailerListController");
        EXPECT_EQ(service->calls.back(), "getRetailers");
        review(std::string("retailer-list-") + device->name + "-loading");
        // A branch nested in the first retailer, with its own group and location but no name. It
        // does not add to the count of three expected below.
        auto chains = Value::array({Value::object({{"userGroupId", 4712}, {"suburb", "Auckland"}, {"state", "AKL"},
                                                   {"country", "New Zealand"}, {"countryCode", "NZ"}})});
        // Four entries at the top level, of which the one with user group 0 is not valid and must
        // be left out. Groups 4711, 5101 and 5102 remain, which makes the count of 3.
        auto list = Value::array({
            Value::object({{"userGroupId", 4711}, {"name", "Brisola Demo Photo"}, {"address", "12 George Street"},
                           {"suburb", "Sydney"}, {"state", "NSW"}, {"postcode", "2000"}, {"country", "Australia"},
                           {"countryCode", "AU"}, {"chains", chains}}),
            Value::object({{"userGroupId", 0}, {"name", "Closed Photo"}}),
            Value::object({{"userGroupId", 5101}, {"name", "Harbour Prints"}, {"address", "3 Quay Street"},
                           {"suburb", "Melbourne"}, {"state", "VIC"}, {"postcode", "3000"}, {"country", "Australia"},
                           {"countryCode", "AU"}}),
            Value::object({{"userGroupId", 5102}, {"name", "Kiwi Photo Lab"}, {"address", "8 Queen Street"},
                           {"suburb", "Wellington"}, {"state", "WGN"}, {"postcode", "6011"},
                           {"country", "New Zealand"}, {"countryCode", "NZ"}}),
        });
        // Sends the same list each time, once for the first load and once to end the reload.
        auto answerList = [&] {
            bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
                GenericServiceEvent::GET_RETAILERS_RESPONSE,
                std::make_shared<const Response>("r", nullptr, Value(), list, nullptr)));
            settle();
        };
        answerList();
        auto content = std::dynamic_pointer_cast<mobile::module::store::StoreSelection>(frame()->content->getViewAt(0));
        ASSERT_TRUE(content);
        EXPECT_EQ(content->storesList->adapter()->getCount(), 3u) << "the valid retailers";
        review(std::string("retailer-list-") + device->name);
        // The first activation asks again and the second is ignored because that load is still
        // unanswered, giving one call more than before. Once the list has arrived, the next
        // activation may ask again, giving two more.
        const auto asked = service->calls.size();
        bus->dispatchEvent(std::make_shared<mobile::controller::startup::events::AppEvent>("appActivate"));
        bus->dispatchEvent(std::make_shared<mobile::controller::startup::events::AppEvent>("appActivate"));
        EXPECT_EQ(service->calls.size(), asked + 1) << "once per load";
        answerList();
        bus->dispatchEvent(std::make_shared<mobile::controller::startup::events::AppEvent>("appActivate"));
        EXPECT_EQ(service->calls.size(), asked + 2);
    }
}

}  // namespace
