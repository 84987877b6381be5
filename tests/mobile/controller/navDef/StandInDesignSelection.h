/*
 * Stands in for the design choice at one level of the template tree. The level comes from a
 * category given through initWithCategory or, when there is none by the time the controller is
 * enabled, from an asynchronous load of the injected template list. Both ways fill the same
 * optional list, which answers() turns into buttons. An unset list means the level is not known
 * yet, an empty one that it is known to hold nothing. After a load the buttons are refreshed
 * before designsAvailable is emitted, so listeners find them in place.
 */
#pragma once
// The design choice as the flows' tests answer it: a button per category or
// template of the level (a template continues with a parse result of one
// holder) and "No design". The real screen's behaviour is the catalogue's
// tests' and the ordering walk's.
#include <memory>
#include <optional>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "support/mobile/module/ui/StandInScreens.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Injector.h"

namespace flow_test {

namespace nav = mobile::controller::navDef;
namespace transient = mobile::model::transient;
using mobile::module::ui::StandInAnswer;
using mobile::module::ui::StandInScreenController;

// Limits the design buttons alone: the two closing answers are added after the check, so a level
// of nine usable entries gives 6 + 2 = 8 answers.
inline constexpr std::size_t MOST_BUTTONS = 6;

// The design templates: a category's children, the top level from the design source.
class StandInDesignSelection : public StandInScreenController, public nav::IDesignSelectionScreen {
public:
    BRISOLA_NAV_CLASS(StandInDesignSelection, StandInScreenController)
    using StandInScreenController::StandInScreenController;

    // A null category leaves the list unset, so enabling the controller then loads the top level
    // instead.
    void initWithCategory(const transient::DesignTemplateCategoryPtr& category) override {
        category_ = category;
        if (category_) designs_ = category_->getChildren();
    }
    std::optional<Designs> designs() const override { return designs_; }
    platform::Signal<>& designsAvailable() override { return designsAvailable_; }
    platform::Signal<transient::DesignTemplatePtr, std::string>& designLoadFailed() override { return loadFailed_; }

protected:
    void enableController() override {
        if (designs_ || loading_) return;
        source_ = injector().tryGet<nav::DesignTemplateList>();
        if (!source_) return;
        // The callback holds a bare this, so it first asks the tracker whether the screen still
        // exists; a load that ends after the screen has gone touches nothing.
        std::weak_ptr<void> alive = tracker_.tracker();
        loaded_ = mobile::ui::makeLoadCallback([this, alive](const mobile::ui::DataList& data, const mobile::ui::ErrorLocale&) {
            if (alive.expired()) return;
            loading_ = false;
            auto list = data ? data.as<transient::DesignTemplateCategory::Child>() : nullptr;
            // Missing data or data of another type becomes an empty list, not an unset one, so
            // enabling the screen again does not start a second load.
            designs_ = list ? Designs(*list) : Designs{};
            refreshAnswers();
            designsAvailable_.emit();
        });
        loading_ = source_->load(loaded_);
    }
    std::vector<StandInAnswer> answers() override {
        std::vector<StandInAnswer> list;
        if (designs_)
            for (const auto& child : *designs_) {
                if (list.size() >= MOST_BUTTONS) break;
                // A null category or template gets no button and does not count towards the limit.
                if (auto* category = std::get_if<transient::DesignTemplateCategoryPtr>(&child); category && *category) {
                    list.push_back(StandInAnswer::giving((*category)->name, *category));
                } else if (auto* design = std::get_if<transient::DesignTemplatePtr>(&child); design && *design) {
                    auto parsed = std::make_shared<transient::SVGParserResult>();
                    parsed->designTemplate = *design;
                    parsed->numImageHolders = 1;
                    list.push_back(StandInAnswer::giving((*design)->getStringValue().value_or("design"), parsed));
                }
            }
        list.push_back(StandInAnswer::continueWith("No design"));
        list.push_back(StandInAnswer::goBack());
        return list;
    }

private:
    transient::DesignTemplateCategoryPtr category_;
    std::optional<Designs> designs_;
    std::shared_ptr<nav::DesignTemplateList> source_;
    mobile::ui::LoadCallback loaded_;
    bool loading_ = false;
    platform::Signal<> designsAvailable_;
    platform::Signal<transient::DesignTemplatePtr, std::string> loadFailed_;
    platform::Lifetime tracker_;
};


inline void mapStandInDesignSelection(platform::Injector& injector) {
    mobile::module::ui::mapStandIn<StandInDesignSelection>(injector, "DesignSelectionController");
}

}  // namespace flow_test
