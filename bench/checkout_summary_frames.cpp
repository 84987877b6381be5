// The checkout of a 200-item cart (three main categories, tiered prices, a
// third with a paper type) against 50 promotions, frame by frame on a
// 1080x1920 phone stage drawn each frame: the checkout screen open under its
// wait panel, "limitedAutomaticPromoValidated" arrives at the start of a
// frame, the screen creates the order (the standard mode's real order
// creator, createOrder(false)), the promotion module prices it
// (applyPromotion with the 50 promotions), and the summary of its 200 lines
// is laid out and drawn. Timed: every frame from the one taking the answer
// to the first one drawing the summary.
// Goal: the longest frame within 33 ms (30 frames per second); its share
// for order creation and pricing is set beside bench_order_creation's ratio.
// Counters:
//   longest_frame_ms_{min,median,max}   wall ms of the longest frame, per repetition
//   creation_and_pricing_ms_median      wall ms of createOrder + applyPromotion in it
//   creation_and_pricing_share_median   their share of the longest frame
//   frames                              frames from the answer to the drawn summary
//   summary_lines                       master lines the summary lists
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "FrameRuns.h"
#include "PairedStats.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/module/checkout/CheckoutFixtures.h"
#include "mobile/module/checkout/ModeOrderCreators.h"
#include "mobile/module/payment/LogisticDoubles.h"
#include "mobile/module/payment/PaymentFixture.h"
#include "mobile/module/payment/summary/CheckoutControllerImpl.h"
#include "mobile/module/payment/summary/SummaryController.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/media/NoUploads.h"

namespace {

using namespace checkout_test;
using mobile::model::transient::Order;
using mobile::service::events::PromotionEvent;
using PromotionList = std::vector<::model::IPromotionPtr>;

constexpr double FRAME_BUDGET_MS = 33.3;
constexpr mobile::module::ui::test::Device STAGE{"phone-1080", 5.5, true, 400, 1080, 1920};

// As bench_order_creation makes them.
PromotionList makePromotions(std::mt19937& random) {
    const char* types[] = {"DOLLAR", "PERCENT", "FLAT_RATE"};
    const double far = 4e12;
    PromotionList promotions;
    for (int i = 0; i < 50; ++i) {
        const bool limited = i % 3 == 0;
        std::string by = "ALL", values;
        if (i % 5 == 1) by = "MAINCAT", values = R"(["C","F"])";
        if (i % 5 == 2) by = "PRODUCT", values = "[\"" + std::to_string(1 + i % 40) + "\"]";
        auto p = std::make_shared<mobile::model::domain::Promotion>(i + 1, "", "", i % 2 == 0, types[i % 3],
                                                                    1 + random() % 30, by, values, !limited, 0, far,
                                                                    limited ? 3 + i % 10 : 0);
        p->setActive(true);
        if (i % 7 == 0) {
            p->setLogisticPromoType("PERCENT");
            p->setLogisticPromoValue(20);
        }
        promotions.push_back(p);
    }
    return promotions;
}

// The 200-item cart of bench_order_creation in models of its own.
struct BigCart : checkout_test::CheckoutModels {
    explicit BigCart(std::mt19937& random) {
        const char* codes[] = {"C", "F", "D"};
        for (int i = 0; i < 200; ++i) {
            const double price = 5 + random() % 40;
            const std::string code = codes[i % 3] == std::string("D") ? "C" : codes[i % 3];
            auto item = add(1 + i % 40, {{1, price}, {10, price * 0.8}, {50, price * 0.6}},
                            1 + static_cast<int32_t>(random() % 6), code);
            if (i % 3 == 1) {
                auto paper = cart_test::paperType(60 + i % 2, 0.5, i % 2 ? "PAGE" : "JOB", 500 + i % 2);
                item->addPaperType(paper, *item->getFirstProduct());
            }
        }
        setRows({row(7, "C", 50, 0.10), row(7, "C", 1, 4.95), row(7, "F", 1, 6.95), row(8, "C", 1, 0, "P"),
                 row(8, "F", 1, 0, "P")});
        deliverTo(homeAddress());
    }
};

// The real order creator over the big cart, pricing with the 50 promotions;
// the time it takes is kept.
class TimedCreator : public mobile::model::transient::OrderCreator {
public:
    TimedCreator(platform::Injector& models, PromotionList promotions)
        : creator_(models), promotions_(std::move(promotions)) {}
    std::shared_ptr<Order> createOrder(bool includeProjectXmls) override {
        const auto start = std::chrono::steady_clock::now();
        auto order = creator_.createOrder(includeProjectXmls);
        ms += bench_frames::msSince(start);
        return order;
    }
    PromotionList applyPromotion(Order& order, const PromotionList&) override {
        const auto start = std::chrono::steady_clock::now();
        auto valid = creator_.applyPromotion(order, promotions_);
        ms += bench_frames::msSince(start);
        return valid;
    }
    double ms = 0;

private:
    mobile::module::checkout::OnlineOrderCreator creator_;
    PromotionList promotions_;
};

// The checkout in a flow of its own.
class CheckoutFlow : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(CheckoutFlow, NavProcess)
    using NavProcess::NavProcess;
    void start() override { push("CheckoutController", false); }
    void continueWithData(const ::ui::view::AdapterItem&) override {}
    void navigateBack() override {}
};

// The payment module's tests' composition, driven from here.
class Harness : public payment_test::PaymentFixture {
public:
    void TestBody() override {}
    void open(const std::shared_ptr<TimedCreator>& creator) {
        SetUp();
        compose(STAGE);
        injector->mapValue<mobile::model::transient::OrderCreator>(creator);
        account->setCustomer(std::make_shared<mobile::model::domain::Customer>(42, "ada@example.com", "Ada", "Lovelace"));
        injector->mapValue<mobile::service::media::ImageUploadService>(std::make_shared<media_test::NoUploads>());
        logistics->method = payment_test::logisticMethod("D");
        injector->mapValue<mobile::controller::navDef::LogisticChoices>(logistics);
        configure(mobile::module::payment::PaymentMethod::WINDCAVE, "https://127.0.0.1:9/windcave");
        mobile::module::navigation::mapProcess<CheckoutFlow>(*injector);
        // The limited promotions' check answers when the benchmark says.
        intercept(PromotionEvent::VALIDATE_LIMITED_AUTOMATIC_PROMOTION, [](platform::Event&) {});
        intercept(mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST, [](platform::Event&) {});
        manager->setCurrentProcess("CheckoutFlow", false, true);
        settle();
        stage->setAutoRender(true);
        frames(3);
    }
    void close() { TearDown(); }

    // The frames from the answer to the drawn summary; false when it never showed.
    bool answer(double& longest, double& creationInLongest, int& count, TimedCreator& creator) {
        longest = creationInLongest = 0;
        count = 0;
        bool answered = false;
        for (int drawn = 0; drawn < 2 && count < 10000;) {
            creator.ms = 0;
            const auto start = std::chrono::steady_clock::now();
            if (!answered) {
                bus->dispatchEvent(std::make_shared<PromotionEvent>(PromotionEvent::LIMITED_AUTOMATIC_PROMOTION_VALIDATED));
                answered = true;
            }
            frames(1);
            const double frame = bench_frames::msSince(start);
            if (frame > longest) {
                longest = frame;
                creationInLongest = creator.ms;
            }
            ++count;
            if (summaryShown()) ++drawn;  // the frame that showed it, then the one that drew it
        }
        return summaryShown();
    }
    std::size_t lines() {
        auto screen = screenAs<mobile::module::payment::CheckoutControllerImpl>();
        auto content = screen ? screen->summaryContent() : nullptr;
        auto list = content ? content->orderItemsList : nullptr;
        return list && list->adapter() ? list->adapter()->getCount() : 0;
    }

private:
    bool summaryShown() {
        auto screen = screenAs<mobile::module::payment::CheckoutControllerImpl>();
        auto content = screen ? screen->summaryContent() : nullptr;
        return content && content->visible() && content->renderedView() && !waitPanelShows();
    }
    std::shared_ptr<payment_test::ChosenLogistics> logistics = std::make_shared<payment_test::ChosenLogistics>();
};

void BM_CheckoutSummaryFrames(benchmark::State& state) {
    std::vector<double> longest, creation, shares;
    int frameCount = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        for (int repetition = 0; repetition < 5; ++repetition) {
            std::mt19937 random(7);
            BigCart cart(random);
            auto creator = std::make_shared<TimedCreator>(cart.injector, makePromotions(random));
            Harness harness;
            harness.open(creator);
            double frame = 0, inFrame = 0;
            if (!harness.answer(frame, inFrame, frameCount, *creator)) {
                state.SkipWithError("the summary never showed");
                harness.close();
                return;
            }
            lines = harness.lines();
            longest.push_back(frame);
            creation.push_back(inFrame);
            shares.push_back(frame > 0 ? inFrame / frame : 0);
            harness.close();
        }
    }
    bench_stats::report(state, "longest_frame_ms", longest);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longest);
    state.counters["creation_and_pricing_ms_median"] = bench_stats::median(creation);
    state.counters["creation_and_pricing_share_median"] = bench_stats::median(shares);
    state.counters["frames"] = frameCount;
    state.counters["summary_lines"] = static_cast<double>(lines);
    state.counters["frame_budget_ms"] = FRAME_BUDGET_MS;
}
BENCHMARK(BM_CheckoutSummaryFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
