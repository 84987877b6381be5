// The Talgrove edition's check-out, frame by frame on a 1080x1920 phone
// stage drawn each frame: a logged-in customer's cart of 200 prints items
// (bench_talgrove_order_creation's cart) on the edition's cart screen; the
// check-out button is pressed, "Add to cart" in the question that follows,
// and the edition's cart flow runs its pre-checkout step (the session, the
// "order" queue, the server's photo checks, the update monitor and the data
// versions answered at once by the cart flow tests' doubles, the update
// monitor on the loop's next turn as a backend answering at once), pushes the
// web checkout, whose screen creates the order with the edition's real
// order creator (TGOrderCreator.createOrder(true)), hands it to the order
// service (answered on the next turn, as a backend answering at once), and
// asks its web view (a fake one) to load the shop's hand-over page.
// Timed: every frame from the press to the one that asks for that load,
// the press and the answer each in the frame they start.
// Goal: the longest frame within 33.3 ms (30 frames per second). The order
// creation's own time in its frame is set beside bench_talgrove_order_creation,
// which compares it with its floor (the same creation as a plain loop of its
// steps).
// Counters:
//   longest_frame_ms_{min,median,max}  wall ms of the longest frame, per repetition
//   order_frame_ms_median              wall ms of the frame that creates the order
//   creation_ms_median                 wall ms of createOrder(true) in that frame
//   frames                             frames from the press to the hand-over's load
//   handover_loads                     loads the web view was asked for (one)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FrameRuns.h"
#include "PairedStats.h"
#include "TalgrovePrints.h"
#include "common/util/logging/Log.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/module/integrations/talgrove/cart/TGCartFixture.h"
#include "mobile/module/integrations/talgrove/checkout/TGOrderCreator.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGCheckoutProcess.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/Response.h"
#include "platform/web/FakeWebView.h"

namespace {

namespace tg = mobile::module::integrations::talgrove;
using mobile::model::transient::Order;

constexpr double FRAME_BUDGET_MS = 33.3;
constexpr int ITEMS = 200;
constexpr int FRAME_BOUND = 5000;  // frames before the run counts as stuck
constexpr mobile::module::ui::test::Device STAGE{"phone-1080", 5.5, true, 400, 1080, 1920};

// The edition's order creator; the time its creation takes is kept.
class TimedCreator : public mobile::model::transient::OrderCreator {
public:
    explicit TimedCreator(platform::Injector& injector) : creator_(injector) {}
    std::shared_ptr<Order> createOrder(bool includeProjectXmls) override {
        const auto start = std::chrono::steady_clock::now();
        auto order = creator_.createOrder(includeProjectXmls);
        ms += bench_frames::msSince(start);
        ++calls;
        return order;
    }
    std::vector<::model::IPromotionPtr> applyPromotion(Order& order,
                                                       const std::vector<::model::IPromotionPtr>& promotions) override {
        return creator_.applyPromotion(order, promotions);
    }
    double ms = 0;
    int calls = 0;

private:
    tg::TGOrderCreator creator_;
};

// The edition's cart flow tests' composition, driven from here, with the
// real web checkout.
class Harness : public talgrove_test::TGCartScreens {
public:
    void TestBody() override {}
    void open() {
        common::util::logging::Log::setRecordingHistory(true);
        common::util::logging::Log::clearHistory();
        SetUp();
        openEdition(STAGE, {{"retailer_web_domain", "127.0.0.1:9"}});
        mobile::module::navigation::mapProcess<tg::TGCheckoutProcess>(*injector);
        monitor->onNextTurn = true;
        creator = std::make_shared<TimedCreator>(*injector);
        injector->mapValue<mobile::model::transient::OrderCreator>(creator);
        auto customer = std::make_shared<mobile::model::domain::Customer>(42, "ada@example.com", "Ada", "Lovelace");
        account->setCustomer(customer);
        account->externalAuthToken = "tg-bench-token";
        logInCustomer();
        // The order service's answer comes on the next turn.
        intercept(mobile::service::events::OrderServiceEvent::SET_ORDER_REQUESTED, [this](platform::Event&) {
            ++ordersSent;
            platform::FrameLoop::main().post(alive, [this] {
                bus->dispatchEvent(std::make_shared<mobile::service::events::OrderServiceResponseEvent>(
                    mobile::service::events::OrderServiceResponseEvent::SET_ORDER_RESPONSE,
                    std::make_shared<const mobile::service::remote::Response>(
                        "setOrderTGIntegration", nullptr, platform::Value::array(),
                        platform::Value::object({{"order_id", 70001}}), nullptr)));
            });
        });
        stockWith({{"D", "prints_desc", "Prints"}}, 1);
        bench_talgrove::addPrintsItems(*cart, ITEMS);
        versionsCurrent({"D"});
        cart->setCurrentCartItem(nullptr);
        openCart();
        stage->setAutoRender(true);
        frames(3);
    }
    void close() {
        alive.reset();
        TearDown();
    }
    bool onCartScreen() {
        auto screen = cartScreen();
        return screen && screen->cartContent() && screen->cartContent()->checkOutButton;
    }

    // The frames from the press to the hand-over's load; false when it never came.
    struct Frames {
        double longest = 0;         // ms of the longest frame
        double creationFrame = 0;   // ms of the frame that created the order
        double creation = 0;        // ms of createOrder(true) in it
    };
    bool checkOut(Frames& times, int& count) {
        times = {};
        count = 0;
        auto timed = [&](const std::function<void()>& frame) {
            creator->ms = 0;
            const auto start = std::chrono::steady_clock::now();
            frame();
            const double ms = bench_frames::msSince(start);
            times.longest = std::max(times.longest, ms);
            if (creator->ms > 0) {
                times.creationFrame = ms;
                times.creation = creator->ms;
            }
            ++count;
            framesRun = count;
        };
        auto until = [&](const std::function<bool()>& done) {
            while (!done() && count < FRAME_BOUND) timed([this] { frames(1); });
            return done();
        };
        timed([this] { tap(cartScreen()->cartContent()->checkOutButton); });  // the press and its frame
        if (!until([this] { return questionShows() && !manager->isTransitioning() && !engine().isRunningTransitions(); }))
            return stoppedAt("the question never showed");
        auto answer = buttonReading(alerts->currentAlert()->content(), "Add to cart");
        if (!answer || !answer->renderedView()) return stoppedAt("no \"Add to cart\" button shows");
        timed([&] { tap(answer); });
        if (!until([this] { return !pages.empty() && !pages.back()->loads.empty(); }))
            return stoppedAt("no hand-over load");
        return true;
    }
    bool stoppedAt(const std::string& what) {
        stop = what;
        return false;
    }

    // Where a run stopped: the step, the flow's top screen, the messages,
    // the orders made and sent, and the screens and flows logged.
    std::string whereStopped() {
        std::string said, logged;
        for (const auto& line : alerts->said) said += " [" + line + "]";
        for (const auto& line : common::util::logging::Log::lines())
            if (line.message.find("ERROR") != std::string::npos || line.message.find("screen enabled") != std::string::npos ||
                line.message.find("process started") != std::string::npos)
                logged += " [" + line.message + "]";
        return stop + " after " + std::to_string(framesRun) + " frames: at " + flowTopName() + ", said" + said +
               ", orders made " + std::to_string(creator->calls) + ", sent " + std::to_string(ordersSent) + ", web views " +
               std::to_string(pages.size()) + ", valid items " + std::to_string(cart->validCartItems().size()) +
               ", logged" + logged;
    }
    std::string stop;
    int framesRun = 0;

    std::shared_ptr<TimedCreator> creator;
    std::vector<std::shared_ptr<platform::FakeWebView>> pages;
    int ordersSent = 0;

private:
    bool questionShows() {
        auto alert = alerts->currentAlert();
        return alert && alert->isShowing() && !alerts->said.empty() && alerts->said.back() == "ask checkoutProceedWarning";
    }
    std::shared_ptr<char> alive = std::make_shared<char>();
    platform::ScopedWebViewFactory webViews{[this](const platform::WebViewOptions& options) {
        auto view = std::make_shared<platform::FakeWebView>(options);
        pages.push_back(view);
        return view;
    }};
};

void BM_TalgroveCheckoutFrames(benchmark::State& state) {
    std::vector<double> longest, creationFrames, creations;
    int frameCount = 0;
    std::size_t loads = 0;
    for (auto _ : state) {
        for (int repetition = 0; repetition < 5; ++repetition) {
            Harness harness;
            harness.open();
            if (!harness.onCartScreen()) {
                state.SkipWithError("the edition's cart screen did not open");
                harness.close();
                return;
            }
            Harness::Frames times;
            if (!harness.checkOut(times, frameCount) || harness.ordersSent != 1 || harness.creator->calls != 1) {
                const std::string stopped = "the hand-over page was never asked for once, " + harness.whereStopped();
                state.SkipWithError(stopped.c_str());
                harness.close();
                return;
            }
            loads = harness.pages.back()->loads.size();
            longest.push_back(times.longest);
            creationFrames.push_back(times.creationFrame);
            creations.push_back(times.creation);
            harness.close();
        }
    }
    std::printf("check-out to hand-over load, %d prints items, %d frames: longest frame min %.1f ms, median %.1f ms,"
                " max %.1f ms (budget %.1f ms); the order's frame: median %.1f ms, createOrder(true) in it %.1f ms\n",
                ITEMS, frameCount, bench_stats::minimum(longest), bench_stats::median(longest),
                bench_stats::maximum(longest), FRAME_BUDGET_MS, bench_stats::median(creationFrames),
                bench_stats::median(creations));
    bench_stats::report(state, "longest_frame_ms", longest);
    state.counters["longest_frame_ms_max"] = bench_stats::maximum(longest);
    state.counters["order_frame_ms_median"] = bench_stats::median(creationFrames);
    state.counters["creation_ms_median"] = bench_stats::median(creations);
    state.counters["frames"] = frameCount;
    state.counters["handover_loads"] = static_cast<double>(loads);
    state.counters["frame_budget_ms"] = FRAME_BUDGET_MS;
}
BENCHMARK(BM_TalgroveCheckoutFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
