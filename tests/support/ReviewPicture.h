#pragma once

// The one writer of review pictures: what a test shows under build/review/
// as the customer's screen. It refuses (fails the test and writes nothing)
//  - a blank picture: one colour all over, which passes every look and shows
//    nothing;
//  - a picture whose drawn texts hold a text key instead of words (a key of
//    app/locale/default.json, or a one-word camelCase name such as
//    "savedTitle") or a parameter left unfilled ("{2}", "%n"): the text
//    views that show on the stage, and every text field drawn on it outside
//    them too (what a designer draws into its displays: a cover's inside,
//    an SVG template's texts); or, for a picture the test did not draw
//    itself (a walk's window, a page drawn by another library), the texts
//    it names as shown;
//  - a stand-in screen of the flows' tests (its content is named
//    STAND_IN_SCREEN), which no customer ever sees.
//
//   test_support::writeReviewPicture(*stage->snapshot(), folder / "cart-phone.png");

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "ui/UIEngine.h"
#include "ui/view/RootContainer.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace test_support {

// The name of a stand-in screen's content (see StandInScreens.h).
inline constexpr const char* STAND_IN_SCREEN = "standInScreen";

namespace review_detail {

// The text keys of the application's English texts that differ from their
// text ("or" reads "or": a key that is its own text shows words).
inline const std::set<std::string>& shippedKeys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> found;
        std::ifstream file(std::filesystem::path(BRISOLA_SOURCE_DIR) / "app" / "locale" / "default.json");
        const auto table = nlohmann::json::parse(file, nullptr, false);
        if (table.is_object() && table.contains("values"))
            for (const auto& pair : table["values"])
                if (pair.is_array() && pair.size() > 1 && pair[0].is_string() && pair[1] != pair[0])
                    found.insert(pair[0].get<std::string>());
        return found;
    }();
    return keys;
}

// A name as code writes it: one word of letters and digits that starts in
// lower case and has a capital further on ("savedTitle", "cartScreen").
inline bool looksLikeKey(const std::string& text) {
    if (text.size() < 2 || !std::islower(static_cast<unsigned char>(text[0]))) return false;
    bool capital = false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
        if (std::isupper(static_cast<unsigned char>(c))) capital = true;
    }
    return capital;
}

// "{1}" or "%n" still in the text.
inline bool holdsUnfilledParameter(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] == 'n') return true;
        if (text[i] != '{') continue;
        size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i + 1 && j < text.size() && text[j] == '}') return true;
    }
    return false;
}

// Whether `shown` and every display above it up to the stage is visible and
// some of it lies on the stage.
inline bool drawnOnStage(const platform::DisplayObject& shown) {
    const platform::Stage* stage = shown.stage();
    if (!stage) return false;
    for (const platform::DisplayObject* d = &shown; d && d != stage; d = d->parent())
        if (!d->visible() || d->alpha() <= 0) return false;
    const auto box = shown.getBounds(stage).intersection(
        platform::Rectangle(0, 0, stage->stageWidth(), stage->stageHeight()));
    return !box.isEmpty();
}

struct DrawnTexts {
    std::vector<std::string> texts;
    bool standIn = false;

    void visit(const ::ui::view::ViewPtr& view) {
        if (!view || !view->visible() || view->disposed()) return;
        auto shown = view->renderedView();
        if (!shown || !drawnOnStage(*shown)) return;
        if (view->name == STAND_IN_SCREEN) standIn = true;
        if (auto text = std::dynamic_pointer_cast<::ui::view::TextView>(view))
            if (!text->displayAsPassword()) texts.push_back(text->readText());
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) visit(container->getViewAt(static_cast<int>(i)));
    }
};

// The texts of the text fields drawn on the stage under `shown` (not
// masked as a password): the view tree's text views draw through them, and
// so does what a designer lays into its own displays.
inline void drawnFields(const platform::DisplayObject& shown, std::vector<std::string>& texts) {
    if (!shown.visible() || shown.alpha() <= 0) return;
    if (auto* field = dynamic_cast<const platform::TextField*>(&shown)) {
        if (!field->displayAsPassword() && drawnOnStage(*field)) texts.push_back(field->text());
        return;
    }
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&shown))
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto child = container->getChildAt(i)) drawnFields(*child, texts);
}

inline bool isBlank(const platform::BitmapData& picture) {
    if (picture.width() <= 0 || picture.height() <= 0) return true;
    const uint32_t first = picture.getPixel32(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.getPixel32(x, y) != first) return false;
    return true;
}

inline bool write(const platform::BitmapData& picture, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const bool written = platform::ImageCodec::writePNG(picture, file.string());
    EXPECT_TRUE(written) << file;
    return written;
}

}  // namespace review_detail

// What is wrong with `texts`, shown on a customer's screen: one line per
// text that is a key or holds an unfilled parameter (each said once);
// empty when none is.
inline std::vector<std::string> reviewTextFaults(const std::vector<std::string>& texts) {
    using namespace review_detail;
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const auto& text : texts) {
        if (!seen.insert(text).second) continue;
        if (shippedKeys().count(text) || looksLikeKey(text)) faults.push_back("the text key \"" + text + "\" shows");
        else if (holdsUnfilledParameter(text)) faults.push_back("\"" + text + "\" holds an unfilled parameter");
    }
    return faults;
}

// What is wrong with the texts drawn now for a customer's screen: the texts
// of the view tree and of every text field on the stage (reviewTextFaults),
// and the stand-in screen; empty when nothing is.
inline std::vector<std::string> reviewTextFaults() {
    using namespace review_detail;
    auto& engine = ::ui::UIEngine::sharedEngine();
    DrawnTexts drawn;
    if (auto* root = engine.root())
        for (unsigned i = 0; i < root->numChildren(); ++i) drawn.visit(root->getViewAt(static_cast<int>(i)));
    if (const auto& appRoot = engine.appRoot())
        if (const auto* stage = appRoot->stage()) drawnFields(*stage, drawn.texts);
    std::vector<std::string> faults;
    if (drawn.standIn) faults.push_back("a stand-in screen shows, not the application's");
    for (auto& fault : reviewTextFaults(drawn.texts)) faults.push_back(std::move(fault));
    return faults;
}

namespace review_detail {

inline bool writeChecked(const platform::BitmapData& picture, const std::filesystem::path& file,
                         const std::vector<std::string>& faults) {
    if (isBlank(picture)) {
        ADD_FAILURE() << "the review picture " << file << " would be blank";
        return false;
    }
    for (const auto& fault : faults) ADD_FAILURE() << file << ": " << fault;
    if (!faults.empty()) return false;
    return write(picture, file);
}

}  // namespace review_detail

// Writes `picture` of the stage as it shows now to `file` (its folders
// made), or fails the test and writes nothing when it is blank or its texts
// are not the customer's. True when written.
inline bool writeReviewPicture(const platform::BitmapData& picture, const std::filesystem::path& file) {
    if (review_detail::isBlank(picture)) return review_detail::writeChecked(picture, file, {});
    return review_detail::writeChecked(picture, file, reviewTextFaults());
}

// The same for a picture drawn elsewhere (another process's window, a page
// another library drew), whose shown texts the test names: `shownTexts`.
inline bool writeReviewPicture(const platform::BitmapData& picture, const std::filesystem::path& file,
                               const std::vector<std::string>& shownTexts) {
    return review_detail::writeChecked(picture, file, reviewTextFaults(shownTexts));
}

}  // namespace test_support
