/*
 * Makes one Background per palette colour and gives the stock the finished list when it has none.
 */
#include "mobile/controller/stock/SolidColourBackgrounds.h"

#include "common/util/logging/Log.h"
#include "mobile/model/Stock.h"
#include "mobile/util/ColorsUtil.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

Backgrounds solidColourBackgrounds() {
    auto list = std::make_shared<std::vector<std::shared_ptr<model::transient::Background>>>();
    list->reserve(util::ColorsUtil::COLORS.size());
    for (uint32_t color : util::ColorsUtil::COLORS)
        list->push_back(std::make_shared<model::transient::Background>(util::ColorsUtil::colorToString(color)));
    return list;
}

void GetBackgroundsCommand::execute() {
    common::util::logging::Log::d("execute()", "GetBackgroundsCommand");
    auto stock = injector().get<model::Stock>();
    // Only the absence of a list leads to a new one, so a later run leaves the objects that others
    // may already hold in place.
    if (stock->backgrounds()) return;
    stock->setBackgrounds(solidColourBackgrounds());
}

}  // namespace mobile::controller::stock
