/*
 * Checks the two storybook preview calls, the page list and the rendered page, and the start-up
 * checks on the preview data behind them. The successful calls go through small helpers that build
 * request values and decode the JPEG, while the refused calls are rows of a table run by one
 * parameterised test that looks at both the answer and the log. The last part starts separate
 * backends on altered copies of the demo data and expects them to stop with a reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "demo/DemoBackendFixture.h"
#include "platform/crypto/Encoding.h"
#include "platform/display/ImageCodec.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using namespace demo_tests;

namespace {

constexpr const char* kProvider = "FAIRYTALE-DEMO";

// The preview values the application builds for the storybook.
Value storybook(Value width = 300) {
    // The width is a Value and not a number so that tests can pass a whole number, a real such as
    // 200.0 or a text such as "300" through the same helper.
    return Value::object({{"sku", "N1001"}, {"width", width}, {"child_name", "Mia"}, {"boy_or_girl", "girl"}});
}

// Values are shared on copy, so both helpers change a clone.
// A page request: the values with the page's parameters copied over them.
Value pageRequest(const Value& shared, long long page) {
    Value values = shared.clone();
    values.asObject().set("page", page);
    // Only page 1 gets the cover scene; any other number gets "adventure", even page 4, which the
    // product does not have and which is refused for its page.
    values.asObject().set("scene", page == 1 ? "cover" : "adventure");
    return values;
}

class PreviewCalls : public DemoBackendTest {
protected:
    // The false keeps the call to the two arguments given here. The service insists on exactly
    // two, as the PlatformAppended rows below show with "got 4".
    AmfMessage preview(Value request) { return call("getPreview", {kProvider, std::move(request)}, false); }

    // The JPEG bytes of a successful getPreview answer.
    std::vector<std::uint8_t> jpeg(Value request) {
        // A failed call is recorded with EXPECT, as ASSERT cannot be used in a function that
        // returns a value. A body that is not text yields empty bytes, so callers must expect that
        // case.
        AmfMessage answer = preview(std::move(request));
        EXPECT_EQ(answer.target, "/1/onResult") << answer.body.toString();
        return answer.body.isText() ? base64Decode(answer.body.asText()) : std::vector<std::uint8_t>{};
    }
};

}  // namespace

TEST_F(PreviewCalls, PageListIsTheFirstPageThenTheFurtherOnes) {
    AmfMessage answer = call("getPreviewParams", {kProvider, storybook()}, false);
    ASSERT_EQ(answer.target, "/1/onResult") << answer.body.toString();
    // Compared as text, so the order of the keys counts too. Key "1" holds a single object, while
    // "2" holds a list with all further pages, here 2 and 3.
    EXPECT_EQ(answer.body.toJsonText(),
              R"({"1":{"page":1,"scene":"cover","layout":"title"},)"
              R"("2":[{"page":2,"scene":"adventure","layout":"story"},)"
              R"({"page":3,"scene":"dedication","layout":"dedication"}]})");
}

TEST_F(PreviewCalls, PreviewIsAJpegOfTheAskedWidthAtBothEndsOfTheRange) {
    // 1 and 4096 are the accepted limits; their neighbours 0 and 4097 are among the refused cases
    // below.
    for (long long width : {1LL, 300LL, 4096LL}) {
        std::vector<std::uint8_t> bytes = jpeg(pageRequest(storybook(width), 2));
        DecodeResult picture = ImageCodec::decode(bytes);
        ASSERT_TRUE(picture.ok()) << width << ": " << picture.error;
        EXPECT_EQ(picture.format, ImageFormat::JPEG);
        EXPECT_EQ(picture.sourceWidth, width);
        EXPECT_EQ(picture.sourceHeight, width);  // the storybook's pages are square
    }
    // A width the application computes as a real number is taken when whole.
    EXPECT_EQ(ImageCodec::decode(jpeg(pageRequest(storybook(200.0), 1))).sourceWidth, 200);
}

TEST_F(PreviewCalls, PreviewShowsThePageAndTheValues) {
    std::vector<std::uint8_t> first = jpeg(pageRequest(storybook(), 1));
    // Without this, two failed calls would give two empty results and pass as equal on the next
    // line.
    ASSERT_FALSE(first.empty());
    // The same request must render to the same bytes. The two inequality checks below rest on
    // this, since otherwise any two pictures would differ.
    EXPECT_EQ(jpeg(pageRequest(storybook(), 1)), first);
    EXPECT_NE(jpeg(pageRequest(storybook(), 2)), first);
    Value otherName = pageRequest(storybook(), 1);
    otherName.asObject().set("child_name", "Leo");
    EXPECT_NE(jpeg(otherName), first);
}

namespace {

// One call that must be refused. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits; faultString is the whole text, code and message joined by a
// colon.
struct RefusedCase {
    const char* name;
    const char* method;
    Value::Array args;
    const char* faultString;
};

Value without(const Value& shared, const char* key) {
    Value values = shared.clone();
    values.asObject().remove(key);
    return values;
}

// The rows also fix how bad values are classed: a width of "300" as text counts as missing, while
// 300.5 is a number that breaks the whole-number rule. An absent page and page 4 share the fault
// "Unknown page", and an empty sku counts as a missing one.
std::vector<RefusedCase> refusedCases() {
    const char* params = "getPreviewParams";
    const char* one = "getPreview";
    // Many rows use this one value. pageRequest() and without() work on clones, so no row changes
    // the request of another.
    Value product = storybook();
    return {
        {"ParamsUnknownProvider", params, {"OTHER", product}, "INVALID_PROVIDER:No supplier has this identifier"},
        {"ParamsProviderNotText", params, {7, product}, "INVALID_PROVIDER:No supplier has this identifier"},
        {"ParamsValuesNotObject", params, {kProvider, "N1001"}, "AMFPHP_RUNTIME_ERROR:Values are not an object"},
        {"ParamsMissingSku", params, {kProvider, without(product, "sku")}, "AMFPHP_RUNTIME_ERROR:Missing sku"},
        {"ParamsUnknownProduct", params, {kProvider, Value::object({{"sku", "N1002"}})},
         "INVALID_PRODUCT:No personalised product has this number"},
        {"ParamsPlatformAppended", params, {kProvider, product, "MobileAndroid", "2.3.0"},
         "AMFPHP_RUNTIME_ERROR:Expected 2 arguments, got 4"},
        {"PreviewUnknownProvider", one, {"OTHER", pageRequest(product, 1)},
         "INVALID_PROVIDER:No supplier has this identifier"},
        {"PreviewEmptySku", one, {kProvider, Value::object({{"sku", ""}, {"width", 300}, {"page", 1}})},
         "AMFPHP_RUNTIME_ERROR:Missing sku"},
        {"PreviewUnknownProduct", one, {kProvider, Value::object({{"sku", "N1091"}, {"width", 300}, {"page", 1}})},
         "INVALID_PRODUCT:No personalised product has this number"},
        {"PreviewWidthZero", one, {kProvider, pageRequest(storybook(0), 1)},
         "AMFPHP_RUNTIME_ERROR:Width must be a whole number from 1 to 4096"},
        {"PreviewWidthOverLimit", one, {kProvider, pageRequest(storybook(4097), 1)},
         "AMFPHP_RUNTIME_ERROR:Width must be a whole number from 1 to 4096"},
        {"PreviewWidthNotWhole", one, {kProvider, pageRequest(storybook(300.5), 1)},
         "AMFPHP_RUNTIME_ERROR:Width must be a whole number from 1 to 4096"},
        {"PreviewWidthAsText", one, {kProvider, pageRequest(storybook("300"), 1)},
         "AMFPHP_RUNTIME_ERROR:Missing width"},
        {"PreviewMissingWidth", one, {kProvider, pageRequest(without(product, "width"), 1)},
         "AMFPHP_RUNTIME_ERROR:Missing width"},
        {"PreviewUnknownPage", one, {kProvider, pageRequest(product, 4)}, "AMFPHP_RUNTIME_ERROR:Unknown page"},
        {"PreviewMissingPage", one, {kProvider, product}, "AMFPHP_RUNTIME_ERROR:Unknown page"},
        {"PreviewPlatformAppended", one, {kProvider, pageRequest(product, 1), "MobileIOS", "2.3.0"},
         "AMFPHP_RUNTIME_ERROR:Expected 2 arguments, got 4"},
    };
}

class PreviewRefused : public DemoBackendTest, public ::testing::WithParamInterface<RefusedCase> {};

}  // namespace

TEST_P(PreviewRefused, AnswersTheFaultAndLogsIt) {
    const RefusedCase& c = GetParam();
    AmfMessage answer = call(c.method, c.args, false);
    EXPECT_EQ(answer.target, "/1/onStatus");
    EXPECT_EQ(answer.body["faultString"], Value(c.faultString));
    // The log line repeats the fault text in full after the destination and method, so changing a
    // message or the log's wording breaks this check.
    const std::string logged = std::string("AMF fault for ") + kDestination + "." + c.method + ": " + c.faultString;
    EXPECT_NE(backend().log().find(logged), std::string::npos) << backend().log();
}

INSTANTIATE_TEST_SUITE_P(Calls, PreviewRefused, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Starts the backend on the demo data with its preview file replaced by
// `previews`; gives the reason it ended at start, or "started".
std::string startWithPreviews(const test_support::ScopedTempFolder& folder, const std::string& previews) {
    namespace fs = std::filesystem;
    // The copy comes before the write: the write then replaces previews.json inside the copy, and
    // the demo data in the source folder stays as it is.
    const fs::path data = folder / "data";
    fs::copy(fs::path(BRISOLA_SOURCE_DIR) / "demo" / "data", data, fs::copy_options::recursive);
    folder.write("data/previews.json", previews);
    try {
        // The constructor throws a runtime_error when the backend ends at start, and its text is
        // the reason returned. The copying stays outside the try, so a failed copy ends the test
        // instead of passing for such a reason. A backend that does start is destroyed at the end
        // of this block.
        BackendProcess backend({"--data", data.string()});
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "started";
}

}  // namespace

TEST(PreviewData, PreviewFileThatIsNotAsDescribedStopsTheStart) {
    struct Case {
        const char* previews;
        const char* reason;
    };
    // Each row breaks one rule of the file. A heightPerWidth of 0 lies just outside the range, and
    // "1" would be in range as a number but is refused as text.
    const Case cases[] = {
        {R"({"products": {}})", "needs a text \"providerId\" and an object \"products\""},
        {R"({"providerId": "P", "products": {"N1001": {"pages": []}}})", "product N1001: needs a list of pages"},
        {R"({"providerId": "P", "products": {"N1001": {"pages": [{"scene": "cover"}]}}})",
         "product N1001: every page needs a whole-number \"page\""},
        {R"({"providerId": "P", "products": {"N1001": {"heightPerWidth": 0, "pages": [{"page": 1}]}}})",
         "product N1001: \"heightPerWidth\" must be above 0 and at most 4"},
        {R"({"providerId": "P", "products": {"N1001": {"heightPerWidth": "1", "pages": [{"page": 1}]}}})",
         "product N1001: \"heightPerWidth\" must be above 0 and at most 4"},
        {R"({"providerId": "P", "products": {"N1001": [{"page": 1}]}})", "product N1001: is not an object"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, because the copy does not overwrite: a second copy into the
        // same folder would fail on the existing files.
        test_support::ScopedTempFolder folder("brisola-demo-previews");
        std::string outcome = startWithPreviews(folder, c.previews);
        // Searched for as a part of the outcome, since the error may carry more text around it. A
        // backend that starts gives "started", which matches no reason.
        EXPECT_NE(outcome.find(std::string("previews.json: ") + c.reason), std::string::npos) << outcome;
    }
}
