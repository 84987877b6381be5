// The retailer module's commands of a generic build: which builds map them,
// the retailer list, the code check, the generic languages, storing the
// chosen retailer and the device photo preparation.
#include <gtest/gtest.h>

#include "mobile/model/domain/Language.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/model/transient/ImageSizes.h"
#include "mobile/module/retailers/DoRetailersMappingCommand.h"
#include "mobile/module/retailers/InitGenericCommand.h"
#include "mobile/module/retailers/RetailersCollaborators.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/module/retailers/RetailerModuleFixture.h"

namespace {

using namespace retail_test;
using Lines = std::vector<std::string>;

class RetailerCommands : public RetailerModuleFixture {
protected:
    // The properties have to be in place before the command runs, as the outcome of the mapping
    // depends on them. The defaults give a generic build with no retailer stored, the case in
    // which the module is mapped.
    void mapModule(const std::string& fixed = GENERIC, const std::string& dynamic = "") {
        configure(fixed, dynamic);
        commands.execute<mobile::module::retailers::DoRetailersMappingCommand>();
    }
};

// The mapping is judged from outside: two requests are sent, and only a mapped module turns them
// into service calls. The startup step has to be there or missing in step with them.
TEST_F(RetailerCommands, OnlyAGenericBuildWithoutARetailerMapsTheModule) {
    const struct {
        const char* name;
        std::string fixed;
        std::string dynamic;
        bool mapped;
    } table[] = {
        {"bound build", "retailer_choice_method=retailer_driven\nuser_group_id=4711\n", "", false},
        {"generic build with its retailer stored", GENERIC, "user_group_id=4711\n", false},
        {"generic build before the choice", GENERIC, "", true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so handlers and recorded calls of an earlier row are dropped
        // first. Otherwise they would count in this one, whatever the order of the table.
        commands.unmapEvents();
        service->calls.clear();
        mapModule(row.fixed, row.dynamic);
        send(RetailerSelectEvent::VALIDATE_RETAILER, "DEMO");
        send(RetailerSelectEvent::DOWNLOAD_RETAILER_DATA);
        // The calls are expected in the order sent, the code check before the list. An unmapped
        // module leaves both events unanswered, hence the empty list.
        EXPECT_EQ(service->calls, (row.mapped ? Lines{"validateCode[DEMO]", "getRetailers"} : Lines{}));
        EXPECT_EQ(static_cast<bool>(injector.tryGet<mobile::controller::startup::StepCommand>(
                      mobile::controller::startup::INIT_GENERIC_STEP)),
                  row.mapped);
        // The injector outlives the row, so a step mapped here would still be found by a following
        // row that expects none.
        injector.unmap<mobile::controller::startup::StepCommand>(mobile::controller::startup::INIT_GENERIC_STEP);
    }
    // The log is searched once after all rows, so this shows that the message was written, not
    // which of the unmapped rows wrote it.
    bool logged = false;
    for (const auto& line : common::util::logging::Log::lines())
        logged = logged || line.message.find("Retailer already selected, won't map Retailer module") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(RetailerCommands, TheListKeepsTheValidRetailersInTheAnswersOrder) {
    mapModule();
    hear({RetailerSelectEvent::RETAILERS_INFO_DOWNLOADED, RetailerSelectEvent::RETAILER_INFO_DOWNLOAD_ERROR});
    auto entry = [](int group) { return Value::object({{"userGroupId", group}, {"name", "R" + std::to_string(group)}}); };
    // The colon in the expected text tells an empty list from a missing one: two entries without a
    // usable group give "retailersInfoDownloaded:", while an answer that is a single object gives
    // "retailersInfoDownloaded". From groups 12, 0 and 7 the 0 is dropped and "12 7" remains,
    // unsorted.
    const struct {
        const char* name;
        const char* type;
        Value result;
        std::string expected;
    } table[] = {
        {"groups 12, 0 and 7", GenericServiceEvent::GET_RETAILERS_RESPONSE,
         Value::array({entry(12), entry(0), entry(7)}), "retailersInfoDownloaded: 12 7"},
        {"only invalid ones: an empty list, not none", GenericServiceEvent::GET_RETAILERS_RESPONSE,
         Value::array({entry(0), Value::object({{"name", "no group"}})}), "retailersInfoDownloaded:"},
        {"no list: none", GenericServiceEvent::GET_RETAILERS_RESPONSE, entry(4711), "retailersInfoDownloaded"},
        {"a failure", GenericServiceEvent::GET_RETAILERS_FAILURE, Value(), "retailerInfoDownloadError"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        heard.clear();
        send(RetailerSelectEvent::DOWNLOAD_RETAILER_DATA);
        // Only the failure row carries an error. The type is compared as a std::string, because
        // two const char pointers would be compared by address and not by text.
        answer(row.type, row.result,
               row.type == std::string(GenericServiceEvent::GET_RETAILERS_FAILURE) ? ResponseError::CONNECTION_ERROR()
                                                                                   : nullptr);
        EXPECT_EQ(heard, Lines{row.expected});
    }
    // The calls are not cleared between the rows, so four rows add up to four requests: one per
    // download event, with no repeat after the failure.
    EXPECT_EQ(service->calls, Lines(4, "getRetailers"));
}

TEST_F(RetailerCommands, ACodeIsSentAsTypedAndItsAnswerToldApart) {
    mapModule();
    hear({RetailerSelectEvent::RETAILER_CODE_VALIDATED, RetailerSelectEvent::RETAILER_CODE_VALIDATION_ERROR,
          RetailerSelectEvent::RETAILER_CODE_VALIDATION_INVALID_CODE});
    send(RetailerSelectEvent::VALIDATE_RETAILER, " DEMO ");
    EXPECT_EQ(service->calls, Lines{"validateCode[ DEMO ]"}) << "not trimmed";
    // One request was sent above; the rows then feed in different answers to it. Of the failures
    // only INVALID_USER blames the code itself. A lost connection, an unknown error and a response
    // without a usable retailer all end in the general validation error.
    const struct {
        const char* name;
        const char* type;
        Value result;
        mobile::service::remote::ResponseErrorPtr error;
        std::string expected;
    } table[] = {
        {"a retailer", GenericServiceEvent::VALIDATE_RETAILER_RESPONSE, Value::object({{"userGroupId", 4711}}), nullptr,
         "retailerCodeValidated: 4711"},
        // A chosen group 0 would be stored and read as no retailer at all.
        {"a retailer of group 0", GenericServiceEvent::VALIDATE_RETAILER_RESPONSE, Value::object({{"userGroupId", 0}}),
         nullptr, "retailerCodeValidationError"},
        {"no retailer", GenericServiceEvent::VALIDATE_RETAILER_RESPONSE, Value(), nullptr,
         "retailerCodeValidationError"},
        {"no connection", GenericServiceEvent::VALIDATE_RETAILER_FAILURE, Value(), ResponseError::CONNECTION_ERROR(),
         "retailerCodeValidationError"},
        {"an unknown error", GenericServiceEvent::VALIDATE_RETAILER_FAILURE, Value(), ResponseError::UNKNOWN_ERROR(),
         "retailerCodeValidationError"},
        {"a rejected code", GenericServiceEvent::VALIDATE_RETAILER_FAILURE, Value(), ResponseError::INVALID_USER(),
         "retailerCodeValidationInvalidCode"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        heard.clear();
        answer(row.type, row.result, row.error);
        EXPECT_EQ(heard, Lines{row.expected});
    }
}

// The order of the rows matters here: the last one leaves an empty language list and the address
// "x/", and the broken XML after the loop is checked against that state.
TEST_F(RetailerCommands, TheGenericLanguagesXmlBecomesTheStocksLanguagesAndTheImageAddress) {
    mapModule();
    const struct {
        const char* name;
        const char* xml;
        std::vector<std::string> languages;  // native texts, in order; none: still unknown
        std::string imageHead;
    } table[] = {
        {"two languages and a comment",
         "<languages imageDir='https://img.example/'><language><language_id>1</language_id><native_text>English"
         "</native_text><default_lang>1</default_lang></language><!-- x --><language><language_id>2</language_id>"
         "<native_text>Deutsch</native_text></language></languages>",
         {"English", "Deutsch"}, "https://img.example/"},
        {"no imageDir", "<languages><language><language_id>3</language_id><native_text>Dansk</native_text>"
                        "</language></languages>",
         {"Dansk"}, ""},
        {"a root without children", "<languages imageDir='x/'/>", {}, "x/"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Declared before the subscription because the callback holds it by reference: locals are
        // destroyed in reverse order, so the counter outlives the callback. One answer has to
        // announce the languages exactly once.
        int announced = 0;
        auto sub = bus->subscribe(mobile::model::events::StockEvent::STOCK_LANGUAGES_UPDATED,
                                  [&](platform::Event&) { ++announced; });
        answer(GenericServiceEvent::GET_LANGUAGES_RESPONSE, Value(row.xml));
        ASSERT_TRUE(stock->languages());
        std::vector<std::string> names;
        for (const auto& l : *stock->languages()) names.push_back(l->nativeText);
        EXPECT_EQ(names, row.languages);
        // The "?" stands for an address that was never set. A root without imageDir has to give an
        // empty address instead, so the "Dansk" row expects "".
        EXPECT_EQ(assets->imageUrlHead().value_or("?"), row.imageHead);
        EXPECT_EQ(announced, 1);
    }
    ASSERT_EQ(stock->languages()->size(), 0u);
    // Neither element is closed, so parsing fails. The languages still have to be a list and not
    // null, and the address of the last good answer stays.
    answer(GenericServiceEvent::GET_LANGUAGES_RESPONSE, Value("<languages><language>"));
    ASSERT_TRUE(stock->languages()) << "known, and empty";
    EXPECT_TRUE(stock->languages()->empty());
    EXPECT_EQ(assets->imageUrlHead().value_or("?"), "x/") << "left as it was";
    EXPECT_EQ(common::util::logging::Log::lines().back().message.find("Unable to parse languages XML") != std::string::npos,
              true);
}

// Per confirmed retailer exactly one outcome, the wait panel gone first.
TEST_F(RetailerCommands, SavingTheChoiceEndsInOneOutcomeAfterTheWaitPanel) {
    mapModule(GENERIC, "language_id=2\n");
    hear({RetailerSelectEvent::RETAILER_STYLE_SAVED, RetailerSelectEvent::SELECTED_RETAILER_SAVED,
          RetailerSelectEvent::SET_SELECTED_RETAILER_ERROR});
    // The error is also noted in the list of alerts, so that a single list shows the order of the
    // two: "clearWait" has to stand before "(error heard)".
    subscriptions.push_back(bus->subscribe(RetailerSelectEvent::SET_SELECTED_RETAILER_ERROR,
                                           [this](platform::Event&) { alerts->shown.push_back("(error heard)"); }));
    // The style fails.
    send(RetailerSelectEvent::SET_SELECTED_RETAILER, "", RetailerSelectEvent::one(retailer(4711, 1)));
    EXPECT_EQ(styles->groups, std::vector<int>{4711});
    EXPECT_EQ(alerts->shown, Lines{"wait genericPleaseWaitDownloadingRetailer"});
    EXPECT_TRUE(heard.empty()) << "waits for the download";
    styles->answer(false);
    EXPECT_EQ(alerts->shown, (Lines{"wait genericPleaseWaitDownloadingRetailer", "clearWait", "(error heard)"}));
    EXPECT_EQ(heard, Lines{"setSelctedRetailerError: 4711"});
    // A failed style stores nothing: the group stays 0, which counts as no retailer.
    EXPECT_EQ(properties->headOfficeUserGroupId(), 0);

    // The style arrives; a retailer without a language is stored with -1.
    heard.clear();
    send(RetailerSelectEvent::SET_SELECTED_RETAILER, "", RetailerSelectEvent::one(retailer(7, -1)));
    styles->answer(true);
    // The style is reported before the properties are written, and the second event follows only
    // once settle() has let the write finish. Checking both at once would hide that order.
    EXPECT_EQ(heard, Lines{"retailerStyleSaved: 7"}) << "the write is still under way";
    settle();
    EXPECT_EQ(heard, (Lines{"retailerStyleSaved: 7", "selectedRetailerSaved: 7"}));
    // The whole file is compared: language_id=2 from the setup is replaced by -1 and not kept
    // beside it, and the group is added.
    EXPECT_EQ(folder.read("storage/brisola_mobile_dynamic.properties"), "language_id=-1\nuser_group_id=7\n");
}

TEST_F(RetailerCommands, AChoiceThatCannotBeWrittenLeavesTheRunWithoutARetailer) {
    mapModule(GENERIC, "language_id=2\n");
    hear({RetailerSelectEvent::SELECTED_RETAILER_SAVED, RetailerSelectEvent::SET_SELECTED_RETAILER_ERROR});
    std::filesystem::remove(folder / "storage/brisola_mobile_dynamic.properties");
    // A folder now stands where the file belongs, so it can't be opened for writing. The entry
    // inside keeps the folder from being empty, so a plain remove can't clear it away either.
    std::filesystem::create_directories(folder / "storage/brisola_mobile_dynamic.properties/blocked");
    send(RetailerSelectEvent::GET_SELECTED_RETAILER_STYLE, "", RetailerSelectEvent::one(retailer(9, 3)));
    styles->answer(true);
    settle();
    EXPECT_EQ(heard, Lines{"setSelctedRetailerError: 9"});
    // The values in memory have to match what is stored: after the failed write neither group 9
    // nor language 3 may show, and the app still asks for a retailer.
    EXPECT_EQ(properties->headOfficeUserGroupId(), 0);
    EXPECT_EQ(properties->languageId(), 2);
    EXPECT_TRUE(properties->doesAppNeedRetailer());
}

TEST_F(RetailerCommands, DevicePhotoSizesFollowTheScreen) {
    // On the phone rows the large size equals the width. The tablet rows fit 7/6 of the height:
    // 768 gives 896, and 1535 gives 1790.83, rounded up to 1791, where cutting off the fraction
    // would give 1790.
    const struct {
        bool phone;
        int width, height, small, large;
    } table[] = {
        {true, 1080, 1920, 200, 1080},
        {true, 640, 960, 200, 640},
        {false, 2048, 1535, 400, 1791},
        {false, 1024, 768, 400, 896},
    };
    for (const auto& row : table) {
        auto sizes = mobile::module::retailers::deviceImageSizesFor(row.phone, row.width, row.height);
        EXPECT_EQ(sizes.small, row.small) << row.width;
        EXPECT_EQ(sizes.large, row.large) << row.width;
    }
}

TEST_F(RetailerCommands, TheGenericStepRegistersTheDeviceSourceAndTheSizes) {
    struct Sources : mobile::module::retailers::SourceManager {
        std::vector<mobile::module::retailers::AlbumSource> added;
        void addAlbumSource(const mobile::module::retailers::AlbumSource& source) override { added.push_back(source); }
    };
    auto sources = std::make_shared<Sources>();
    mapModule();
    // The recording source manager is mapped before the step is fetched and run, so that the album
    // source the step adds ends up in it.
    injector.mapValue<mobile::module::retailers::SourceManager>(sources);
    injector.get<mobile::controller::startup::StepCommand>(mobile::controller::startup::INIT_GENERIC_STEP)
        ->run(commands, nullptr);
    // An assertion and not an expectation, since the next line reads the first element and would
    // be out of bounds on an empty list.
    ASSERT_EQ(sources->added.size(), 1u);
    const auto& device = sources->added[0];
    EXPECT_EQ(device.id, "device");
    EXPECT_EQ(device.nameLocale, "Device");
    EXPECT_TRUE(device.active && device.isDevice && device.allowSelectAll);
    EXPECT_EQ(device.icon.embeddedIcon, "deviceAlbumsIcon");
    EXPECT_FALSE(device.icon.embeddedIconIsImage) << "an embedded asset, not a picture file";
    EXPECT_GT(mobile::model::transient::DeviceSizes::small, 0);
}

}  // namespace
