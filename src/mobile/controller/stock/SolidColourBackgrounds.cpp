#include "mobile/controller/stock/SolidColourBackgrounds.h"

#include "mobile/util/ColorsUtil.h"

namespace mobile::controller::stock {

Backgrounds solidColourBackgrounds() {
    auto list = std::make_shared<std::vector<std::shared_ptr<model::transient::Background>>>();
    list->reserve(util::ColorsUtil::COLORS.size());
    for (uint32_t color : util::ColorsUtil::COLORS)
        list->push_back(std::make_shared<model::transient::Background>(util::ColorsUtil::colorToString(color)));
    return list;
}

}  // namespace mobile::controller::stock
