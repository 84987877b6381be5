/*
 * Runs the retailer module's commands against recorded services, so a test can drive them with
 * events alone. Events sent on the bus reach the commands, whose calls to the generic service and
 * the style downloader are logged instead of leaving the process. The test then plays the far
 * side: it dispatches the service's answer as an event, or completes the held style download.
 * SetUp points the application and storage directories into a temporary folder, and configure()
 * must follow before anything needs the properties, the stock or the assets. TearDown lets
 * outstanding file work finish and then puts the directories back.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/StyleDownloader.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

namespace retail_test {

using mobile::model::events::RetailerSelectEvent;
using mobile::service::events::GenericServiceEvent;
using mobile::service::remote::Response;
using mobile::service::remote::ResponseError;
using mobile::service::remote::ResponseFault;
using platform::Value;

// The generic service as the retailer module calls it: each call recorded.
struct RecordedGenericService : mobile::service::remote::GenericService {
    using Token = mobile::service::remote::RequestTokenPtr;
    std::vector<std::string> calls;
    Token getRetailers() override { return record("getRetailers"); }
    Token validateCode(const std::string& code) override { return record("validateCode[" + code + "]"); }
    Token getLanguages() override { return record("getLanguages"); }
    Token getTranslations(int id) override { return record("getTranslations " + std::to_string(id)); }
    Token getSkins(int group) override { return record("getSkins " + std::to_string(group)); }

private:
    // Logs the call and returns a null token, so no answer comes from here; the test dispatches it
    // as an event of its own.
    Token record(std::string call) {
        calls.push_back(std::move(call));
        return nullptr;
    }
};

// The style downloader, answered by the test.
struct HeldStyleDownloader : mobile::service::remote::StyleDownloader {
    std::vector<int> groups;
    // Holds one completion only: a second download started before answer() replaces the callback
    // of the first, though both groups stay listed.
    std::function<void(bool)> pending;
    void downloadStyle(int userGroup, std::function<void(bool)> onComplete) override {
        groups.push_back(userGroup);
        pending = std::move(onComplete);
    }
    void answer(bool ok) {
        // The callback is taken out and the slot emptied before it runs, because it may start
        // another download. Clearing the slot afterwards would wipe the new callback. The explicit
        // nullptr is needed since a moved-from std::function has no specified content. With
        // nothing pending the call does nothing.
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(ok);
    }
};

// The retailer module's commands over a bus, with real properties of a
// build configured by `fixedProperties` in a temporary application and
// storage folder, a real stock model and recorded services and alerts.
class RetailerModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the next line overwrites it, as the directory is process-wide and TearDown
        // has to restore it for later tests.
        savedApp_ = common::util::io::FileUtil::applicationDirectory();
        common::util::io::FileUtil::setApplicationDirectory(folder / "app");
        platform::Folders::set(platform::Folders::Kind::Storage, folder / "storage");
        std::filesystem::create_directories(folder / "storage");
        injector.mapValue(bus);
        injector.mapValue<mobile::service::remote::GenericService>(service);
        injector.mapValue<mobile::service::remote::StyleDownloader>(styles);
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
    }
    void TearDown() override {
        // Pending writes must end while the directories still point into the temporary folder, so
        // this comes before they are restored.
        settle();
        common::util::io::FileUtil::setApplicationDirectory(savedApp_);
        platform::Folders::reset();
    }

    // The properties of a build whose fixed file reads `fixedProperties`,
    // with a dynamic file reading `dynamicProperties`, then the stock and
    // asset layout over them.
    void configure(const std::string& fixedProperties, const std::string& dynamicProperties = "") {
        folder.write("app/config/brisola_mobile.properties", fixedProperties);
        folder.write("storage/brisola_mobile_dynamic.properties", dynamicProperties);
        // Both files are on disk before load() runs, and the properties are mapped before the
        // stock and the asset resolver are built over them. Until then the three shared pointers
        // are null.
        properties = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
        properties->load();
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        assets = std::make_shared<mobile::util::AssetResolver>(properties);
        injector.mapValue(assets);
    }
    // Ends in a newline, so further property lines can be appended to it directly.
    static constexpr const char* GENERIC = "retailer_choice_method=code_driven\n";

    // Every event of these types, as "type" or "type: group group ...".
    void hear(std::vector<std::string> types) {
        for (const auto& type : types)
            subscriptions.push_back(bus->subscribe(type, [this](platform::Event& e) { heard.push_back(describe(e)); }));
    }
    std::string describe(const platform::Event& e) {
        const auto* choice = dynamic_cast<const RetailerSelectEvent*>(&e);
        std::string line = e.type();
        // A list of groups 4711 and 5101 gives "type: 4711 5101", an empty list gives "type:", and
        // an event without a list gives the bare type. The tests can therefore tell an empty list
        // from a missing one.
        if (choice && choice->retailers) {
            line += ":";
            for (const auto& r : *choice->retailers) line += " " + std::to_string(r->userGroupRemoteId);
        }
        return line;
    }

    // The event's constructor takes the retailers before the code, the reverse of the order here,
    // where the code comes first because it is given more often alone.
    void send(const std::string& type, const std::string& code = "",
              std::shared_ptr<const RetailerSelectEvent::Retailers> retailers = nullptr) {
        bus->dispatchEvent(std::make_shared<RetailerSelectEvent>(type, std::move(retailers), code));
    }
    // The generic service's answer of `type`: a result, or a fault of `error`.
    void answer(const char* type, Value result, mobile::service::remote::ResponseErrorPtr error = nullptr) {
        // An error wins over a result: when one is given, the response carries the fault and an
        // empty value, and the passed result is dropped.
        auto fault = error ? std::make_shared<const ResponseFault>(std::move(error)) : nullptr;
        bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
            type, std::make_shared<const Response>("r", nullptr, Value(), fault ? Value() : std::move(result), fault)));
    }
    static std::shared_ptr<mobile::model::domain::Retailer> retailer(int userGroup, int languageId = -1) {
        return std::make_shared<mobile::model::domain::Retailer>("", "Retailer " + std::to_string(userGroup), "", "",
                                                               "", "", "", userGroup, languageId);
    }
    // Turns the loop until the properties' writes have ended.
    static void settle() {
        // The 500 turns are a ceiling, so a write that does not end cannot hang the test run. One
        // further turn follows in any case, even when nothing was pending.
        for (int i = 0; i < 500 && common::util::io::FileUtil::pendingOperations() > 0; ++i)
            platform::FrameLoop::main().turn(false);
        platform::FrameLoop::main().turn(false);
    }

    test_support::ScopedTempFolder folder{"retailer-module"};
    // Members are initialised in the order of declaration, and the command map below takes the bus
    // and the injector in its initialiser, so both must stay above it.
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<RecordedGenericService> service = std::make_shared<RecordedGenericService>();
    std::shared_ptr<HeldStyleDownloader> styles = std::make_shared<HeldStyleDownloader>();
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
    std::shared_ptr<mobile::service::local::ApplicationPropertiesImpl> properties;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::util::AssetResolver> assets;
    std::vector<std::string> heard;
    // Declared after the bus and the list of heard lines, so these handles are destroyed before
    // either of them.
    std::vector<platform::Subscription> subscriptions;

private:
    std::filesystem::path savedApp_;
};

}  // namespace retail_test
