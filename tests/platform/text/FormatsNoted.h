#pragma once

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/text/TextLayout.h"

namespace text_test {

// The text formats (font, size, weight, slant) the default engine is asked
// to lay out, each noted with whether `after` was set by then: the formats
// first laid out after it are the ones whose fonts the engine matched then.
// The texts laid out after it are kept too.
class FormatsNoted : public platform::TextLayoutEngine {
public:
    using Format = std::tuple<std::string, double, bool, bool>;
    explicit FormatsNoted(std::shared_ptr<platform::TextLayoutEngine> engine) : engine_(std::move(engine)) {}
    std::shared_ptr<platform::TextLayout> layout(const platform::TextLayoutRequest& request) override {
        auto note = [this](const platform::CharFormat& f) {
            const Format format{f.font, f.size, f.bold, f.italic};
            if (!after) before.insert(format);
            else if (!before.count(format)) firstAfter.insert(format);
        };
        note(request.emptyFormat);
        for (const auto& run : request.text.runs()) {
            note(run.format);
            if (after) laidOutAfter.emplace_back(run.text, Format{run.format.font, run.format.size, run.format.bold, run.format.italic});
        }
        return engine_->layout(request);
    }
    uint64_t generation() const override { return engine_->generation(); }
    static std::string named(const Format& f) {
        const auto& [font, size, bold, italic] = f;
        return font + " " + std::to_string(size) + (bold ? " bold" : "") + (italic ? " italic" : "");
    }

    bool after = false;
    std::set<Format> before, firstAfter;
    std::vector<std::pair<std::string, Format>> laidOutAfter;

    // Forgets what was noted, for a test of its own.
    void restart() {
        after = false;
        before.clear();
        firstAfter.clear();
        laidOutAfter.clear();
    }

    // The default engine, wrapped for the whole test program: text fields
    // keep the engine they were made with, and the views measure their texts
    // in fields they share, made once. A test file that notes formats calls
    // this as it is loaded, before any text field is made.
    static FormatsNoted& wrappingTheDefault() {
        static const auto noted = [] {
            auto made = std::make_shared<FormatsNoted>(platform::TextLayoutEngine::defaultEngine());
            platform::TextLayoutEngine::setDefaultEngine(made);
            return made;
        }();
        return *noted;
    }

private:
    std::shared_ptr<platform::TextLayoutEngine> engine_;
};

}  // namespace text_test
