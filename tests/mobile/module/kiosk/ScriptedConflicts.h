#pragma once

#include <string>
#include <vector>

#include "mobile/controller/navDef/ItemConflictController.h"
#include "mobile/model/domain/SavedCartItem.h"

namespace kiosk_test {

// The conflict dialogue as the store change drives it: what it was given
// ("title|message", then "show" with the items' saved-cart ids and the
// message parameters, then "dispose"), how often it was readied ahead of
// a dialogue, and the test's answer.
struct ScriptedConflicts : mobile::controller::navDef::ItemConflictController {
    void init(std::string title, std::string message, std::vector<Option> options) override {
        lines.push_back(title + "|" + message);
        offered = std::move(options);
    }
    void show(const Items& items, const ::ui::localization::LocaleParams& params) override {
        std::string line = "show";
        for (const auto& item : items) line += " " + item->savedCartItem->projectId;
        for (const auto& p : params) line += " [" + p.value().toString() + "]";
        lines.push_back(line);
    }
    platform::Signal<Option>& optionSelected() override { return selected; }
    void dispose() override {
        lines.push_back("dispose");
        selected.disconnectAll();
    }
    void prepare() override { ++prepared; }
    void choose(const Option& option) { optionSelected().emit(option); }

    platform::Signal<Option> selected;
    std::vector<std::string> lines;
    std::vector<Option> offered;
    int prepared = 0;
};

}  // namespace kiosk_test
