#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "demo/BackendProcess.h"
#include "mobile/controller/stock/StockCommandMapping.h"
#include "mobile/controller/stock/StoreServices.h"
#include "mobile/model/Stock.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/remote/UpdateServiceImpl.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/StockStoreFixture.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace stock_test {

// The stock pipeline as the application composes it, against one real demo
// backend per suite (user group 4711): a real connection and update service,
// the store commands into a real SQLite database, the persistence queue and
// the stock model, all in `injector`.
class StockPipelineDemoFixture : public StockStoreTest {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        StockStoreTest::SetUp();
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        http.setCaFile(backend_->authorityFile());
        mobile::service::remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        connection = std::make_unique<mobile::service::remote::ConnectionImpl>(
            mobile::service::remote::ConnectionImpl::Dependencies{
                bus, http, aliases, addresses, resolver, monitor,
                mobile::service::remote::RestCredential{"mobile_app", "R5342@mojv8Q"}, [] { return false; }});
        injector.mapValue(busPtr);
        stock = std::make_shared<mobile::model::Stock>(injector);
        versions = mapStoreServices(injector, store);
        queue = std::make_shared<mobile::service::local::StockPersistenceQueue>(
            store, std::make_shared<mobile::service::local::ApplicationPropertiesImpl>());
        injector.mapValue(stock);
        injector.mapValue(queue);
        injector.mapValue<mobile::service::remote::UpdateService>(
            std::make_shared<mobile::service::remote::UpdateServiceImpl>(bus, *connection, props));
        mobile::controller::stock::mapStockCommands(commands);
    }
    void TearDown() override {
        util::concurrency::AsyncTaskExecutor::cancelAll();
        queue->cancelAll();
        connection.reset();
        StockStoreTest::TearDown();
    }
    // Turns loop and frames until `done` holds and the persistence queue is
    // idle; the bound only turns a hang into a failure.
    void turnUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((!done() || queue->isRunning()) && std::chrono::steady_clock::now() < deadline) {
            http.waitAndPoll(2);
            platform::FrameLoop::main().runFrame();
        }
        settle();
    }
    // Calls go to a loopback port nobody listens on from now on, as when the
    // backend has stopped (port 1 is never one of ours).
    void stopBackend() { addresses.base = "https://127.0.0.1:1/quenlowPHP/latest"; }
    static demo_tests::BackendProcess& backend() { return *backend_; }

    std::shared_ptr<platform::EventDispatcher> busPtr = std::make_shared<platform::EventDispatcher>();
    platform::EventDispatcher& bus = *busPtr;
    platform::HttpClient http{platform::FrameLoop::main()};
    platform::ClassAliasRegistry aliases;
    mobile::service::remote::test::DemoServer addresses;
    mobile::service::remote::test::FakeResolver resolver;
    mobile::service::remote::test::FakeMonitor monitor;
    mobile::service::remote::test::TestServiceProperties props;
    std::unique_ptr<mobile::service::remote::ConnectionImpl> connection;
    platform::Injector injector;
    platform::CommandMap commands{bus, injector};
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::service::stock::StockDataVersions> versions;
    std::shared_ptr<mobile::service::local::StockPersistenceQueue> queue;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

}  // namespace stock_test
