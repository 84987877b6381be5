// The server check of the cart's uploaded photos: status polls for device
// photos not yet verified, the availability question, the missing photos'
// reset and re-queueing, and error replies.
#include "mobile/module/cart/CheckImagesUploadedExistCommand.h"

#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/module/cart/CartFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

namespace {

using namespace cart_module_test;
using mobile::model::events::CheckImagesEvent;
using Response = mobile::service::events::AccountServiceResponseEvent;
using platform::Value;

// Stands in for the account service and sends nothing: each question becomes one text line in
// calls, such as "status 5 6 7". Tests can therefore compare the kind of request, its ids and the
// number of requests in one go.
class CheckService : public account_test::RecordedAccountService {
public:
    void checkImagesAvailability(const std::vector<long long>& ids) override { record("availability", ids); }
    void checkImagesUploadStatus(const std::vector<long long>& ids) override { record("status", ids); }
    // The ids in ascending order: the cart's used-photo order is not the point.
    void record(const std::string& what, std::vector<long long> ids) {
        // Both overrides receive a const list, so the sort works on the by-value copy and leaves
        // the caller's order alone.
        std::sort(ids.begin(), ids.end());
        std::string line = what;
        for (auto id : ids) line += " " + std::to_string(id);
        calls.push_back(line);
    }
};

class CheckImages : public CartTest {
protected:
    void SetUp() override {
        CartTest::SetUp();
        // Mapped under the interface type, so code asking the injector for AccountService gets
        // this recorder.
        injector.mapValue<mobile::service::remote::AccountService>(checks);
        stockOf({11});
        mapCart();
        // One entry is added per finish event. The size of answers thus counts the finishes, and
        // an empty inner list means a finish with nothing missing, which differs from no finish at
        // all.
        heard.push_back(bus->subscribe(CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH, [this](platform::Event& e) {
            answers.push_back(static_cast<CheckImagesEvent&>(e).missingImages);
        }));
    }
    // A saved item using photos with these server ids and upload states.
    mobile::model::transient::CartItemPtr itemUsing(const std::vector<std::pair<int, std::string>>& photos,
                                                     const std::string& source = "device") {
        // Needs product 11 in the stock, which SetUp() provides before any test calls this.
        auto item = cart->addCartItem(stock->getProductsPriceBreaksLksById(11, "K"));
        std::vector<int> ids;
        for (const auto& [remoteId, status] : photos) {
            // The first number is 100 plus the server id, 105 for server id 5, so the two cannot
            // be mistaken for each other. Two calls with the same server id build two separate
            // photo objects.
            auto photo = cart_test::photo(static_cast<int>(100 + remoteId), remoteId, source);
            photo->uploadStatus = status;
            item->projectImages.add(photo);
            ids.push_back(photo->id);
        }
        // The design names the same photo ids that were just added to projectImages, so both views
        // of the item agree.
        item->restoreModuleDataXML(cart_test::designUsing(ids));
        item->savedCartItem = std::make_shared<domain::SavedCartItem>(0, 1, item->uniqueId());
        return item;
    }
    void check(const std::string& source = "device") {
        send<CheckImagesEvent>(CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST, source);
    }
    // Builds a status reply in which the id travels as text: {5, "FAILED"} becomes an object with
    // albumImageId "5" and status "FAILED".
    static Value statuses(const std::vector<std::pair<int, const char*>>& entries) {
        Value list = Value::array();
        for (const auto& [id, status] : entries)
            list.asArray().push_back(Value::object({{"albumImageId", std::to_string(id)}, {"status", status}}));
        return list;
    }
    std::shared_ptr<CheckService> checks = std::make_shared<CheckService>();
    std::vector<std::vector<int32_t>> answers;
    // Time moves only when a test advances it, so the polling delays are checked to the
    // millisecond without waiting.
    platform::ScopedVirtualClock clock{0};
};

TEST_F(CheckImages, PhotosWithoutAServerIdNeedNoQuestion) {
    itemUsing({{0, ""}});
    check();
    EXPECT_TRUE(checks->calls.empty());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].empty());
}

// Photo 5 sits in both items yet appears once in the question. Of the replies, the text "TRUE"
// counts as available, while "false", the number 0 and an absent id all count as missing.
TEST_F(CheckImages, APhotoUsedTwiceIsAskedOnceAndAvailabilityFlagsAreReadStrictly) {
    itemUsing({{5, ""}, {6, "verified"}, {7, ""}, {8, ""}});
    itemUsing({{5, ""}});
    check();
    EXPECT_EQ(checks->calls, (Strings{"availability 5 6 7 8"})) << "verified or never unverified: no status";
    // Cleared so that the count below covers only what the reply sets off.
    events.clear();
    answer(Response::CHECK_IMAGES_AVAILABILITY_RESPONSE,
           Value::object({{"5", "TRUE"}, {"6", "false"}, {"7", 0}}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::vector<int32_t>{6, 7, 8})) << "8 had no answer";
    EXPECT_EQ(std::count(events.begin(), events.end(), "queueCartUploadsRequest"), 1) << "device photos go again";
    // Index 1 is photo 6, answered "false". Server id 0 is the state that the first test shows is
    // not asked about.
    EXPECT_EQ(cart->loadedCartItems()[0]->projectImages.source()->at(1)->getRemoteId(), 0) << "reset";
}

TEST_F(CheckImages, UnverifiedDevicePhotosArePolledAtMostThreeTimes) {
    itemUsing({{5, "unverified"}, {6, "unverified"}, {7, "unverified"}});
    check();
    EXPECT_EQ(checks->calls, (Strings{"status 5 6 7"}));
    // 7 is given up at once on "FAILED", while the two still processing stay in the next poll.
    answer(Response::CHECK_IMAGES_UPLOAD_STATUS_RESPONSE, statuses({{5, "PROCESSING"}, {6, "PROCESSING"}, {7, "FAILED"}}));
    // The second request is due 5000 ms after the reply: nothing at 4999, the request one
    // millisecond later.
    platform::FrameLoop::main().advance(4999);
    EXPECT_EQ(checks->calls.size(), 1u);
    platform::FrameLoop::main().advance(1);
    EXPECT_EQ(checks->calls.back(), "status 5 6");
    answer(Response::CHECK_IMAGES_UPLOAD_STATUS_RESPONSE, statuses({{5, "COMPLETE"}, {6, "PROCESSING"}}));
    EXPECT_EQ(cart->loadedCartItems()[0]->projectImages.source()->at(0)->uploadStatus, "verified");
    platform::FrameLoop::main().advance(10000);
    EXPECT_EQ(checks->calls.back(), "status 6");
    // This is the third status reply. Photo 6 is still processing and is now counted as missing,
    // and the availability question for 5 follows without any further wait.
    answer(Response::CHECK_IMAGES_UPLOAD_STATUS_RESPONSE, statuses({{6, "PROCESSING"}}));
    EXPECT_EQ(checks->calls.back(), "availability 5") << "no fourth status request";
    answer(Response::CHECK_IMAGES_AVAILABILITY_RESPONSE, Value::object({{"5", true}}));
    ASSERT_EQ(answers.size(), 1u);
    // The order is that of giving up, not of the ids: 7 fell out after the first reply, 6 after
    // the third.
    EXPECT_EQ(answers[0], (std::vector<int32_t>{7, 6}));
}

TEST_F(CheckImages, OnlinePhotosAreReportedButNeitherPolledNorReset) {
    itemUsing({{5, "unverified"}}, "online");
    check("online");
    EXPECT_EQ(checks->calls, (Strings{"availability 5"}));
    events.clear();
    answer(Response::CHECK_IMAGES_AVAILABILITY_RESPONSE, Value::object({{"5", false}}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::vector<int32_t>{5}));
    EXPECT_TRUE(events.empty()) << "nothing queued";
    EXPECT_EQ(cart->loadedCartItems()[0]->projectImages.source()->at(0)->getRemoteId(), 5);
}

TEST_F(CheckImages, AReplyThatAnswersNothingAskedIsAnErrorAndStripsNoPhoto) {
    // The replies are no value, an empty object, an array, and an object naming only id 99, which
    // was not asked. None of them may be read as "photo 5 is missing".
    for (const Value& reply : {Value(), Value::object(), Value::array(), Value::object({{"99", true}})}) {
        answers.clear();
        // Each round starts from an empty cart, so index 0 below is the photo of this round.
        cart->clear();
        itemUsing({{5, ""}});
        check();
        answer(Response::CHECK_IMAGES_AVAILABILITY_RESPONSE, reply);
        EXPECT_TRUE(answers.empty()) << reply.toString();
        EXPECT_EQ(cart->loadedCartItems()[0]->projectImages.source()->at(0)->getRemoteId(), 5);
    }
}

TEST_F(CheckImages, AnErrorAfterPhotosWereFoundMissingAnswersWithThose) {
    itemUsing({{5, "unverified"}, {6, ""}});
    check();
    // "GONE" is neither complete nor processing, so 5 is missing already and only 6 is left for
    // the availability question.
    answer(Response::CHECK_IMAGES_UPLOAD_STATUS_RESPONSE, statuses({{5, "GONE"}}));
    EXPECT_EQ(checks->calls.back(), "availability 6");
    answer(Response::CHECK_IMAGES_AVAILABILITY_RESPONSE, Value(),
           std::make_shared<mobile::service::remote::ResponseError>("CONNECTION", "down"));
    ASSERT_EQ(answers.size(), 1u);
    // Photo 6 stays out of the answer, because a failed request says nothing about it.
    EXPECT_EQ(answers[0], (std::vector<int32_t>{5}));
}

}  // namespace
