/*
 * Checks how events dispatched on a bus create and run commands: their order, filtering by event
 * class, one-shot mappings, changes made during a dispatch, and command lifetime. The fixture ties
 * a bus, an injector and a command map together. Commands obtain a shared log from the injector
 * and write to it, so comparing the log's lines proves both which commands ran and in what order.
 * Static hooks let a test decide what a step command does next, while static weak pointers reveal
 * when a command has been destroyed.
 */
#include "platform/framework/CommandMap.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"

namespace platform {
namespace {

struct Log {
    std::vector<std::string> lines;
};

class StockEvent : public Event {
public:
    static constexpr const char* STOCK_COMPLETE = "stockComplete";
    explicit StockEvent(std::string type, int value = 0) : Event(std::move(type)), value(value) {}
    // Copies keep their dynamic type and value. A copy made as a plain Event would lose the value
    // and no longer match a mapping that asks for StockEvent.
    std::shared_ptr<Event> clone() const override { return std::make_shared<StockEvent>(*this); }
    int value;
};
class DetailedStockEvent : public StockEvent {
public:
    using StockEvent::StockEvent;
    std::shared_ptr<Event> clone() const override { return std::make_shared<DetailedStockEvent>(*this); }
};

// A command writing its name (and whatever `then` does) to the shared log.
template <int N>
class Step : public Command {
public:
    explicit Step(Injector& in) : log_(in.get<Log>()) {}
    void execute() override {
        log_->lines.push_back("step" + std::to_string(N));
        if (then) then(*this);
    }
    // One hook for each N, so A, B and C are steered separately. Being static, it outlives the
    // test, and some hooks capture a test's locals by reference, which is why the fixture clears
    // it before and after.
    static inline std::function<void(Step&)> then;
    using Command::commandMap;
    using Command::dispatch;
    using Command::event;

private:
    std::shared_ptr<Log> log_;
};
using A = Step<1>;
using B = Step<2>;
using C = Step<3>;

class CommandMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Step and the other logging commands fetch this very log from the injector, so the
        // mapping must exist before the first dispatch.
        injector.mapValue(log);
        A::then = nullptr;
        B::then = nullptr;
        C::then = nullptr;
    }
    void TearDown() override {
        A::then = nullptr;
        B::then = nullptr;
        C::then = nullptr;
    }
    std::vector<std::string>& lines() { return log->lines; }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    EventDispatcher bus;
    Injector injector;
    // Declared last because it is built from the bus and the injector. Members are destroyed in
    // reverse order, so the map goes before the two objects it was given.
    CommandMap map{bus, injector};
};

TEST_F(CommandMapTest, CommandsRunInMappingOrderAndFinishNestedDispatchesFirst) {
    map.mapEvent<A>("phase1");
    map.mapEvent<B>("phase1");
    map.mapEvent<C>("phase2");
    // A dispatches phase2 while phase1 is still under way. C runs to its end inside A, and B
    // follows only then, which gives 1, 3, 2.
    A::then = [](A& a) { a.dispatch(std::make_shared<Event>("phase2")); };
    bus.dispatch("phase1");
    EXPECT_EQ(lines(), (std::vector<std::string>{"step1", "step3", "step2"}));
}

TEST_F(CommandMapTest, ListenersAndCommandsShareOneOrder) {
    bus.addEventListener("startupComplete", [&](Event&) { lines().push_back("listener before"); });
    // The command takes its place among the bus listeners at the moment it is mapped, between the
    // two listeners here.
    map.mapEvent<A>("startupComplete");
    bus.addEventListener("startupComplete", [&](Event&) { lines().push_back("listener after"); });
    bus.dispatch("startupComplete");
    EXPECT_EQ(lines(), (std::vector<std::string>{"listener before", "step1", "listener after"}));
}

class StockCommand : public Command {
public:
    // The event is fetched during construction, since its injector mapping is gone once the
    // command has been made.
    explicit StockCommand(Injector& in) : log_(in.get<Log>()), injected_(in.get<StockEvent>()) {}
    void execute() override {
        // Compares pointers, not contents: the injected event and the one returned by event() must
        // be the same object.
        log_->lines.push_back("stock " + std::to_string(eventAs<StockEvent>().value) +
                              (injected_ == event() ? " injected" : " not injected"));
    }

private:
    std::shared_ptr<Log> log_;
    std::shared_ptr<StockEvent> injected_;
};

TEST_F(CommandMapTest, EventClassMustMatchSubclassesIncluded) {
    // The second template argument filters by class: a plain Event with this type name is skipped,
    // while an object of a derived class passes.
    map.mapEvent<StockCommand, StockEvent>(StockEvent::STOCK_COMPLETE);
    bus.dispatch(StockEvent::STOCK_COMPLETE);  // a plain Event of the same type
    EXPECT_TRUE(lines().empty());
    bus.dispatch<StockEvent>(StockEvent::STOCK_COMPLETE, 7);
    bus.dispatch<DetailedStockEvent>(StockEvent::STOCK_COMPLETE, 8);
    EXPECT_EQ(lines(), (std::vector<std::string>{"stock 7 injected", "stock 8 injected"}));
    EXPECT_FALSE(injector.hasMapping<StockEvent>()) << "the event is injectable only while the command is made";
    EXPECT_FALSE(injector.hasMapping<Event>());
}

TEST_F(CommandMapTest, EventDispatchedFromAPlainObjectReachesTheCommandAsACopy) {
    map.mapEvent<StockCommand, StockEvent>(StockEvent::STOCK_COMPLETE);
    // No shared pointer owns this object, so the command gets a clone that it can hold on to. The
    // log still says injected because event() and the injector hand out the same clone.
    StockEvent onStack(StockEvent::STOCK_COMPLETE, 3);
    bus.dispatchEvent(onStack);
    EXPECT_EQ(lines(), (std::vector<std::string>{"stock 3 injected"}));
}

TEST_F(CommandMapTest, OneShotRunsOnceEvenWhenItsEventComesAgainFromInside) {
    map.mapEvent<A>("mapping", true);
    map.mapEvent<B>("mapping");
    // A's mapping must be gone before A executes, or this dispatch would start A again without
    // end. The first dispatch logs step1, then step2 from the nested round and step2 from the
    // outer one. The second dispatch adds the last step2.
    A::then = [](A& a) { a.dispatch(std::make_shared<Event>("mapping")); };
    bus.dispatch("mapping");
    bus.dispatch("mapping");
    EXPECT_EQ(lines(), (std::vector<std::string>{"step1", "step2", "step2", "step2"}));
    EXPECT_FALSE(map.hasEventCommand<A>("mapping"));
    EXPECT_TRUE(map.hasEventCommand<B>("mapping"));
}

TEST_F(CommandMapTest, OneShotCommandMayMapItselfAgain) {
    map.mapEvent<A>("invalidDeviceUnlocked", true);
    int runs = 0;
    A::then = [&](A& a) {
        // The mapping is already removed while the command runs, so mapping it again is no
        // duplicate. Runs 1 and 2 renew it and run 3 does not, so the last two of the five
        // dispatches find nothing.
        if (++runs < 3) a.commandMap().mapEvent<A>("invalidDeviceUnlocked", true);
    };
    for (int i = 0; i < 5; ++i) bus.dispatch("invalidDeviceUnlocked");
    EXPECT_EQ(runs, 3);
}

TEST_F(CommandMapTest, DuplicateMappingIsRefusedWithAClearError) {
    map.mapEvent<A, StockEvent>("stockComplete", true);
    try {
        // The one-shot flag is not part of what identifies a mapping: this one differs from the
        // first in that flag alone and is refused.
        map.mapEvent<A, StockEvent>("stockComplete");
        FAIL() << "a second mapping of the same type, command and class";
    } catch (const std::logic_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("\"stockComplete\""), std::string::npos) << what;
        EXPECT_NE(what.find("StockEvent"), std::string::npos) << what;
        EXPECT_NE(what.find("Step<1>"), std::string::npos) << what;
    }
    // Same command on another type or with another class, another command on the same type: fine.
    map.mapEvent<A>("stockComplete");
    map.mapEvent<A, StockEvent>("appTypeResolved");
    map.mapEvent<B, StockEvent>("stockComplete");
    // The first mapping plus the three just added. The refused one left nothing behind.
    EXPECT_EQ(map.mappingCount(), 4u);
}

TEST_F(CommandMapTest, MappingMadeDuringADispatchWaitsForTheNextOne) {
    map.mapEvent<A>("x");
    A::then = [](A& a) {
        // A runs again on the second dispatch, and without this check it would map B twice and get
        // a logic_error.
        if (!a.commandMap().hasEventCommand<B>("x")) a.commandMap().mapEvent<B>("x");
    };
    bus.dispatch("x");
    EXPECT_EQ(lines(), (std::vector<std::string>{"step1"}));
    bus.dispatch("x");
    EXPECT_EQ(lines(), (std::vector<std::string>{"step1", "step1", "step2"}));
}

TEST_F(CommandMapTest, MappingRemovedBeforeItsTurnDoesNotRun) {
    map.mapEvent<A>("x");
    map.mapEvent<B>("x");
    map.mapEvent<C>("x");
    // B is removed after the dispatch began but before its turn, so it must be skipped. The event
    // class belongs to the mapping's identity, so the request for C with StockEvent leaves the
    // plain mapping of C alone.
    A::then = [](A& a) {
        a.commandMap().unmapEvent<B>("x");
        a.commandMap().unmapEvent<B>("x");  // not mapped any more: nothing happens
        a.commandMap().unmapEvent<C, StockEvent>("x");  // never mapped
    };
    bus.dispatch("x");
    EXPECT_EQ(lines(), (std::vector<std::string>{"step1", "step3"}));
}

TEST_F(CommandMapTest, UnmapEventsFromInsideACommandStopsTheRest) {
    map.mapEvent<A>("x");
    map.mapEvent<B>("x");
    map.mapEvent<C>("y");
    // Removes A's own mapping while A is executing. B, waiting in the same dispatch, and C on the
    // later event must both stay silent.
    A::then = [](A& a) { a.commandMap().unmapEvents(); };
    bus.dispatch("x");
    bus.dispatch("y");
    EXPECT_EQ(lines(), (std::vector<std::string>{"step1"}));
    EXPECT_EQ(map.mappingCount(), 0u);
}

TEST_F(CommandMapTest, ThrowingCommandLeavesTheMapConsistent) {
    map.mapEvent<StockCommand, StockEvent>("s", true);
    map.mapEvent<A>("s");
    // The step writes its line before it calls the hook, so step1 is logged even in the run that
    // throws.
    A::then = [](A&) { throw std::runtime_error("boom"); };
    EXPECT_THROW(bus.dispatch<StockEvent>("s", 1), std::runtime_error);
    // The one-shot command was used up before A threw, so the exception must not bring it back,
    // and the injected event must not linger either. The second dispatch therefore logs step1
    // alone.
    EXPECT_FALSE((map.hasEventCommand<StockCommand, StockEvent>("s")));
    EXPECT_FALSE(injector.hasMapping<StockEvent>());
    A::then = nullptr;
    bus.dispatch<StockEvent>("s", 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"stock 1 injected", "step1", "step1"}));
}

// A command that waits for a service's callback.
struct Loader {
    Signal<int> done;
};

class WaitingCommand : public Command {
public:
    // Dependencies come through this hook, called after construction, instead of through a
    // constructor that takes the injector.
    void inject(Injector& in) {
        loader_ = in.get<Loader>();
        log_ = in.get<Log>();
    }
    void execute() override {
        // Without this the command would be destroyed when execute returns, and the callback
        // below, which captures this, would have no object to work on.
        detain();
        life = alive_;
        connection_ = loader_->done.connect([this](int value) {
            log_->lines.push_back("loaded " + std::to_string(value));
            // Disconnects from inside the running callback, so a second emit would not reach the
            // command.
            connection_.disconnect();
            release();
            // Still running inside the released command: its members must still be there.
            log_->lines.push_back(isDetained() ? "still detained" : "released");
        });
    }
    // Lets a test watch the command without keeping it alive. The command's alive_ member is the
    // sole lasting owner, so the pointer expires when the command is destroyed.
    static inline std::weak_ptr<char> life;

private:
    std::shared_ptr<Loader> loader_;
    std::shared_ptr<Log> log_;
    ScopedConnection connection_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

TEST_F(CommandMapTest, DetainedCommandLivesUntilItReleasesItself) {
    auto loader = std::make_shared<Loader>();
    injector.mapValue(loader);
    map.mapEvent<WaitingCommand>("load", true);
    bus.dispatch("load");
    EXPECT_EQ(map.detainedCount(), 1u);
    EXPECT_FALSE(WaitingCommand::life.expired());
    // The one-shot mapping is used up already. What counts here is that clearing the map leaves
    // the waiting command alone.
    map.unmapEvents();
    EXPECT_EQ(map.detainedCount(), 1u) << "unmapping does not let go of waiting commands";
    // The command releases itself in its own callback. The detained count falls to 0 at once, but
    // the object lasts until the loop turns, because the callback still uses its members after
    // release().
    loader->done.emit(5);
    EXPECT_EQ(lines(), (std::vector<std::string>{"loaded 5", "released"}));
    EXPECT_EQ(map.detainedCount(), 0u);
    EXPECT_FALSE(WaitingCommand::life.expired()) << "it goes at the frame loop's next turn";
    FrameLoop::main().turn(false);
    EXPECT_TRUE(WaitingCommand::life.expired());
}

// A command whose callback comes after its context (and so its command map)
// is gone: it waits in the map's release pool for the loop's next turn.
class LateCommand : public Command {
public:
    void inject(Injector& in) { loader_ = in.get<Loader>(); }
    void execute() override {
        detain();
        life = alive_;
        connection_ = loader_->done.connect([this](int) {
            dispatched = dispatch(std::make_shared<Event>("late"));
            release();
            detained = isDetained();
        });
    }
    static inline std::weak_ptr<char> life;
    // Empty until the callback has run, so a comparison with optional(false) tells a refused
    // dispatch from a callback that never came.
    static inline std::optional<bool> dispatched, detained;

private:
    std::shared_ptr<Loader> loader_;
    ScopedConnection connection_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// Closing the database of a torn-down context answered a waiting command,
// which dispatched through its destroyed command map and crashed at exit.
TEST_F(CommandMapTest, ACommandAnsweredAfterItsMapIsGoneDispatchesNothing) {
    auto loader = std::make_shared<Loader>();
    injector.mapValue(loader);
    auto gone = std::make_unique<CommandMap>(bus, injector);
    gone->mapEvent<LateCommand>("load", true);
    bus.dispatch("load");
    // Destroys the map while its command is still detained. The bus and the injector belong to the
    // fixture and live on.
    gone.reset();
    ASSERT_FALSE(LateCommand::life.expired()) << "released commands go at the loop's next turn";
    int heard = 0;
    // The bus is still there, so a dispatch that slipped through would be counted here.
    auto late = bus.subscribe("late", [&](Event&) { ++heard; });
    loader->done.emit(1);
    EXPECT_EQ(LateCommand::dispatched, std::optional<bool>(false));
    EXPECT_EQ(LateCommand::detained, std::optional<bool>(false));
    EXPECT_EQ(heard, 0);
    FrameLoop::main().turn(false);
    EXPECT_TRUE(LateCommand::life.expired());
}

class Plain : public Command {
public:
    void execute() override { life = alive_; }
    static inline std::weak_ptr<char> life;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

TEST_F(CommandMapTest, CommandWithoutDetainGoesAfterExecute) {
    // Runs the command directly, with no event and no mapping. It never detains itself, so it is
    // gone by the time the call returns.
    map.execute<Plain>();
    EXPECT_TRUE(Plain::life.expired());
}

}  // namespace
}  // namespace platform
