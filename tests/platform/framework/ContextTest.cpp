/*
 * Follows a context from creation through start-up to disposal, using a small application made of
 * commands, a mediator and a persistence service. Start-up is a chain: the context maps three
 * one-shot commands and dispatches an event, the first command binds the service, the second binds
 * the view, and the mediator made for that view dispatches the event that opens the database. The
 * parts write to one log, so its order proves the nesting. Whether the root view is in the tree
 * decides when the chain begins.
 */
#include "platform/framework/Context.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/framework/Actor.h"
#include "platform/framework/ContextEvent.h"

namespace platform {
namespace {

// Set by the fixture for the length of one test and null otherwise, so a note written outside a
// test is dropped instead of touching a dead log.
std::vector<std::string>* gLog = nullptr;
void note(const std::string& line) {
    if (gLog) gLog->push_back(line);
}

class StartupEvent : public Event {
public:
    static constexpr const char* MAPPING = "mapping";
    static constexpr const char* MAPPING_COMPLETE = "mappingComplete";
    using Event::Event;
    std::shared_ptr<Event> clone() const override { return std::make_shared<StartupEvent>(*this); }
};

class RootView : public EventDispatcher {};

// A service behind an interface that talks on the bus.
class Persistence {
public:
    virtual ~Persistence() = default;
    virtual void open() = 0;
};
class PersistenceImpl : public Persistence, public Actor {
public:
    explicit PersistenceImpl(Injector& in) : Actor(in) { note("make persistence"); }
    ~PersistenceImpl() override { note("drop persistence"); }
    void open() override { dispatch<Event>("localDatabaseReady"); }
};

class MapServicesCommand : public Command {
public:
    // Binds the interface without making the service. That happens at the first request, so "make
    // persistence" shows up later in the log.
    void execute() override { injector().mapSingletonOf<Persistence, PersistenceImpl>(); }
};

class AppMediator : public MediatorOf<RootView> {
public:
    void onRegister() override {
        note("mediator registered");
        addContextListener(ContextEvent::SHUTDOWN, [](Event&) { note("mediator heard shutdown"); });
        // Continues the start-up inside its own registration.
        dispatch<StartupEvent>(StartupEvent::MAPPING_COMPLETE);
    }
    void onRemove() override { note("mediator removed"); }
};

class MapViewsCommand : public Command {
public:
    void execute() override {
        auto& ctx = *injector().get<Context>();
        // The context hands out its view under a more general type, so it is cast back in order to
        // be bound as RootView.
        injector().mapValue(std::dynamic_pointer_cast<RootView>(ctx.contextView()));
        mediatorMap().mapView<RootView, AppMediator>();
        // Logged last although the mapping came first: the root is already in the tree, so mapView
        // makes its mediator at once, and the rest of the start-up runs inside that call.
        note("views mapped");
    }
};

class OpenDatabaseCommand : public Command {
public:
    // Asking for the service here builds it before execute runs, hence "make persistence" ahead of
    // "open database".
    explicit OpenDatabaseCommand(Injector& in) : persistence_(in.get<Persistence>()) {}
    void execute() override {
        note("open database");
        persistence_->open();
    }

private:
    std::shared_ptr<Persistence> persistence_;
};

class TestContext : public Context {
public:
    using Context::Context;
    void startup() override {
        note("startup");
        // Order matters. The services must be bound before the views, because mapping the views
        // leads straight to the database command, which needs Persistence. That command must
        // itself be mapped before the dispatch below sets off the chain.
        commandMap().mapEvent<MapServicesCommand, StartupEvent>(StartupEvent::MAPPING, true);
        commandMap().mapEvent<MapViewsCommand, StartupEvent>(StartupEvent::MAPPING, true);
        commandMap().mapEvent<OpenDatabaseCommand, StartupEvent>(StartupEvent::MAPPING_COMPLETE, true);
        dispatch<StartupEvent>(StartupEvent::MAPPING);
    }
};

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    std::shared_ptr<RootView> root = std::make_shared<RootView>();
    std::shared_ptr<ManualViewLifecycle> tree = std::make_shared<ManualViewLifecycle>();
};

TEST_F(ContextTest, ComposesItselfAndContinuesFromTheRootMediator) {
    tree->add(root);
    auto context = Context::create<TestContext>(root, tree);
    // Added after create has finished the whole start-up, so the first "ready" event passed
    // unheard and is missing from the log. The second open() below is the one it hears.
    context->eventDispatcher().addEventListener("localDatabaseReady", [](Event&) { note("database ready"); });
    EXPECT_EQ(log, (std::vector<std::string>{"startup", "mediator registered", "make persistence",
                                             "open database", "views mapped"}));
    // Everything the mapping phase bound is in place for later commands.
    context->injector().get<Persistence>()->open();
    EXPECT_EQ(log.back(), "database ready");
    EXPECT_EQ(context->commandMap().mappingCount(), 0u) << "all three mappings were one-shot";
}

TEST_F(ContextTest, WaitsForItsViewBeforeStartingAndStartsOnce) {
    // The root is not in the tree yet, so creation alone must not start anything.
    auto context = Context::create<TestContext>(root, tree);
    EXPECT_FALSE(context->isStarted());
    EXPECT_TRUE(log.empty());
    tree->add(root);
    EXPECT_TRUE(context->isStarted());
    tree->remove(root);
    tree->add(root);
    // Neither the return of the view nor an explicit start may run startup a second time.
    context->start();
    EXPECT_EQ(std::count(log.begin(), log.end(), "startup"), 1);
}

TEST_F(ContextTest, ServesItsOwnParts) {
    // Has no view and is never started, yet its injector already serves the context's own parts.
    Context context;
    Injector& in = context.injector();
    EXPECT_EQ(in.get<EventDispatcher>().get(), &context.eventDispatcher());
    EXPECT_EQ(in.get<CommandMap>().get(), &context.commandMap());
    EXPECT_EQ(in.get<MediatorMap>().get(), &context.mediatorMap());
    EXPECT_EQ(in.get<Context>().get(), &context);
    EXPECT_EQ(in.get<Injector>().get(), &in);
}

class ContextWaitingCommand : public Command {
public:
    void execute() override {
        // Never released by the command itself, so it takes the disposal of the context to let it
        // go.
        detain();
        life = alive_;
    }
    static inline std::weak_ptr<char> life;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

TEST_F(ContextTest, DisposeTearsEverythingDown) {
    tree->add(root);
    auto context = Context::create<TestContext>(root, tree);
    context->injector().get<Persistence>();
    context->commandMap().mapEvent<ContextWaitingCommand>("wait");
    context->dispatch<Event>("wait");
    std::weak_ptr<EventDispatcher> bus = context->sharedEventDispatcher();
    bool heardAfter = false;
    context->eventDispatcher().addEventListener("wait", [&](Event&) { heardAfter = true; });
    context->dispatch<ContextEvent>(ContextEvent::SHUTDOWN);
    // Drops the lines from start-up and from the shutdown event, leaving the log to show disposal
    // alone.
    log.clear();

    // Keeps the bus alive past the disposal, so that the test can still dispatch on it afterwards.
    auto keepBus = context->sharedEventDispatcher();
    context->dispose();
    // The mediator is removed before the singletons are dropped, so services still exist while
    // onRemove runs.
    EXPECT_EQ(log, (std::vector<std::string>{"mediator removed", "drop persistence"}));
    keepBus->dispatch("wait");
    EXPECT_FALSE(heardAfter) << "the bus dropped its listeners";
    EXPECT_FALSE(ContextWaitingCommand::life.expired());
    FrameLoop::main().turn(false);
    EXPECT_TRUE(ContextWaitingCommand::life.expired()) << "detained commands go at the next turn";
    context->dispose();  // twice: nothing more happens
    context.reset();
    EXPECT_FALSE(bus.expired()) << "whoever holds the bus keeps it";
}

TEST_F(ContextTest, ANewContextHasNewSingletonsButSharedValues) {
    auto shared = std::make_shared<RootView>();
    tree->add(root);
    auto first = Context::create<TestContext>(root, tree);
    // Replaces the root view that start-up had bound under the same type.
    first->injector().mapValue(shared);
    auto firstDb = first->injector().get<Persistence>();
    auto second = Context::create<TestContext>(root, tree);
    second->injector().mapValue(shared);
    // Singletons belong to the injector that made them, so two contexts have two services, while a
    // value mapped into both is one object.
    EXPECT_NE(second->injector().get<Persistence>(), firstDb);
    EXPECT_EQ(second->injector().get<RootView>(), shared);
}

}  // namespace
}  // namespace platform
