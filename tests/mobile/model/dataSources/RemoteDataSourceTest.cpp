/*
 * Runs scripted sources through the load cycle of RemoteDataSource and compares the exact order of
 * hook calls and caller answers. The sources and callers of a test append to one log, so an
 * expected list shows how nested calls interleave. A load stays open until the test calls
 * finish(), unless the source has an immediate or timed answer set. take() empties the log, so the
 * next check covers only what happened since.
 */
#include "mobile/model/dataSources/RemoteDataSource.h"

#include <gtest/gtest.h>

#include "ScriptedSource.h"
#include "platform/core/Clock.h"

namespace mobile_model_test {
namespace {

using Lines = std::vector<std::string>;

struct Sources : ::testing::Test {
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ScriptedSource> make(const std::string& name) { return std::make_shared<ScriptedSource>(name, log); }
    // Clears the vector in place: sources and callers hold the same shared pointer, and a new
    // vector put into `log` would cut them off.
    Lines take() {
        Lines out = *log;
        log->clear();
        return out;
    }
};

// The second load(a) returns true like the others but gives A no second answer, and one request
// serves both callers.
TEST_F(Sources, CallersJoinOneLoadAndAreAnsweredLastRegisteredFirst) {
    auto s = make("s");
    auto a = caller(log, "A"), b = caller(log, "B");
    EXPECT_TRUE(s->load(a));
    EXPECT_TRUE(s->load(b));
    EXPECT_TRUE(s->load(a));  // held once
    s->finish(words({"x"}));
    EXPECT_EQ(take(), (Lines{"s init", "s requested local", "B got [x]", "A got [x]", "s complete"}));
}

// load() returns false when the answer came before it returned. An empty list still counts as
// data: it prints as [], not as failed.
TEST_F(Sources, HeldDataAnswersWithinTheCallAndInitRunsOnce) {
    auto s = make("s");
    s->answerAtOnce = words({});
    EXPECT_FALSE(s->load(caller(log, "A")));
    EXPECT_FALSE(s->load(caller(log, "B")));
    EXPECT_EQ(take(), (Lines{"s init", "s requested local", "A got []", "s complete", "s requested local", "B got []",
                             "s complete"}));
}

TEST_F(Sources, DependenciesLoadOneAfterAnotherBeforeTheOwnTurn) {
    // The clock starts at 0 and the three advances bring it to 9, 14 and 15 ms: just short of d1's
    // end at 10, just short of d2's at 15, then on it.
    platform::ScopedVirtualClock clock{0};
    auto d1 = make("d1"), d2 = make("d2"), s = make("s");
    d1->delayMs = 10;
    d1->delayedAnswer = words({"one"});
    d2->delayMs = 5;
    d2->delayedAnswer = words({"two"});
    s->initDependencies = {d1, d2};
    s->answerAtOnce = words({"own"});
    EXPECT_TRUE(s->load(caller(log, "A")));
    platform::FrameLoop::main().advance(9);
    EXPECT_EQ(take(), (Lines{"s init", "d1 init", "d1 requested local"}));
    platform::FrameLoop::main().advance(5);  // d2 starts only at 10 and is due at 15
    // A dependency's own completion hook runs after its callers, so the
    // source's next step comes before it.
    EXPECT_EQ(take(), (Lines{"s dependency [one]", "d2 init", "d2 requested local", "d1 complete"}));
    platform::FrameLoop::main().advance(1);
    EXPECT_EQ(take(), (Lines{"s dependency [two]", "s requested local", "A got [own]", "s complete", "d2 complete"}));
}

// s2 registered with d last, so it is answered first, and the rest of its load, down to its own
// completion, runs inside d's delivery before s1 sees the data. d's completion hook therefore
// comes at the very end.
TEST_F(Sources, ASharedDependencyRunsOneLoadForEverySourceWaitingOnIt) {
    auto shared = make("d"), s1 = make("s1"), s2 = make("s2");
    s1->initDependencies = {shared};
    s2->initDependencies = {shared};
    s1->answerAtOnce = words({"one"});
    s2->answerAtOnce = words({"two"});
    s1->load(caller(log, "A"));
    s2->load(caller(log, "B"));
    shared->finish(words({"d"}));
    EXPECT_EQ(take(), (Lines{"s1 init", "d init", "d requested local", "s2 init", "s2 dependency [d]",
                             "s2 requested local", "B got [two]", "s2 complete", "s1 dependency [d]",
                             "s1 requested local", "A got [one]", "s1 complete", "d complete"}));
}

TEST_F(Sources, OneSourceGivingUpASharedDependencyLeavesItLoadingForTheOther) {
    auto shared = make("d"), s1 = make("s1"), s2 = make("s2");
    s1->initDependencies = {shared};
    s2->initDependencies = {shared};
    s2->answerAtOnce = words({"two"});
    auto a = caller(log, "A");
    s1->load(a);
    s2->load(caller(log, "B"));
    take();
    s1->cancel(a);
    EXPECT_EQ(take(), (Lines{"s1 canceled"}));  // no "d stop": s2 still waits on it
    EXPECT_TRUE(shared->isLoading());
    shared->finish(words({"d"}));
    EXPECT_EQ(take(), (Lines{"s2 dependency [d]", "s2 requested local", "B got [two]", "s2 complete", "d complete"}));
}

TEST_F(Sources, ARequiredDependencyFailureEndsTheLoadWithItsLocaleAndTheNextLoadStartsOver) {
    auto d1 = make("d1"), d2 = make("d2"), s = make("s");
    s->initDependencies = {d1, d2};
    s->load(caller(log, "A"));
    // An absent DataList means failure. d2 is never started, s never gets its own turn, and the
    // locale given here reaches A unchanged.
    d1->finish(DataList(), "errorNetwork");
    EXPECT_EQ(take(), (Lines{"s init", "d1 init", "d1 requested local", "A got failed(errorNetwork)", "s complete",
                             "d1 complete"}));
    s->load(caller(log, "B"));
    // The new load begins at d1 again, not at d2, and neither s nor d1 is initialized a second
    // time.
    EXPECT_EQ(take(), (Lines{"d1 requested local"}));
}

TEST_F(Sources, AnOptionalDependencyThatFailsIsSkipped) {
    auto d1 = make("d1"), d2 = make("d2"), s = make("s");
    s->initDependencies = {d1, d2};
    s->optional[d1.get()] = true;
    s->load(caller(log, "A"));
    take();
    d1->finish(DataList(), "x");
    // The failure produces no "s dependency" line. The move to d2 happens inside d1's delivery,
    // hence d1's completion last.
    EXPECT_EQ(take(), (Lines{"d2 init", "d2 requested local", "d1 complete"}));
    d2->finish(words({"b"}));
    s->finish(words({"s"}));
    EXPECT_EQ(take(), (Lines{"s dependency [b]", "s requested local", "d2 complete", "A got [s]", "s complete"}));
}

TEST_F(Sources, ActivityIsAskedWhenTheDependencysTurnComes) {
    auto d1 = make("d1"), d2 = make("d2"), s = make("s");
    s->initDependencies = {d1, d2};
    s->load(caller(log, "A"));
    s->inactive[d2.get()] = true;  // decided after d1 started, as d1's data could decide it
    d1->finish(words({"a"}));
    EXPECT_EQ(take(), (Lines{"s init", "d1 init", "d1 requested local", "s dependency [a]", "s requested local",
                             "d1 complete"}));
    EXPECT_FALSE(d2->isLoading());
}

TEST_F(Sources, CancelOfACallerThatIsNotWaitingChangesNothing) {
    auto s = make("s");
    auto a = caller(log, "A");
    s->cancel(a);  // idle
    s->load(a);
    s->cancel(caller(log, "B"));
    s->finish(words({"x"}));
    EXPECT_EQ(take(), (Lines{"s init", "s requested local", "A got [x]", "s complete"}));
}

TEST_F(Sources, TheOtherCallerStillGetsTheResultWhenOneCancels) {
    auto s = make("s");
    auto a = caller(log, "A"), b = caller(log, "B");
    s->load(a);
    s->load(b);
    s->cancel(b);
    s->finish(words({"x"}));
    // No "s stop" appears: the source is asked to stop only once nobody is left waiting.
    EXPECT_EQ(take(), (Lines{"s init", "s requested local", "A got [x]", "s complete"}));
}

TEST_F(Sources, TheLastCancelDuringTheSecondOfThreeDependenciesStopsThere) {
    auto d1 = make("d1"), d2 = make("d2"), d3 = make("d3"), s = make("s");
    s->initDependencies = {d1, d2, d3};
    auto a = caller(log, "A");
    s->load(a);
    d1->finish(words({"1"}));
    take();
    s->cancel(a);
    // Only the dependency in progress is told to stop. s logs no stop of its own because its own
    // turn had not begun.
    EXPECT_EQ(take(), (Lines{"d2 stop", "s canceled"}));
    EXPECT_FALSE(s->isLoading());
    EXPECT_TRUE(d2->isLoading());  // d2's stopLoading said false: it goes on for nobody
    d2->finish(words({"2"}));
    EXPECT_EQ(take(), (Lines{"d2 complete"}));
    EXPECT_FALSE(d3->isLoading());
}

// stopLoading() returning false keeps s loading with no callers. B then attaches to that work, so
// the log has a single request and A, having canceled, gets nothing.
TEST_F(Sources, TheLastCancelInTheOwnTurnWhoseWorkCannotStopLetsALaterLoadJoinIt) {
    auto s = make("s");
    auto a = caller(log, "A");
    s->load(a);
    s->cancel(a);
    EXPECT_TRUE(s->isLoading());
    EXPECT_TRUE(s->load(caller(log, "B")));
    s->finish(words({"x"}));
    EXPECT_EQ(take(), (Lines{"s init", "s requested local", "s stop", "B got [x]", "s complete"}));
}

// When stopLoading() returns true the load ends at once, so B's load has to send a request of its
// own, without a second init.
TEST_F(Sources, TheLastCancelInTheOwnTurnThatStopsEndsTheLoad) {
    auto s = make("s");
    s->stopResult = true;
    auto a = caller(log, "A");
    s->load(a);
    s->cancel(a);
    EXPECT_FALSE(s->isLoading());
    s->load(caller(log, "B"));
    EXPECT_EQ(take(), (Lines{"s init", "s requested local", "s stop", "s canceled", "s requested local"}));
}

// Two callers were waiting, yet neither gets a "got" line and the canceled hook runs once for the
// whole load.
TEST_F(Sources, CancelAllEndsTheLoadWithoutCallingAnyone) {
    auto d1 = make("d1"), s = make("s");
    s->initDependencies = {d1};
    s->load(caller(log, "A"));
    s->load(caller(log, "B"));
    s->dropAll();
    EXPECT_EQ(take(), (Lines{"s init", "d1 init", "d1 requested local", "d1 stop", "s canceled"}));
    d1->finish(words({"late"}));  // a dependency that could not stop never reaches the source
    EXPECT_EQ(take(), (Lines{"d1 complete"}));
    EXPECT_FALSE(s->isLoading());
}

// s must be idle here: setDataLoaded() rejects an answer when there is no load to end, even an
// empty list.
TEST_F(Sources, DataLoadedWhileIdleIsAProgrammingError) {
    auto s = make("s");
    try {
        s->finish(words({}));
        FAIL() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This source was not loading any data");
    }
}

// The new load starts while the first is still delivering, so the first "s complete" belongs to
// the first load although it follows the second request. `again` must not receive [1]; it waits
// for [2].
TEST_F(Sources, ACallbackThatLoadsAgainJoinsTheNewLoad) {
    auto s = make("s");
    auto again = caller(log, "again");
    s->load(mobile::ui::makeLoadCallback([&](const DataList&, const ErrorLocale&) {
        log->push_back("A reloads");
        EXPECT_TRUE(s->load(again));
    }));
    s->finish(words({"1"}));
    s->finish(words({"2"}));
    EXPECT_EQ(take(), (Lines{"s init", "s requested local", "A reloads", "s requested local", "s complete",
                             "again got [2]", "s complete"}));
}

// s knows no dependencies until init() adds them during load(), so the wish to synchronize has to
// be kept and handed on then. d1 goes remote because it is both flagged and not synchronized.
TEST_F(Sources, SynchronizeBeforeTheFirstLoadReachesDependenciesAddedInInit) {
    auto d1 = make("d1"), s = make("s");
    s->initDependencies = {d1};
    d1->synchronized = false;
    s->synchronize();
    s->load(caller(log, "A"));
    EXPECT_TRUE(d1->isSyncRequired());
    EXPECT_EQ(take(), (Lines{"s init", "d1 init", "d1 requested remote"}));
}

// A remote request needs both the flag and data that is not synchronized. The failure leaves the
// flag set, so B's load goes remote again; B's empty list clears it, so C's load is local although
// `synchronized` is still false.
TEST_F(Sources, OnlyDeliveredDataClearsTheSynchronisationFlag) {
    auto s = make("s");
    s->synchronized = false;
    s->synchronize();
    s->load(caller(log, "A"));
    s->finish(DataList(), "err");
    s->load(caller(log, "B"));
    s->finish(words({}));
    s->load(caller(log, "C"));
    EXPECT_EQ(take(), (Lines{"s init", "s requested remote", "A got failed(err)", "s complete", "s requested remote",
                             "B got []", "s complete", "s requested local"}));
}

// s chooses between remote and local when its own turn begins, after d has answered. The first
// synchronize() comes before that choice and makes it remote; the second comes after it and is
// cleared by the delivery of [x], so B's load asks locally.
TEST_F(Sources, ASynchronizeAmongTheDependenciesCountsForThisLoadOneInTheOwnTurnIsConsumedByIt) {
    auto d = make("d"), s = make("s");
    s->initDependencies = {d};
    s->synchronized = false;
    s->load(caller(log, "A"));
    s->synchronize();  // while d loads
    d->finish(words({}));
    s->synchronize();  // during the own turn, which then delivers
    s->finish(words({"x"}));
    s->load(caller(log, "B"));
    d->finish(words({}));
    EXPECT_EQ(take(), (Lines{"s init", "d init", "d requested local", "s dependency []", "s requested remote",
                             "d complete", "A got [x]", "s complete", "d requested local", "s dependency []",
                             "s requested local", "d complete"}));
}

TEST_F(Sources, HeldDataThatIsCurrentIsUsedEvenAfterSynchronize) {
    auto s = make("s");
    s->synchronize();
    s->load(caller(log, "A"));
    EXPECT_EQ(take(), (Lines{"s init", "s requested local"}));
}

// s does not override loadingLocale(), so the answer comes from `named`, the dependency added
// first. No load is needed for it.
TEST_F(Sources, LoadingLocaleIsTheFirstDependencysOrNone) {
    struct Named : ScriptedSource {
        using ScriptedSource::ScriptedSource;
        std::optional<std::string> loadingLocale() const override { return "loadingCountries"; }
    };
    auto named = std::make_shared<Named>("n", log);
    auto s = make("s");
    EXPECT_EQ(s->loadingLocale(), std::nullopt);
    s->add(named);
    s->add(make("other"));
    EXPECT_EQ(s->loadingLocale(), "loadingCountries");
}

}  // namespace
}  // namespace mobile_model_test
