#include "mobile/util/MaincatUtil.h"

#include <algorithm>

#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PrintableObjects.h"

namespace mobile::util {

using namespace model::domain;

const MaincatUtil::ResolutionInfo& MaincatUtil::CANVAS_OUTPUT_DIP() {
    static const ResolutionInfo info(180, 60, 45);
    return info;
}

const MaincatUtil::ResolutionInfo& MaincatUtil::DEFAULT_OUTPUT_DIP() {
    static const ResolutionInfo info(180, 100, 75);
    return info;
}

bool MaincatUtil::isPrints(std::string_view code) { return code == Maincat::DIGITAL_PRINTS; }

bool MaincatUtil::isPaperTypeSupported(std::string_view code) { return code != Maincat::PERSONALISED_STYLE; }

bool MaincatUtil::isPageBased(std::string_view code) {
    return code == Maincat::PHOTO_BOOK || code == Maincat::CALENDARS || code == Maincat::CARDS;
}

bool MaincatUtil::isViewBased(std::string_view code) {
    return code == Maincat::CANVAS || code == Maincat::GIFTS || code == Maincat::POSTERS;
}

bool MaincatUtil::isAdditionalObjSupported(std::string_view code) {
    return code == Maincat::PHOTO_BOOK || code == Maincat::PERSONALISED_STYLE;
}

bool MaincatUtil::isLayoutSupported(std::string_view code) { return isPageBased(code) || isViewBased(code); }

bool MaincatUtil::isLayoutRequiredForImageSelection(std::string_view code) { return code == Maincat::PHOTO_BOOK; }

bool MaincatUtil::isPrintableObjRequired(std::string_view code) { return isPageBased(code); }

std::optional<std::string> MaincatUtil::getObjIdName(std::string_view code) {
    if (code == Maincat::PHOTO_BOOK) return "obj_book_id";
    if (code == Maincat::CARDS) return "obj_card_id";
    if (code == Maincat::CALENDARS) return "obj_cal_id";
    return std::nullopt;
}

std::optional<std::string> MaincatUtil::getAdditionalObjIdName(std::string_view code) {
    if (code == Maincat::PHOTO_BOOK) return "obj_cover_id";
    if (code == Maincat::PERSONALISED_STYLE) return "obj_style_id";
    return std::nullopt;
}

const std::type_info* MaincatUtil::getPrintableObjType(std::string_view code) {
    if (code == Maincat::PHOTO_BOOK) return &typeid(Book);
    if (code == Maincat::CARDS) return &typeid(Card);
    if (code == Maincat::CALENDARS) return &typeid(Calendar);
    return nullptr;
}

const std::type_info* MaincatUtil::getAdditionalObjType(std::string_view code) {
    if (code == Maincat::PHOTO_BOOK) return &typeid(Cover);
    if (code == Maincat::PERSONALISED_STYLE) return &typeid(FairyStyle);
    return nullptr;
}

bool MaincatUtil::isSupported(std::string_view code) {
    return std::find(Maincat::SUPPORTED_MAINCATS.begin(), Maincat::SUPPORTED_MAINCATS.end(), code) !=
           Maincat::SUPPORTED_MAINCATS.end();
}

const MaincatUtil::ResolutionInfo& MaincatUtil::getOutputDPI(std::string_view code) {
    return code == Maincat::CANVAS ? CANVAS_OUTPUT_DIP() : DEFAULT_OUTPUT_DIP();
}

}  // namespace mobile::util
