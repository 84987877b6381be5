// The program's own composition against the demo backend: every screen the
// module list registers is shown once on a phone and on a tablet, in English
// and in the demo's second language, and what it shows is read back. A
// screen fails when making or showing it needs a mapping nobody made (also
// one it only asks for: every lookup that finds nothing must be of a service
// on the list of optional ones, support/OptionalLookups.h), when
// it throws or logs an error, when a text on the stage is a key of the texts
// (or a key without a text), when a text it asked for by key is empty, and
// when a text is wider or taller than its view without being cut with "...",
// and when a text is cut with "..." although the whole of it fits its view.
// Also: every setting of the shipped configuration is read by the program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "common/util/logging/Log.h"
#include "mobile/controller/localisation/LocalizedAssetResolver.h"
#include "mobile/controller/localisation/ParamsLocale.h"
#include "mobile/module/home/DemoApplication.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "platform/core/EventDispatcher.h"
#include "mobile/module/navigation/AlertWrapperController.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/io/Folders.h"
#include "platform/io/Properties.h"
#include "platform/text/TextField.h"
#include "ui/UIEngine.h"
#include "ui/display/TextDisplay.h"
#include "ui/localization/ILocalizable.h"
#include "ui/localization/ILocalizableWithParams.h"
#include "ui/layout/Layout.h"
#include "platform/framework/Injector.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"
#include "support/OptionalLookups.h"
#include "ui/CutTexts.h"

namespace mobile::module::home::test {
namespace {

using common::util::logging::Log;
using mobile::controller::localisation::LocalizedAssetResolver;
using ui::test::Device;
using ui::test::PHONE;
using ui::test::TABLET;

// The application's text resolver, noting each key it was asked for that
// has no text in either dictionary (and no default text of its own), and
// each key whose text is empty.
class NotingResolver : public ::ui::localization::ILocaleResolver {
public:
    explicit NotingResolver(std::shared_ptr<LocalizedAssetResolver> texts) : texts_(std::move(texts)) {}

    platform::Signal<>& languageChanged() override { return texts_->languageChanged(); }
    std::optional<std::string> getLocalizedText(std::optional<std::string_view> locale,
                                                const ::ui::localization::LocaleParams& params,
                                                std::optional<std::string_view> defaultValue) override {
        if (locale && !locale->starts_with(mobile::controller::localisation::ParamsLocale::prefix)) {
            const std::string key(*locale);
            const auto text = lookUp(key);
            if (!text && (!defaultValue || *defaultValue == key)) missing.insert(key);
            if (text && text->empty()) empty.insert(key);
        }
        return texts_->getLocalizedText(locale, params, defaultValue);
    }
    // As the application's resolver does, through the noting lookup.
    std::string localizeObject(const ::ui::localization::LocaleParam& obj) override {
        if (const auto* object = obj.object()) {
            if (const auto* localizable = dynamic_cast<const ::ui::localization::ILocalizable*>(object)) {
                ::ui::localization::LocaleParams params;
                if (const auto* withParams = dynamic_cast<const ::ui::localization::ILocalizableWithParams*>(object))
                    params = withParams->getLocaleParams();
                const auto key = localizable->getLocale();
                const auto fallback = localizable->getStringValue();
                return getLocalizedText(key ? std::optional<std::string_view>(*key) : std::nullopt, params,
                                        fallback ? std::optional<std::string_view>(*fallback) : std::nullopt)
                    .value_or("");
            }
        }
        if (obj.value().isText()) {
            const std::string key = obj.value().asText();
            return getLocalizedText(key, {}, key).value_or("");
        }
        return texts_->localizeObject(obj);
    }

    std::optional<std::string> lookUp(const std::string& key) const {
        for (const auto* dictionary : {&texts_->currentLocaleDictionary(), &texts_->defaultLocaleDictionary()})
            if (*dictionary)
                if (auto found = (*dictionary)->find(key); found != (*dictionary)->end()) return found->second;
        return std::nullopt;
    }

    std::set<std::string> missing;
    std::set<std::string> empty;

private:
    std::shared_ptr<LocalizedAssetResolver> texts_;
};

// The injector's mappings, which it keeps to itself: the check reads them
// through an explicit instantiation, which may name a private member.
const auto& mappings(const platform::Injector& injector);
template <auto Member>
struct MappingsOf {
    friend const auto& mappings(const platform::Injector& injector) { return injector.*Member; }
};
template struct MappingsOf<&platform::Injector::rules_>;

// The names the screens are registered under (mapScreen), in order.
std::vector<std::string> screenNames(const platform::Injector& injector) {
    std::vector<std::string> names;
    for (const auto& [key, rule] : mappings(injector))
        if (key.type == std::type_index(typeid(navigation::NavViewController)) && !key.name.empty())
            names.push_back(key.name);
    return names;
}

std::string describe(const std::vector<std::string>& faults);

// Screens that only one layout shows: the phone's settings ask in an alert
// where the tablet's show a section.
const std::set<std::string> kTabletOnly{"ClearCacheController", "ResetController"};
// Screens that are only ever pushed by their flow with the flow's data, and
// refuse plainly (std::logic_error) without it.
const std::set<std::string> kNeedTheirFlowsData{"ImageSelectionScreenController"};

struct Case {
    const char* name;
    Device device;
    int language;  // the demo's language id: 1 English, 2 French
};

class EveryScreen : public DemoApplication, public ::testing::WithParamInterface<Case> {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void TearDown() override {
        ::ui::view::TextView::setLocaleResolver(original_);
        DemoApplication::TearDown();
    }

    int languageInForce() { return app->context()->injector().get<service::local::ApplicationProperties>()->languageId(); }
    // Asks for language `id` as the language list does, and waits for its
    // texts at the home.
    void choose(int id) {
        using service::stock::UpdateServiceRequestEvent;
        app->context()->injector().get<platform::EventDispatcher>()->dispatchEvent(std::make_shared<UpdateServiceRequestEvent>(
            UpdateServiceRequestEvent::CHANGE_LOCALIZATION_REQUESTED, std::to_string(id)));
        ASSERT_TRUE(runUntil([&] { return languageInForce() == id && atHome(); })) << "language " << id << " in force";
    }

    // The application on the device in the language, at the home, its texts
    // looked up through a noting resolver.
    void startAtHome(const Case& c) {
        start(c.device);
        ASSERT_TRUE(runUntil([&] { return atHome(); })) << "the home comes; the top is " << enabledScreen() << "; "
                                                         << ::testing::PrintToString(errorLines());
        if (c.language != 1) {
            ASSERT_NO_FATAL_FAILURE(choose(c.language));
        }
        original_ = ::ui::view::TextView::localeResolver();
        texts = std::make_shared<NotingResolver>(app->context()->injector().get<LocalizedAssetResolver>());
        ::ui::view::TextView::setLocaleResolver(texts);
    }

    // What is wrong with the texts on the stage now.
    std::vector<std::string> textFaults() {
        std::vector<std::string> faults;
        std::set<std::string> seen;
        shownTexts(*stage, faults, seen);
        if (auto* root = ::ui::UIEngine::sharedEngine().root()) {
            textViews(*root, faults);
            for (const auto& cut : ui_test::cutTextsThatFit(*root)) faults.push_back("a text cut although it fits: " + cut);
        }
        return faults;
    }
    void shownTexts(const platform::DisplayObject& o, std::vector<std::string>& faults, std::set<std::string>& seen) {
        if (!o.visible() || o.alpha() <= 0) return;
        if (auto* field = dynamic_cast<const platform::TextField*>(&o)) {
            const std::string text = field->text();
            if (!text.empty() && seen.insert(text).second)
                if (auto key = keyIn(text)) faults.push_back("a key shown as it stands: \"" + text + "\" (" + *key + ")");
        }
        if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
            for (int i = 0; i < c->numChildren(); ++i) shownTexts(*c->getChildAt(i), faults, seen);
    }
    // The key the text shows, if it shows one: a key that has no text, or a
    // word of the form "someKey" or "some_key".
    std::optional<std::string> keyIn(const std::string& text) const {
        static const std::regex word("[A-Za-z][A-Za-z0-9_]*");
        static const std::regex letter("[A-Za-z]");
        if (!std::regex_search(text, letter)) return std::nullopt;
        static const std::regex keyForm("[a-z]+([A-Z][A-Za-z0-9]*|_[a-z0-9_]+)");
        if (texts->missing.count(text)) return text;
        for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it)
            if (std::regex_match(it->str(), keyForm)) return it->str();
        return std::nullopt;
    }
    void textViews(const ::ui::view::View& view, std::vector<std::string>& faults) {
        if (!view.visible() || !view.renderedView() || !view.renderedView()->visible()) return;
        if (auto* container = dynamic_cast<const ::ui::view::ViewContainer*>(&view)) {
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (auto child = container->getViewAt(static_cast<int>(i))) textViews(*child, faults);
            return;
        }
        auto* textView = dynamic_cast<const ::ui::view::TextView*>(&view);
        if (!textView) return;
        const auto box = view.renderedView()->getBounds(stage.get());
        const std::string where = " (" + platform::detail::typeName(typeid(view)) + " at " +
                                  std::to_string(static_cast<int>(box.x)) + "," + std::to_string(static_cast<int>(box.y)) +
                                  ")";
        if (textView->hasLocalizable() && textView->text().empty())
            faults.push_back("a text asked for by key is empty" + where);
        auto display = std::dynamic_pointer_cast<::ui::display::TextDisplay>(textView->display());
        if (!display || textView->isHTML() || textView->layoutParams()->scrollDirection != ::ui::layout::Layout::SCROLL_NONE)
            return;
        const auto& field = display->textField();
        const std::string shown = field->text();
        if (shown.empty() || field->displayAsPassword()) return;
        const double tolerance = 2;  // fractional font metrics
        const bool wider = field->textWidth() + 4 > field->fieldWidth() + tolerance;
        // The last line's leading is blank space below the words.
        const double leading = field->defaultTextFormat().leading.value_or(0);
        const bool taller = field->textHeight() + 4 - leading > field->fieldHeight() + tolerance;
        if (wider || taller)
            faults.push_back("\"" + shown + "\" is " + (wider ? "wider" : "taller") + " than its view (" +
                             std::to_string(static_cast<int>(field->textWidth() + 4)) + "x" +
                             std::to_string(static_cast<int>(field->textHeight() + 4)) + " in " +
                             std::to_string(static_cast<int>(field->fieldWidth())) + "x" +
                             std::to_string(static_cast<int>(field->fieldHeight())) + ")" + where);
    }

    // The warning and error lines logged since the history was last cleared.
    static std::vector<std::string> errorLines() {
        std::vector<std::string> out;
        for (const auto& line : Log::lines())
            if (line.level.priority() >= Log::WARN.priority()) out.push_back(line.message);
        return out;
    }

    // A line that tells of a mapping nobody made, or of work the loop
    // dropped because it threw. (A screen shown without its flow's data
    // may warn of that; its flow's own tests cover it with the data.)
    static bool isWiringFault(const std::string& line) {
        for (const char* sign : {"nothing is mapped", "Injector", "a callback failed", "is not a "})
            if (line.find(sign) != std::string::npos) return true;
        return false;
    }
    bool isAlert(const std::string& name) {
        auto made = app->context()->injector().tryGet<navigation::NavViewController>(name);
        return std::dynamic_pointer_cast<navigation::AlertWrapperController>(made) != nullptr;
    }
    // Back to the home as a new root flow.
    bool backHome() {
        try {
            navigation()->setCurrentProcess("HomeProcess", false, true);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "going back to the home: " << e.what();
            return false;
        }
        return runUntil([&] { return atHome(); }, 20000);
    }

    std::shared_ptr<NotingResolver> texts;
    std::shared_ptr<::ui::localization::ILocaleResolver> original_;
    // Every lookup that finds nothing, from the start on.
    platform::Injector::MissRecorder misses;
};

TEST_P(EveryScreen, EveryRegisteredScreenShowsWithItsMappingsAndWordsThatFit) {
    ASSERT_NO_FATAL_FAILURE(startAtHome(GetParam()));
    auto& injector = app->context()->injector();
    const auto screens = screenNames(injector);
    ASSERT_GT(screens.size(), 20u) << "the modules register their screens";
    std::vector<std::string> faults;
    for (const auto& name : screens) {
        if (name.empty() || (GetParam().device.phone && kTabletOnly.count(name))) continue;
        if (kNeedTheirFlowsData.count(name)) {
            EXPECT_THROW(navigation()->presentController(name), std::logic_error) << name;
            if (!backHome()) break;
            continue;
        }
        Log::clearHistory();
        texts->missing.clear();
        texts->empty.clear();
        std::vector<std::string> found;
        try {
            navigation()->presentController(name);
            // An alert's controller shows in the alert layer, not as the top screen.
            if (!runUntil([&] { return enabledScreen() == name; }, 3000) && !isAlert(name))
                found.push_back("never enabled (the top is " + enabledScreen() + ")");
            settleFor(10);
        } catch (const std::exception& e) {
            found.push_back(std::string("threw: ") + e.what());
        }
        for (const auto& line : errorLines())
            if (isWiringFault(line)) found.push_back("logged: " + line);
        for (const auto& fault : textFaults()) found.push_back(fault);
        for (const auto& key : texts->empty) found.push_back("the text of \"" + key + "\" is empty");
        for (const auto& fault : found) faults.push_back(name + ": " + fault);
        if (!backHome()) {
            faults.push_back(name + ": the home did not come back");
            break;
        }
    }
    EXPECT_TRUE(faults.empty()) << describe(faults);
    EXPECT_EQ(test_support::unexpectedMisses(misses.misses()), std::vector<std::string>{})
        << "services asked for that the program's composition never maps";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, EveryScreen,
                         ::testing::Values(Case{"PhoneEnglish", PHONE, 1}, Case{"TabletEnglish", TABLET, 1},
                                           Case{"PhoneFrench", PHONE, 2}, Case{"TabletFrench", TABLET, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// One line per fault, each followed by the screens it was seen on.
std::string describe(const std::vector<std::string>& faults) {
    std::vector<std::pair<std::string, std::vector<std::string>>> seen;
    for (const auto& line : faults) {
        const auto colon = line.find(": ");
        const std::string screen = line.substr(0, colon), fault = line.substr(colon + 2);
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& f) { return f.first == fault; });
        if (it == seen.end()) seen.push_back({fault, {screen}});
        else it->second.push_back(screen);
    }
    std::string out = std::to_string(seen.size()) + " faults:\n";
    for (const auto& [fault, screens] : seen) {
        out += "- " + fault + " [";
        for (size_t i = 0; i < screens.size(); ++i) out += (i ? ", " : "") + screens[i];
        out += "]\n";
    }
    return out;
}

// Every key of the shipped configuration is read by the program: a start to
// the home and a pass over every screen.
class ShippedSettings : public EveryScreen {};

TEST_F(ShippedSettings, EveryKeyOfTheConfigurationIsReadByTheProgram) {
    platform::Properties::forgetKeysRead();
    ASSERT_NO_FATAL_FAILURE(startAtHome(Case{"PhoneEnglish", PHONE, 1}));
    auto& injector = app->context()->injector();
    for (const auto& name : screenNames(injector)) {
        if (name.empty()) continue;
        try {
            navigation()->presentController(name);
            runUntil([&] { return enabledScreen() != "none" && enabledScreen() != "HomeScreenController"; }, 3000);
        } catch (const std::exception&) {
        }
        if (!backHome()) break;
    }
    const auto file = platform::Folders::application() / "config" / "brisola_mobile.properties";
    const auto read = platform::Properties::keysRead(file);
    const auto shipped = platform::Properties::load(std::filesystem::path(BRISOLA_SOURCE_DIR) / "app" / "config" /
                                                    "brisola_mobile.properties");
    // Read by the data-build run alone (its watchdog), which this start is not.
    const std::set<std::string> dataBuildOnly{"data_build_stall_seconds"};
    std::vector<std::string> unread;
    for (const auto& [key, value] : shipped.entries())
        if (!read.count(key) && !dataBuildOnly.count(key)) unread.push_back(key);
    EXPECT_EQ(unread, std::vector<std::string>{}) << "settings nothing in the program reads";
}

}  // namespace
}  // namespace mobile::module::home::test
