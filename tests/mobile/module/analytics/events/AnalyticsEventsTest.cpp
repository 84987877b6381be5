/*
 * Runs analytics events through the Mixpanel facade and compares the resulting reports, as text,
 * with the expected ones. Each case pairs a function that builds and tracks events with the
 * reports it should cause, and one parameterised test runs them all. The fixture initialises the
 * facade before the function is called. The whole list is compared, so a missing, extra or
 * reordered report fails just as a wrong property does. Small helpers build the albums, photos and
 * faults that the events take.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/module/analytics/AnalyticsFacades.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/module/analytics/events/MPAccountEvents.h"
#include "mobile/module/analytics/events/MPAppEvents.h"
#include "mobile/module/analytics/events/MPCatalogueEvents.h"
#include "mobile/module/analytics/events/MPMediaEvents.h"
#include "mobile/module/analytics/events/MPUploadEvents.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Clock.h"

using namespace mobile::module::analytics::events;
using mobile::model::domain::Album;
using mobile::model::domain::AlbumImage;
using mobile::model::transient::ImageSelectionMode;
using mobile::service::remote::ResponseError;
using mobile::service::remote::ResponseFault;

namespace {

// An album source reduced to its id: a lookup finds no image and a refresh does nothing.
struct Source : mobile::model::transient::AlbumSource {
    explicit Source(std::string id) : id_(std::move(id)) {}
    std::string id() const override { return id_; }
    mobile::model::domain::AlbumImagePtr findImageByExternalId(std::string_view) const override { return nullptr; }
    void refreshRequested() override {}
    std::string id_;
};

// Sets the media source and nothing else, since the selection reports depend only on the sources
// and the number of photos.
std::shared_ptr<AlbumImage> photo(const char* source) {
    auto image = std::make_shared<AlbumImage>();
    image->mediaSource = source;
    return image;
}

// The text may be empty; the reports then fall back to the description that belongs to the error
// itself.
std::shared_ptr<const ResponseFault> fault(const std::shared_ptr<const ResponseError>& error, std::string text) {
    return std::make_shared<ResponseFault>(error, std::move(text));
}

// A null source leaves the album without an AlbumSource, which is a different case from a source
// with an empty id. The check also keeps a null pointer from reaching the std::string that Source
// takes.
std::shared_ptr<Album> album(const char* source, const char* name, int photos) {
    auto a = std::make_shared<Album>(7);
    a->name = name;
    a->setImageCount(photos);
    if (source) a->setAlbumSource(std::make_shared<Source>(source));
    return a;
}

// The name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits and underscores. The report is a function so that its events are built inside
// the running test, after SetUp, and not while the cases are being registered.
struct EventCase {
    const char* name;
    std::function<void()> report;
    // Each report as "NAME <JSON>", JSON with sorted keys and its number kinds.
    std::vector<std::string> sent;
};

// Takes its parameter through WithParamInterface because the facades base already supplies the
// gtest Test class; TestWithParam would bring in a second one.
class AnalyticsEvents : public analytics_test::AnalyticsFacades, public ::testing::WithParamInterface<EventCase> {
protected:
    void SetUp() override {
        AnalyticsFacades::SetUp();
        mixpanel().init(false);
    }
};

TEST_P(AnalyticsEvents, EachEventSendsItsNameAndExactlyItsProperties) {
    GetParam().report();
    std::vector<std::string> expected;
    // Cases leave out the verb of the facade call: "BRISOLA_SIGN_IN null" is compared as "track
    // BRISOLA_SIGN_IN null".
    for (const auto& s : GetParam().sent) expected.push_back("track " + s);
    EXPECT_EQ(mixpanelReports(), expected);
}

// Shorthands for the cases below. In the reports multi reads as "product selection", while single
// and adding both read as "product design".
const auto multi = ImageSelectionMode::MULTI_IMAGE;
const auto single = ImageSelectionMode::SINGLE_IMAGE;
const auto adding = ImageSelectionMode::ADD_IMAGES;

INSTANTIATE_TEST_SUITE_P(
    Catalogue, AnalyticsEvents,
    ::testing::Values(
        EventCase{"LaunchStart", [] { MPAppLaunch(MPAppLaunch::LAUNCH_TYPE_START).track(); },
                  {R"(APP_LAUNCH {"launchType":"start"})"}},
        EventCase{"LaunchReset", [] { MPAppLaunch(MPAppLaunch::LAUNCH_TYPE_RESET).track(); },
                  {R"(APP_LAUNCH {"launchType":"reset"})"}},
        EventCase{"LaunchResume", [] { MPAppLaunch(MPAppLaunch::LAUNCH_TYPE_RESUME).track(); },
                  {R"(APP_LAUNCH {"launchType":"resume"})"}},
        EventCase{"ScreensViewed",
                  [] {
                      // Reports come in the order of this list, so the expected strings must keep
                      // the same order. Some texts differ from their constant's name: APP_SETTINGS
                      // is sent as "settings" and CHANGE_MODE as "change printing mode".
                      for (const char* screen :
                           {MPScreenViewed::MY_ACCOUNT, MPScreenViewed::APP_SETTINGS, MPScreenViewed::LANGUAGE,
                            MPScreenViewed::CONTACT_US, MPScreenViewed::IMAGE_UPLOADS, MPScreenViewed::CHANGE_MODE,
                            MPScreenViewed::TRANSFER_PICTURES, MPScreenViewed::CHANGE_BYOD_STORE})
                          MPScreenViewed(screen).track();
                  },
                  {R"(SCREEN_VIEWED {"screenName":"my account"})", R"(SCREEN_VIEWED {"screenName":"settings"})",
                   R"(SCREEN_VIEWED {"screenName":"language"})", R"(SCREEN_VIEWED {"screenName":"contact us"})",
                   R"(SCREEN_VIEWED {"screenName":"image uploads"})",
                   R"(SCREEN_VIEWED {"screenName":"change printing mode"})",
                   R"(SCREEN_VIEWED {"screenName":"transfer pictures"})",
                   R"(SCREEN_VIEWED {"screenName":"change BYOD store"})"}},
        EventCase{"LoginStarted",
                  [] {
                      // The constant and a plain string take the same path; the method is sent
                      // just as it was given.
                      MPLoginStarted(MPLoginStarted::AUTH_BRISOLA).track();
                      MPLoginStarted("facebook").track();
                  },
                  {R"(LOGIN_STARTED {"authMethod":"brisola"})", R"(LOGIN_STARTED {"authMethod":"facebook"})"}},
        EventCase{"SignInEventsCarryNoPropertyObject",
                  [] {
                      // An event without properties sends null, not an empty object, and the
                      // expected text keeps the two apart.
                      MPBrisolaSignIn().track();
                      MPBrisolaSignInAbandoned().track();
                      MPBrisolaRegistrationStarted().track();
                  },
                  {"BRISOLA_SIGN_IN null", "BRISOLA_SIGN_IN_ABANDONED null", "BRISOLA_REGISTRATION_STARTED null"}},
        EventCase{"FormAndItsSuccess",
                  [] {
                      // One form object reports both the submission and its outcome, so both carry
                      // the same formName. A null fault means success: the report then has success
                      // true and no error key.
                      MPFormSubmitted form(MPFormSubmitted::REGISTRATION);
                      form.track();
                      form.trackResponse(nullptr);
                  },
                  {R"(FORM_SUBMITTED {"formName":"registration"})",
                   R"(FORM_SUBMISSION_RESPONSE {"formName":"registration","success":true})"}},
        EventCase{"FaultsGoAsTheirShortDescription",
                  [] {
                      // The fault's own text is used when there is one, as here; with an empty
                      // text the error's description takes its place, so the next line reports
                      // "DUPLICATE_USER".
                      MPFormSubmitted(MPFormSubmitted::LOGIN).trackResponse(fault(ResponseError::INVALID_USER(), "No such user"));
                      MPFormSubmitted(MPFormSubmitted::ADD_EVENT).trackResponse(fault(ResponseError::DUPLICATE_USER(), ""));
                      MPFormSubmitted(MPFormSubmitted::CHANGE_PASSWORD).trackResponse(fault(ResponseError::UNKNOWN_ERROR(), ""));
                      // Building the response event directly gives the same kind of report as
                      // going through trackResponse.
                      MPFormSubmissionResponse(MPFormSubmitted::ADD_PROMO_CODE,
                                               fault(ResponseError::UNKNOWN_ERROR(), "Invalid code"))
                          .track();
                  },
                  {R"(FORM_SUBMISSION_RESPONSE {"error":"No such user","formName":"login","success":false})",
                   R"(FORM_SUBMISSION_RESPONSE {"error":"DUPLICATE_USER","formName":"add event","success":false})",
                   R"(FORM_SUBMISSION_RESPONSE {"error":"Unkown network error","formName":"change password","success":false})",
                   R"(FORM_SUBMISSION_RESPONSE {"error":"Invalid code","formName":"add promo code","success":false})"}},
        EventCase{"FormNames",
                  [] {
                      for (const char* form :
                           {MPFormSubmitted::RESET_PASSWORD, MPFormSubmitted::UPDATE_DETAILS,
                            MPFormSubmitted::ADD_ADDRESS, MPFormSubmitted::UPDATE_ADDRESS, MPFormSubmitted::ADD_ALBUM})
                          MPFormSubmitted(form).track();
                  },
                  {R"(FORM_SUBMITTED {"formName":"reset password"})", R"(FORM_SUBMITTED {"formName":"update details"})",
                   R"(FORM_SUBMITTED {"formName":"add address"})", R"(FORM_SUBMITTED {"formName":"update address"})",
                   R"(FORM_SUBMITTED {"formName":"add album"})"}},
        EventCase{"CategorySelected",
                  [] {
                      // Only code and description are set; the categoryType "maincat" in the
                      // report is added by the event itself.
                      mobile::model::domain::Maincat maincat;
                      maincat.code = "F";
                      maincat.description = "Photo books";
                      MPCategorySelected(maincat).track();
                  },
                  {R"(CATEGORY_SELECTED {"categoryCode":"F","categoryName":"Photo books","categoryType":"maincat"})"}},
        EventCase{"ImageSourceAndItsFollowUps",
                  [] {
                      // The follow-up reports repeat the source and mode given here. An auth
                      // result of true is sent as IMAGE_SOURCE_AUTH_COMPLETE and false as
                      // IMAGE_SOURCE_AUTH_UNSUCCESSFUL.
                      MPImageSourceSelected facebookSource("facebook", multi);
                      facebookSource.track();
                      facebookSource.trackAuthRequired();
                      facebookSource.trackAuthResult(true);
                      // The source id "online" is translated to "brisola" in the reports, whereas
                      // "facebook" and "device" go out unchanged.
                      MPImageSourceSelected online("online", single);
                      online.track();
                      online.trackAuthResult(false);
                      MPImageSourceSelected("device", adding).track();
                  },
                  {R"(IMAGE_SOURCE_SELECTED {"source":"facebook","workflowMode":"product selection"})",
                   R"(IMAGE_SOURCE_AUTH_REQUIRED {"source":"facebook","workflowMode":"product selection"})",
                   R"(IMAGE_SOURCE_AUTH_COMPLETE {"source":"facebook","workflowMode":"product selection"})",
                   R"(IMAGE_SOURCE_SELECTED {"source":"brisola","workflowMode":"product design"})",
                   R"(IMAGE_SOURCE_AUTH_UNSUCCESSFUL {"source":"brisola","workflowMode":"product design"})",
                   R"(IMAGE_SOURCE_SELECTED {"source":"device","workflowMode":"product design"})"}},
        EventCase{"AlbumSelected",
                  [] {
                      // The quotes in the name check that it is escaped in the JSON. The temporary
                      // album lives until the end of the statement, which includes the track()
                      // call.
                      MPAlbumSelected(*album("online", "Summer \"24\"", 12)).track();
                      // Without a source the key is left out altogether, while an image count of 0
                      // is still sent.
                      MPAlbumSelected(*album(nullptr, "Loose", 0)).track();
                  },
                  {R"(ALBUM_SELECTED {"albumName":"Summer \"24\"","imageCount":12,"source":"brisola"})",
                   R"(ALBUM_SELECTED {"albumName":"Loose","imageCount":0})"}},
        EventCase{"SelectionNamesEachSourceOnceInFirstAppearanceOrder",
                  [] {
                      // Four photos from three sources: imagesSelected counts all four, while the
                      // second "device" is dropped from sources. The order is that of first
                      // appearance, giving device, brisola, instagram.
                      MPImageSelectionComplete({photo("device"), photo("online"), photo("device"), photo("instagram")},
                                               multi)
                          .track();
                      // Repeats do not lower the count: two photos from one source give
                      // imagesSelected 2 and a single entry in sources.
                      MPImageSelectionComplete({photo("dropbox"), photo("dropbox")}, single).track();
                  },
                  {R"(IMAGE_SELECTION_COMPLETE {"imagesSelected":4,"sources":["device","brisola","instagram"],"workflowMode":"product selection"})",
                   R"(IMAGE_SELECTION_COMPLETE {"imagesSelected":2,"sources":["dropbox"],"workflowMode":"product design"})"}},
        EventCase{"UploadTakesItsTimeFromItsStart",
                  [] {
                      // The virtual clock has to exist before the upload is built and last until
                      // its completion, so both times come from it. Starting at 10000 rather than
                      // 0 shows that the start is subtracted: without that the upload time would
                      // come out as 12.5.
                      platform::ScopedVirtualClock clock(10000);
                      MPUploadStarted upload(1200, 800, 345678);
                      upload.track();
                      // The clock counts milliseconds and the report seconds, so 2500 becomes an
                      // uploadTime of 2.5.
                      clock.advance(2500);
                      upload.trackCompletion();
                  },
                  {R"(UPLOAD_STARTED {"fileSize":345678,"height":800,"width":1200})",
                   R"(UPLOAD_COMPLETE {"fileSize":345678,"height":800,"uploadTime":2.5,"width":1200})"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
