#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "UITestSupport.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextLayout.h"
#include "ui/localization/ILocaleResolver.h"
#include "ui/localization/ILocalizable.h"
#include "ui/localization/ILocalizableWithParams.h"
#include "ui/style/TextStyle.h"
#include "ui/view/TextView.h"

namespace ui_test {

// The bundled fixed-metric font: at 20 pixels a character is 12 wide and a
// line 20 high.
inline const char* kTestFont = "TestFixed";

inline void registerTestFont() {
    static bool done =
        platform::FontRegistry::instance().registerFont(std::string(BRISOLA_TEST_DATA) + "/ui/TestFixed.ttf");
    ASSERT_TRUE(done);
}

// Lays out with another engine (the default one unless given) and adds up
// the characters it was given: what a long text costs, without timing.
class CountingEngine : public platform::TextLayoutEngine {
public:
    explicit CountingEngine(std::shared_ptr<platform::TextLayoutEngine> inner = defaultEngine())
        : inner_(std::move(inner)) {}
    std::shared_ptr<platform::TextLayout> layout(const platform::TextLayoutRequest& request) override {
        characters += request.text.length();
        return inner_->layout(request);
    }
    uint64_t generation() const override { return inner_->generation(); }
    size_t characters = 0;

private:
    std::shared_ptr<platform::TextLayoutEngine> inner_;
};

// A text of the given length in bytes (all ASCII), repeating a name.
inline std::string longText(size_t length) {
    std::string text;
    while (text.size() < length) text += "Vanderbilt-Oyelaran ";
    text.resize(length);
    return text;
}

// A translation table with a language switch; keys without a text fall back
// to the default text, then to the key. "{0}" is replaced by the first parameter
// (wherever it stands).
class FakeLocaleResolver : public ui::localization::ILocaleResolver {
public:
    platform::Signal<>& languageChanged() override { return languageChanged_; }

    std::optional<std::string> getLocalizedText(std::optional<std::string_view> locale,
                                                const ui::localization::LocaleParams& params,
                                                std::optional<std::string_view> defaultValue) override {
        if (!locale) return defaultValue ? std::optional<std::string>(std::string(*defaultValue)) : std::nullopt;
        std::string text;
        auto it = texts.find(std::string(*locale));
        if (it != texts.end())
            text = it->second;
        else if (defaultValue)
            text = std::string(*defaultValue);
        else
            text = std::string(*locale);
        for (size_t i = 0; i < params.size(); ++i) {
            const std::string slot = "{" + std::to_string(i) + "}";
            const std::string value = localizeObject(params[i]);
            for (auto pos = text.find(slot); pos != std::string::npos; pos = text.find(slot, pos + value.size()))
                text.replace(pos, slot.size(), value);
        }
        return text;
    }

    std::string localizeObject(const ui::localization::LocaleParam& obj) override {
        if (obj.isNone()) return "";
        if (const auto* readable = obj.object()) {
            if (const auto* l = dynamic_cast<const ui::localization::ILocalizable*>(readable)) {
                ui::localization::LocaleParams params;
                if (const auto* lp = dynamic_cast<const ui::localization::ILocalizableWithParams*>(readable))
                    params = lp->getLocaleParams();
                auto def = l->getStringValue();
                auto key = l->getLocale();
                return getLocalizedText(key ? std::optional<std::string_view>(*key) : std::nullopt, params,
                                        def ? std::optional<std::string_view>(*def) : std::nullopt)
                    .value_or("");
            }
            return readable->getStringValue().value_or("");
        }
        if (obj.value().isText()) {
            std::string key = obj.value().toString();
            return *getLocalizedText(key, {}, key);
        }
        return obj.value().toString();
    }

    void switchLanguage(std::map<std::string, std::string> newTexts) {
        texts = std::move(newTexts);
        languageChanged_.emit();
    }

    std::map<std::string, std::string> texts;

private:
    platform::Signal<> languageChanged_;
};

// The application's English texts (app/locale/default.json), the texts the
// customer sees, with their parameters as the test resolver numbers them:
// "{1}" to "{9}" become "{0}" to "{8}", and each "%n" the parameter the
// application's resolver takes there (the first, else the one after the
// last "%n", or the last numbered one again).
inline std::string countedFromZero(const std::string& text) {
    std::string out;
    int next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
            next = text[i + 1] - '1';
            out += "{" + std::to_string(next) + "}";
            i += 2;
        } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "{" + std::to_string(next++) + "}";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
inline std::map<std::string, std::string> applicationTexts() {
    std::map<std::string, std::string> texts;
    std::ifstream file(std::filesystem::path(BRISOLA_SOURCE_DIR) / "app" / "locale" / "default.json");
    auto table = nlohmann::json::parse(file, nullptr, false);
    if (!table.is_object()) return texts;
    for (const auto& pair : table["values"]) {
        if (!pair.is_array() || pair.size() < 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
        texts.emplace(pair[0].get<std::string>(), countedFromZero(pair[1].get<std::string>()));
    }
    return texts;
}

// Text views measured in the bundled font, which is also the default font
// (so plain texts are cut with "...").
class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        registerTestFont();
        auto& d = *ui::style::TextStyle::DEFAULT_STYLE;
        saved_ = {d.font, d.size, d.color, d.leading};
        d.font = kTestFont;
        d.size = 20;
        resolver = std::make_shared<FakeLocaleResolver>();
        ui::view::TextView::setLocaleResolver(resolver);
    }
    void TearDown() override {
        auto& d = *ui::style::TextStyle::DEFAULT_STYLE;
        d.font = saved_.font;
        d.size = saved_.size;
        d.color = saved_.color;
        d.leading = saved_.leading;
        ui::view::TextView::setLocaleResolver(nullptr);
        UITest::TearDown();
    }

    static ui::style::TextStylePtr textStyle(int size = 20, int leading = 0) {
        auto s = std::make_shared<ui::style::TextStyle>();
        s->size = size;
        s->leading = leading;
        return s;
    }

    std::shared_ptr<FakeLocaleResolver> resolver;

private:
    struct Saved {
        std::string font;
        int size, color, leading;
    } saved_;
};

}  // namespace ui_test
