#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/CartItem.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "platform/core/Signal.h"
#include "ui/localization/LocaleParam.h"

namespace mobile::controller::navDef {

// The dialogue of cart items that cannot be ordered as they are, as its
// callers see it (the cart screen's check-out gate, the in-store mode's
// store change): it lists the items under a message and tells the option
// chosen, once per dialogue shown; it decides nothing itself. The cart
// module binds it, a new one per injection.
//   conflicts->init("storeChangeTitle", "storeChangeProductsUnavailable", {CONTINUE, chooseOther});
//   conflicts->optionSelected().connect(onAnswer);
//   conflicts->show(items, {store->business, store->business});
// init() once per instance; show() any number of times after it; dispose()
// drops every listener of optionSelected. prepare() readies what a dialogue
// to come lays out (its rows' fonts) while a caller still waits for its
// items, on any instance; it shows nothing.
class ItemConflictController {
public:
    using Items = std::vector<model::transient::CartItemPtr>;
    using Option = mobile::ui::dialogues::PromptOptionPtr;

    virtual ~ItemConflictController() = default;
    virtual void init(std::string titleLocale, std::string messageLocale, std::vector<Option> options) = 0;
    virtual void show(const Items& items, const ::ui::localization::LocaleParams& messageParams = {}) = 0;
    virtual platform::Signal<Option>& optionSelected() = 0;
    virtual void dispose() = 0;
    virtual void prepare() {}
};

}  // namespace mobile::controller::navDef
