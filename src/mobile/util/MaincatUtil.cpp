/*
 * Answers what a main category code allows, by comparing it with the Maincat constants. It keeps
 * no state apart from two constant resolution records. The object id names, the object types and
 * the yes-or-no questions are separate lists of the same codes, so a new category has to be
 * entered in each one that applies. Codes match exactly, including case.
 */
#include "mobile/util/MaincatUtil.h"

#include <algorithm>

#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/FairyStyle.h"

namespace mobile::util {

using namespace model::domain;

// Built at the first call and kept until the program ends, so callers may hold the reference.
const MaincatUtil::ResolutionInfo& MaincatUtil::CANVAS_OUTPUT_DIP() {
    static const ResolutionInfo info(180, 60, 45);
    return info;
}

const MaincatUtil::ResolutionInfo& MaincatUtil::DEFAULT_OUTPUT_DIP() {
    static const ResolutionInfo info(180, 100, 75);
    return info;
}

bool MaincatUtil::isPrints(std::string_view code) { return code == Maincat::CODE_DIGITAL_PRINTS; }

// A rule by exclusion: an unknown code also gives true, unlike in the tests that list their codes.
bool MaincatUtil::isPaperTypeSupported(std::string_view code) { return code != Maincat::CODE_FAIRY; }

bool MaincatUtil::isPageBased(std::string_view code) {
    return code == Maincat::CODE_PHOTOBOOK || code == Maincat::CODE_CALENDARS || code == Maincat::CODE_CARDS;
}

bool MaincatUtil::isViewBased(std::string_view code) {
    return code == Maincat::CODE_CANVAS || code == Maincat::CODE_GIFTS || code == Maincat::CODE_POSTERS;
}

bool MaincatUtil::isAdditionalObjSupported(std::string_view code) {
    return code == Maincat::CODE_PHOTOBOOK || code == Maincat::CODE_FAIRY;
}

// Digital prints and the fairy category are in neither group, so they have no layouts.
bool MaincatUtil::isLayoutSupported(std::string_view code) { return isPageBased(code) || isViewBased(code); }

bool MaincatUtil::isLayoutRequiredForImageSelection(std::string_view code) { return code == Maincat::CODE_PHOTOBOOK; }

bool MaincatUtil::isPrintableObjRequired(std::string_view code) { return isPageBased(code); }

// Covers the same three codes as isPageBased and getPrintableObjType; a page-based code left out
// here would require an object but have no id name.
std::optional<std::string> MaincatUtil::getObjIdName(std::string_view code) {
    if (code == Maincat::CODE_PHOTOBOOK) return "obj_book_id";
    if (code == Maincat::CODE_CARDS) return "obj_card_id";
    if (code == Maincat::CODE_CALENDARS) return "obj_cal_id";
    return std::nullopt;
}

// Has to cover the same codes as isAdditionalObjSupported and getAdditionalObjType.
std::optional<std::string> MaincatUtil::getAdditionalObjIdName(std::string_view code) {
    if (code == Maincat::CODE_PHOTOBOOK) return "obj_cover_id";
    if (code == Maincat::CODE_FAIRY) return "obj_style_id";
    return std::nullopt;
}

// Points to type information that lasts for the whole program, so nobody frees it. Compare the
// objects behind the pointers, not the addresses, and test for null first.
const std::type_info* MaincatUtil::getPrintableObjType(std::string_view code) {
    if (code == Maincat::CODE_PHOTOBOOK) return &typeid(Book);
    if (code == Maincat::CODE_CARDS) return &typeid(Card);
    if (code == Maincat::CODE_CALENDARS) return &typeid(Calendar);
    return nullptr;
}

const std::type_info* MaincatUtil::getAdditionalObjType(std::string_view code) {
    if (code == Maincat::CODE_PHOTOBOOK) return &typeid(Cover);
    if (code == Maincat::CODE_FAIRY) return &typeid(FairyStyle);
    return nullptr;
}

bool MaincatUtil::isSupported(std::string_view code) {
    return std::find(Maincat::SUPPORTED_MAINCATS.begin(), Maincat::SUPPORTED_MAINCATS.end(), code) !=
           Maincat::SUPPORTED_MAINCATS.end();
}

// Canvas gets the record (180, 60, 45); every other code, even an unknown one, gets (180, 100,
// 75).
const MaincatUtil::ResolutionInfo& MaincatUtil::getOutputDPI(std::string_view code) {
    return code == Maincat::CODE_CANVAS ? CANVAS_OUTPUT_DIP() : DEFAULT_OUTPUT_DIP();
}

}  // namespace mobile::util
