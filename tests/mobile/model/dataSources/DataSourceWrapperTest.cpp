/*
 * Checks how a wrapper loads its dependencies, then the wrapped source, and passes the transformed
 * list to its callers. The scripted sources and the callers write to one log, and the tests finish
 * each source by hand, so the exact sequence of steps can be compared. The last test covers a
 * source that never answers.
 */
#include "mobile/model/dataSources/DataSourceWrapper.h"

#include <gtest/gtest.h>

#include "ScriptedSource.h"
#include "mobile/model/dataSources/LoadingMessageSource.h"

namespace mobile_model_test {
namespace {

using mobile::model::dataSources::DataSourceWrapper;
using mobile::model::dataSources::LoadingMessageSource;
using Lines = std::vector<std::string>;

struct Wrapper : ::testing::Test {
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ScriptedSource> make(const std::string& name) { return std::make_shared<ScriptedSource>(name, log); }
    // Keeps the first word, so [a, b] becomes [a]. Logging each run shows how often it happens;
    // front() needs a list that is not empty.
    DataSourceWrapper::Transform firstOnly() {
        return [this](const DataList& d) {
            log->push_back("transform");
            return words({d.as<std::string>()->front()});
        };
    }
    Lines take() {
        Lines out = *log;
        log->clear();
        return out;
    }
};

TEST_F(Wrapper, CallersReceiveTheTransformedListAfterTheDependencies) {
    auto dep = make("dep"), src = make("src");
    DataSourceWrapper w(src, firstOnly(), {dep});
    EXPECT_TRUE(w.load(caller(log, "A")));
    EXPECT_TRUE(w.load(caller(log, "B")));
    EXPECT_EQ(take(), (Lines{"dep init", "dep requested local"}));
    dep->finish(words({"ignored"}));
    src->finish(words({"a", "b"}));
    // One transform serves both callers, and the later caller is answered first. The source starts
    // inside the dependency's own callback, hence before "dep complete".
    EXPECT_EQ(take(), (Lines{"src init", "src requested local", "dep complete", "transform", "B got [a]", "A got [a]",
                             "src complete"}));
}

TEST_F(Wrapper, AFailurePassesTheLocaleWithoutTheTransform) {
    auto dep = make("dep"), src = make("src");
    DataSourceWrapper w(src, firstOnly(), {dep});
    w.load(caller(log, "A"));
    dep->finish(DataList(), "errorDep");
    w.load(caller(log, "B"));
    dep->finish(words({}));
    src->finish(DataList(), "errorSrc");
    // A dependency's failure ends A's load before the source is touched, and the next load asks
    // the dependency again. An empty list from it still counts as success.
    EXPECT_EQ(take(), (Lines{"dep init", "dep requested local", "A got failed(errorDep)", "dep complete",
                             "dep requested local", "src init", "src requested local", "dep complete",
                             "B got failed(errorSrc)", "src complete"}));
}

TEST_F(Wrapper, TheLastCancelCancelsWhatTheWrapperWaitsFor) {
    auto src = make("src");
    src->stopResult = true;
    DataSourceWrapper w(src, firstOnly());
    auto a = caller(log, "A"), b = caller(log, "B");
    w.load(a);
    w.load(b);
    w.cancel(a);
    // B still waits, so the source must go on loading.
    EXPECT_TRUE(src->isLoading());
    w.cancel(b);
    EXPECT_FALSE(src->isLoading());
    EXPECT_EQ(take(), (Lines{"src init", "src requested local", "src stop", "src canceled"}));
    EXPECT_EQ(w.loadingLocale(), std::nullopt);
}

TEST(LoadingMessage, NeverCompletes) {
    LoadingMessageSource s("loading");
    int calls = 0;
    auto cb = mobile::ui::makeLoadCallback([&](const DataList&, const ErrorLocale&) { ++calls; });
    // True tells the caller to wait, yet no answer ever comes, and cancelling leaves the message
    // in place.
    EXPECT_TRUE(s.load(cb));
    EXPECT_TRUE(s.load(cb));
    s.cancel(cb);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.loadingLocale(), "loading");
}

}  // namespace
}  // namespace mobile_model_test
