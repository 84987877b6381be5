// A customer who reads French: the program started as plain scripts/run
// starts it, Français chosen on the side menu's language list, and then the
// side menu, the photo choice of the prints road (an album open, a photo
// ticked) and the login walked. None of them shows a text of the
// application's English (app/locale/default.json) that the demo retailer's
// French says otherwise.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

using Dictionary = std::map<std::string, std::string>;

Dictionary byKey(const nlohmann::json& pairs) {
    Dictionary texts;
    for (const auto& pair : pairs) texts[pair[0].get<std::string>()] = pair[1].get<std::string>();
    return texts;
}

nlohmann::json jsonOf(const std::string& file) {
    std::ifstream in(std::string(BRISOLA_SOURCE_DIR) + "/" + file);
    return nlohmann::json::parse(in);
}

// A locale text as it shows: its markup taken out.
std::string withoutMarkup(const std::string& text) {
    static const std::regex tag("<[^>]*>");
    return std::regex_replace(text, tag, "");
}

// A locale text as a pattern of what it shows once its parameters ({1},
// %n) are filled; none for a text that is nearly all parameters, which any
// number or name would match.
std::optional<std::regex> patternOf(const std::string& text) {
    static const std::regex parameter(R"(\{\d+\}|%n)");
    static const std::regex letters("[A-Za-z]{3,}");
    if (!std::regex_search(text, parameter)) return std::nullopt;
    std::string pattern;
    std::string literal;
    auto flush = [&] {
        static const std::regex metacharacter(R"([.^$|()\[\]{}*+?\\])");
        pattern += std::regex_replace(literal, metacharacter, R"(\$&)");
        literal.clear();
    };
    for (std::sregex_token_iterator part(text.begin(), text.end(), parameter, {-1, 0}), end; part != end; ++part) {
        const std::string chunk = *part;
        if (std::regex_match(chunk, parameter)) {
            flush();
            pattern += ".+";
        } else {
            literal += chunk;
        }
    }
    flush();
    const std::string literals = std::regex_replace(text, parameter, "");
    if (!std::regex_search(literals, letters)) return std::nullopt;
    return std::regex(pattern);
}

// The application's English and the demo's French, as they show.
class Languages {
public:
    Languages() {
        const auto english = byKey(jsonOf("app/locale/default.json")["values"]);
        const auto french =
            byKey(jsonOf("demo/data/stock.json")["methods"]["getTranslation"]["data"]["2"]["data"]["values"]);
        for (const auto& [key, text] : french) add(frenchTexts_, frenchPatterns_, text);
        for (const auto& [key, text] : english) {
            const auto translated = french.find(key);
            // A text the same in both languages is French too.
            if (translated != french.end() && translated->second == text) continue;
            englishKeys_[withoutMarkup(text)] = key;
            if (auto p = patternOf(withoutMarkup(text))) englishPatterns_.push_back({key, *p});
        }
    }
    // The key whose English `shown` is, and no French text is; "" when none.
    std::string englishKeyOf(const std::string& shown) const {
        if (frenchTexts_.count(shown)) return "";
        for (const auto& p : frenchPatterns_)
            if (std::regex_match(shown, p)) return "";
        if (auto found = englishKeys_.find(shown); found != englishKeys_.end()) return found->second;
        for (const auto& [key, p] : englishPatterns_)
            if (std::regex_match(shown, p)) return key;
        return "";
    }

private:
    static void add(std::set<std::string>& texts, std::vector<std::regex>& patterns, const std::string& text) {
        texts.insert(withoutMarkup(text));
        if (auto p = patternOf(withoutMarkup(text))) patterns.push_back(*p);
    }
    std::set<std::string> frenchTexts_;
    std::vector<std::regex> frenchPatterns_;
    std::map<std::string, std::string> englishKeys_;
    std::vector<std::pair<std::string, std::regex>> englishPatterns_;
};

class FrenchWalk : public ProgramWalk {
protected:
    // Every text the window shows (on every layer, an input's label too)
    // that is the application's English of a text the French words otherwise.
    static std::vector<std::string> englishShown(const Screen& s) {
        static const Languages languages;
        std::vector<std::string> english;
        for (const auto& v : s.views)
            for (const std::string* text : {&v.text, &v.label}) {
                if (text->empty()) continue;
                if (const auto key = languages.englishKeyOf(*text); !key.empty())
                    english.push_back(key + " \"" + *text + "\" (" + v.describe() + ")");
            }
        return english;
    }
    void expectFrench(const Screen& s, const std::string& where) {
        const auto english = englishShown(s);
        std::string said;
        for (const auto& e : english) said += "\n  " + e;
        EXPECT_TRUE(english.empty()) << where << " shows English texts:" << said << "\nall texts:\n" << allTexts(s);
    }
    // The side menu's Language, Français on the language list; ends on the
    // home once its texts are French.
    void chooseFrench() {
        waitForScreen("HomeScreenController");
        menu("Language");
        waitFor([](const Screen& s) { return s.settled() && s.find("Français"); }, "saw the language list");
        click("Français");
        waitFor([](const Screen& s) {
            return s.name == "HomeScreenController" && s.settled() && !s.alert && s.find("Tirages photo");
        }, "saw the home in French");
    }
    // Ticks the first photo wholly in sight on the album shown.
    void tickFirstPhoto() {
        std::optional<ShownView> mark;
        waitFor(
            [&](const Screen& s) {
                std::optional<ShownView> grid;
                mark.reset();
                for (const auto& v : s.front())
                    if (v.className == "NativeDisplay" && v.name == "nativeImageSelection") grid = v;
                for (const auto& v : s.front())
                    if (grid && !mark && v.className == "NativeDisplay" && v.name.rfind("mark ", 0) == 0 &&
                        v.height >= v.width - 1 && v.y + v.height <= grid->y + grid->height)
                        mark = v;
                return s.settled() && mark.has_value();
            },
            "saw the album's photos");
        click(*mark);
        const std::string photo = mark->name.substr(5);
        waitFor([&](const Screen& now) { return now.settled() && now.find("marked " + photo); },
                "saw the photo " + photo + " ticked");
    }
};

TEST_F(FrenchWalk, TheSideMenuThePhotoChoiceAndTheLoginShowNoEnglishTextOnceFrançaisIsChosen) {
    launch(Launch::phone());
    chooseFrench();

    openMenu();
    const auto menuShown = waitFor(
        [](const Screen& s) { return s.settled() && s.find("Langue") && s.find("Se connecter"); },
        "saw the side menu's options in French");
    expectFrench(menuShown, "the side menu");
    shot("french-side-menu");
    chooseFromMenu("Accueil");

    openHomeTile("Tirages photo");
    waitForScreen("ProductSelectionController");
    expectFrench(screen(), "the prints' product choice");
    clickRow(0);
    waitForScreen("PaperTypeSelectionController");
    expectFrench(screen(), "the paper choice");
    click("Gloss");
    const auto sources = waitForScreen("ImageSelectionScreenController");
    expectFrench(sources, "the photo choice's sources");
    scrollTo("Garden");
    click("Garden");
    tickFirstPhoto();
    waitForView("1 photos");
    waitForPictures("the album's photos");
    const auto choice = screen();
    EXPECT_TRUE(choice.find("Continuer")) << choice.texts();
    expectFrench(choice, "the photo choice");
    shot("french-photo-choice");

    menu("Se connecter");
    waitForScreen("LoginController");
    expectFrench(waitForPictures("the login"), "the login");
    shot("french-login");
}

}  // namespace
}  // namespace walks
