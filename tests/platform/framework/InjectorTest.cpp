/*
 * Checks the injector's ways of binding a type, namely singletons, aliases, values, factories and
 * fresh instances, with and without a name, and how bindings are replaced, scoped and cleared.
 * Small structs stand for the services, and those built on Logged report their making and dropping
 * to the fixture's log, which makes laziness, sharing and release order visible. Other tests cover
 * dependency cycles, constructors that throw, and a recorder of optional lookups that found
 * nothing.
 */
#include "platform/framework/Injector.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Null outside the fixture's tests, where Logged objects then stay silent. The recorder test at
// the end makes its Stock objects that way.
std::vector<std::string>* gInjectorLog = nullptr;

struct Logged {
    explicit Logged(std::string n) : name(std::move(n)) {
        if (gInjectorLog) gInjectorLog->push_back("make " + name);
    }
    virtual ~Logged() {
        if (gInjectorLog) gInjectorLog->push_back("drop " + name);
    }
    std::string name;
};

class InjectorTest : public ::testing::Test {
protected:
    void SetUp() override { gInjectorLog = &log; }
    void TearDown() override {
        // Cleared while the log is still attached, so singletons dropped here write to a log that
        // exists.
        injector.clear();
        gInjectorLog = nullptr;
    }
    std::vector<std::string> log;
    Injector injector;
};

struct Stock : Logged {
    Stock() : Logged("Stock") {}
};

TEST_F(InjectorTest, SingletonIsMadeOnFirstRequestAndShared) {
    injector.mapSingleton<Stock>();
    // Mapping by itself builds nothing. The first get does, and the second returns the same
    // object.
    EXPECT_TRUE(log.empty());
    auto a = injector.get<Stock>();
    auto b = injector.get<Stock>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(log, (std::vector<std::string>{"make Stock"}));
}

struct LocalPersistence {
    virtual ~LocalPersistence() = default;
};
struct RawDataManipulator {
    virtual ~RawDataManipulator() = default;
};
struct LocalDataStore : LocalPersistence, RawDataManipulator {};

TEST_F(InjectorTest, InterfaceAndAliasResolveToOneInstance) {
    injector.mapSingletonOf<LocalPersistence, LocalDataStore>();
    injector.mapAlias<RawDataManipulator, LocalPersistence>();
    // The first request goes through the alias and must build the singleton of its target, which
    // the direct request then finds.
    auto raw = injector.get<RawDataManipulator>();  // made through the alias
    auto persistence = injector.get<LocalPersistence>();
    ASSERT_TRUE(raw && persistence);
    // The two pointers have unrelated interface types, so both are cast down to the common class
    // before they are compared.
    EXPECT_EQ(dynamic_cast<LocalDataStore*>(raw.get()), dynamic_cast<LocalDataStore*>(persistence.get()));
}

struct SocialService {
    virtual ~SocialService() = default;
    virtual std::string id() const = 0;
};
struct SocialSharingService {
    virtual ~SocialSharingService() = default;
};
struct FacebookServiceImpl : SocialService, SocialSharingService {
    std::string id() const override { return "facebook"; }
};
struct InstagramServiceImpl : SocialService {
    std::string id() const override { return "instagram"; }
};

TEST_F(InjectorTest, NamedSingletonsServeOnlyTheirName) {
    injector.mapSingletonOf<SocialService, FacebookServiceImpl>("facebook");
    injector.mapSingletonOf<SocialService, InstagramServiceImpl>("instagram");
    // The name applies to both sides: the alias called "facebook" leads to the SocialService of
    // that name.
    injector.mapAlias<SocialSharingService, SocialService>("facebook");
    EXPECT_EQ(injector.get<SocialService>("facebook")->id(), "facebook");
    EXPECT_EQ(injector.get<SocialService>("instagram")->id(), "instagram");
    EXPECT_EQ(dynamic_cast<FacebookServiceImpl*>(injector.get<SocialSharingService>().get()),
              dynamic_cast<FacebookServiceImpl*>(injector.get<SocialService>("facebook").get()));
    // A named mapping does not answer an unnamed request. For such a gap tryGet gives null, while
    // get throws an error that names the type or the name asked for.
    EXPECT_FALSE(injector.hasMapping<SocialService>());
    EXPECT_EQ(injector.tryGet<SocialService>(), nullptr);
    try {
        injector.get<SocialService>();
        FAIL() << "an unnamed request has no mapping";
    } catch (const InjectorError& e) {
        EXPECT_NE(std::string(e.what()).find("SocialService"), std::string::npos) << e.what();
    }
    try {
        injector.get<SocialService>("dropbox");
        FAIL();
    } catch (const InjectorError& e) {
        EXPECT_NE(std::string(e.what()).find("\"dropbox\""), std::string::npos) << e.what();
    }
}

TEST_F(InjectorTest, AliasToAnUnrelatedObjectIsRefused) {
    injector.mapSingletonOf<SocialService, InstagramServiceImpl>();
    // Mapping the alias succeeds, since the target's object need not exist yet. The mismatch shows
    // up at the request, when the Instagram object turns out not to be a SocialSharingService.
    injector.mapAlias<SocialSharingService, SocialService>();
    EXPECT_THROW(injector.get<SocialSharingService>(), InjectorError);
}

struct CameraRollService {};

TEST_F(InjectorTest, NewInstancePerInjectionAndFactories) {
    injector.mapClass<CameraRollService>();
    // Both temporaries live until the comparison is done, so the second object cannot reuse the
    // address of the first and look equal.
    EXPECT_NE(injector.get<CameraRollService>(), injector.get<CameraRollService>());
    int made = 0;
    injector.mapFactory<Stock>([&](Injector&) {
        ++made;
        return std::make_shared<Stock>();
    });
    injector.get<Stock>();
    injector.get<Stock>();
    // The results are thrown away, yet the factory runs again for the second request: nothing is
    // cached.
    EXPECT_EQ(made, 2);
}

TEST_F(InjectorTest, ValueIsHandedOutAndNotOwned) {
    auto assets = std::make_shared<Stock>();
    injector.mapValue(assets);
    EXPECT_EQ(injector.get<Stock>(), assets);
    // Gives up the injector's share of the object only. The test still holds it, so no "drop
    // Stock" is logged.
    injector.clear();
    EXPECT_EQ(log, (std::vector<std::string>{"make Stock"}));  // still alive
}

struct ServiceA : Logged {
    ServiceA() : Logged("A") {}
};
struct ServiceB : Logged {
    ServiceB() : Logged("B") {}
};
struct Iface {
    virtual ~Iface() = default;
};
struct ImplOne : Iface {};
struct ImplTwo : Iface {};

TEST_F(InjectorTest, LaterMappingReplacesEarlierOne) {
    injector.mapSingletonOf<Iface, ImplOne>();
    injector.mapAlias<LocalPersistence, Iface>();  // nonsense alias, but an alias follows its target
    auto first = injector.get<Iface>();
    EXPECT_TRUE(dynamic_cast<ImplOne*>(first.get()));
    injector.mapSingletonOf<Iface, ImplTwo>();
    // The new mapping makes its own object instead of reusing the ImplOne instance that the
    // earlier one had built.
    auto second = injector.get<Iface>();
    EXPECT_TRUE(dynamic_cast<ImplTwo*>(second.get()));
    EXPECT_EQ(second, injector.get<Iface>());
    EXPECT_TRUE(dynamic_cast<ImplOne*>(first.get())) << "a handed-out instance stays with its holder";
    injector.mapValue<Iface>(first);
    EXPECT_EQ(injector.get<Iface>(), first);
    injector.unmap<Iface>();
    injector.unmap<Iface>();  // nothing mapped: nothing happens
    EXPECT_FALSE(injector.hasMapping<Iface>());
}

// Dependencies through the constructor and through the inject hook.
struct Connection {};
// Takes its dependency in the constructor, so the connection must be available before the object
// exists.
struct OrderService {
    explicit OrderService(Injector& in) : connection(in.get<Connection>()) {}
    std::shared_ptr<Connection> connection;
};
struct OrderCreator {
    // Runs on a finished object, after default construction, and fills in the members then.
    void inject(Injector& in) {
        service = in.get<OrderService>();
        connection = in.get<Connection>();
    }
    std::shared_ptr<OrderService> service;
    std::shared_ptr<Connection> connection;
};

TEST_F(InjectorTest, ConstructorAndHookInjection) {
    injector.mapSingleton<Connection>();
    injector.mapSingleton<OrderService>();
    injector.mapClass<OrderCreator>();
    auto creator = injector.get<OrderCreator>();
    // The creator is new at each request, but what it receives are the shared singletons.
    EXPECT_EQ(creator->service, injector.get<OrderService>());
    EXPECT_EQ(creator->connection, injector.get<Connection>());
    EXPECT_EQ(creator->service->connection, creator->connection);
    // Building an object directly runs the inject hook too, so the service is filled in here as
    // well.
    auto loose = injector.instantiate<OrderCreator>();
    EXPECT_EQ(loose->service, creator->service);
}

struct CycleA;
struct CycleB;
struct CycleA {
    explicit CycleA(Injector& in);
    std::shared_ptr<CycleB> b;
};
struct CycleB {
    explicit CycleB(Injector& in) : a(in.get<CycleA>()) {}
    std::shared_ptr<CycleA> a;
};
// Defined after CycleB because asking the injector for a CycleB needs the complete type.
CycleA::CycleA(Injector& in) : b(in.get<CycleB>()) {}

struct HookA;
// The same mutual dependency as above, but resolved in hooks. Each object can be constructed
// without the other, which is what makes this cycle solvable.
struct HookB {
    void inject(Injector& in);
    std::shared_ptr<HookA> a;
};
struct HookA {
    void inject(Injector& in) { b = in.get<HookB>(); }
    std::shared_ptr<HookB> b;
};
void HookB::inject(Injector& in) { a = in.get<HookA>(); }

TEST_F(InjectorTest, ConstructorCycleThrowsHookCycleResolves) {
    injector.mapSingleton<CycleA>();
    injector.mapSingleton<CycleB>();
    try {
        // Making CycleA asks for CycleB, whose constructor asks for CycleA again while the first
        // is still under construction. There is no object to hand out yet, so the injector throws.
        injector.get<CycleA>();
        FAIL() << "a constructor cycle cannot be built";
    } catch (const InjectorError& e) {
        EXPECT_NE(std::string(e.what()).find("cyclic"), std::string::npos) << e.what();
    }
    // Nothing half-made stays behind: the mapping is usable once the cycle is gone.
    injector.mapValue(std::shared_ptr<CycleB>());
    // The value mapped for CycleB is a null pointer, which is handed out as it is, so CycleA can
    // be built with an empty b. A leftover "being made" mark from the failed attempt would make
    // this throw again.
    EXPECT_NE(injector.get<CycleA>(), nullptr);

    injector.mapSingleton<HookA>();
    injector.mapSingleton<HookB>();
    // HookA exists before its hook runs, so when HookB's hook asks for it the injector can hand
    // out the same object, not yet fully injected.
    auto a = injector.get<HookA>();
    ASSERT_TRUE(a->b);
    EXPECT_EQ(a->b->a, a);
    // The two objects own each other, so clearing the injector alone would never free them.
    a->b->a.reset();  // break the cycle
}

struct Failing {
    Failing() {
        if (fail) throw std::runtime_error("no");
    }
    // Starts as true so that the first construction throws. The test switches it off to try again.
    static inline bool fail = true;
};

TEST_F(InjectorTest, FailedConstructionCanBeRetried) {
    injector.mapSingleton<Failing>();
    // The constructor's own exception arrives unchanged, and the mapping stays usable for the next
    // request.
    EXPECT_THROW(injector.get<Failing>(), std::runtime_error);
    Failing::fail = false;
    EXPECT_NE(injector.get<Failing>(), nullptr);
}

struct First : Logged {
    First() : Logged("first") {}
};
// Members are built in declaration order, so "make second" is logged after First has been made.
// They are destroyed in reverse, so "drop second" comes before the reference to First is given up.
struct Second {
    explicit Second(Injector& in) : first(in.get<First>()), tag("second") {}
    std::shared_ptr<First> first;
    Logged tag;  // made after its dependency
};
struct Kept : Logged {
    Kept() : Logged("kept") {}
};

TEST_F(InjectorTest, ClearReleasesSingletonsNewestFirst) {
    injector.mapSingleton<First>();
    injector.mapSingleton<Second>();
    injector.mapSingleton<Kept>();
    // Makes First on the way to Second, so the order of making is first, second, kept.
    injector.get<Second>();
    auto kept = injector.get<Kept>();
    // Kept is the newest and is let go first, but the test still holds it, so no line appears
    // until the reset below. Second is dropped next and First last, so a dependency outlives what
    // was built on it.
    injector.clear();
    EXPECT_EQ(log, (std::vector<std::string>{"make first", "make second", "make kept", "drop second",
                                             "drop first"}));
    EXPECT_FALSE(injector.hasMapping<First>());
    EXPECT_EQ(injector.get<Injector>().get(), &injector) << "the injector still serves itself";
    kept.reset();
    EXPECT_EQ(log.back(), "drop kept");
}

TEST_F(InjectorTest, ScopedValueBringsBackWhatItCovered) {
    auto outer = std::make_shared<Stock>();
    auto inner = std::make_shared<Stock>();
    injector.mapValue(outer);
    {
        // The returned object holds the mapping in place, so it needs a name: a discarded
        // temporary would end the scope at once.
        auto scope = injector.mapValueScoped(inner);
        EXPECT_EQ(injector.get<Stock>(), inner);
    }
    EXPECT_EQ(injector.get<Stock>(), outer);
    {
        auto scope = injector.mapValueScoped(inner, "named");
        EXPECT_EQ(injector.get<Stock>("named"), inner);
    }
    // Nothing was mapped under this name before, so leaving the scope removes the mapping instead
    // of restoring one.
    EXPECT_FALSE(injector.hasMapping<Stock>("named"));
    auto replacement = std::make_shared<Stock>();
    {
        auto scope = injector.mapValueScoped(inner);
        injector.mapValue(replacement);  // mapped anew inside the scope: kept
    }
    // At its end the scope must notice that its own value is no longer the one mapped. Restoring
    // blindly would bring back outer.
    EXPECT_EQ(injector.get<Stock>(), replacement);
}

// Only a lookup that may find nothing and does is noted: by type and name,
// once each, in every injector, while the recorder lives.
TEST(InjectorMissRecorder, NotesEachOptionalLookupThatFindsNothing) {
    // Two injectors, to show that one recorder listens to both.
    Injector first, second;
    first.mapSingleton<Stock>();
    std::vector<std::string> announced;
    {
        Injector::MissRecorder recorder([&](const std::string& miss) { announced.push_back(miss); });
        // A second recorder is refused while the first one lives.
        EXPECT_THROW(Injector::MissRecorder another, InjectorError);
        EXPECT_NE(first.tryGet<Stock>(), nullptr);
        EXPECT_EQ(second.tryGet<Stock>(), nullptr);
        EXPECT_EQ(first.tryGet<Stock>("kiosk"), nullptr);
        // The same type and name as the miss two lines up, so it is not announced again.
        EXPECT_EQ(second.tryGet<Stock>(), nullptr);
        EXPECT_FALSE(second.hasMapping<Stock>("other"));
        // A failed get reports itself by throwing and is not recorded, and neither is the
        // hasMapping question above.
        EXPECT_THROW(second.get<Stock>("required"), InjectorError);
        EXPECT_NE(second.getOrMake<Stock>(), nullptr) << "made anew where nothing is mapped";
        // Taken from the injector's own helper, so the test does not depend on how a type name is
        // spelled.
        const std::string stock = detail::typeName(typeid(Stock));
        EXPECT_EQ(recorder.misses(), (std::set<std::string>{stock, stock + " named \"kiosk\""}));
        EXPECT_EQ(announced, (std::vector<std::string>{stock, stock + " named \"kiosk\""}));
    }
    EXPECT_EQ(second.tryGet<Stock>("later"), nullptr);
    EXPECT_EQ(announced.size(), 2u) << "nothing is noted once the recorder is gone";
    // Possible again because the earlier recorder is gone. It starts empty and inherits none of
    // the old misses.
    Injector::MissRecorder again;
    EXPECT_TRUE(again.misses().empty());
}

}  // namespace
}  // namespace platform
