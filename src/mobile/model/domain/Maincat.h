/*
 * Describes a product category and answers for its picture, its names and its turnaround. One
 * switch, wideImageMode_, decides which picture fields the image getters read, so it has to be set
 * before the picture is requested; changing it later changes the answers of the same object. For
 * translation, the key comes from brisolaIdDescription and the plain text from description.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/util/date/Date.h"
#include "mobile/model/domain/DomainObject.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "ui/localization/ILocalizable.h"

namespace mobile::model::domain {

// A main product category, identified by its code, which selects the product
// family. In wide-image mode (tablet layouts) the picture operations answer
// the wide picture and the "-wide" default.
class Maincat : public DomainObject, public IDomainObjectWithImageInfo, public ::ui::localization::ILocalizable {
public:
    static constexpr const char* CODE_CANVAS = "C";
    static constexpr const char* CODE_DIGITAL_PRINTS = "D";
    static constexpr const char* CODE_GIFTS = "G";
    static constexpr const char* CODE_POSTERS = "Y";
    static constexpr const char* CODE_CALENDARS = "S";
    static constexpr const char* CODE_PHOTOBOOK = "F";
    static constexpr const char* CODE_FAIRY = "L";
    static constexpr const char* CODE_CARDS = "Q";
    static constexpr const char* CODE_EXTRA_PAGE = "EP";
    static constexpr const char* SINGULAR_TRANSLATION = "_Singular";
    // Lists the single-letter codes; CODE_EXTRA_PAGE is not among them, so a search for "EP" finds
    // nothing. The size is fixed by hand: a ninth code does not compile until the 8 is raised, and
    // removing a code without lowering it leaves an empty entry at the end.
    static constexpr std::array<std::string_view, 8> SUPPORTED_MAINCATS = {"C", "D", "G", "Y", "F", "L", "Q", "S"};

    std::string code;
    std::string description;
    std::string brisolaIdDescription;
    int32_t outputDpi = 0;
    // NaN until a price is set, which keeps an unknown price distinct from a price of 0. Test it
    // with std::isnan, because NaN compares unequal even to itself.
    double deliveryPrice = NAN;
    int32_t maximumTurnaroundDays = 0;
    int32_t sequenceNumber = 0;
    int32_t imageRemoteId = 0;
    std::string imageUrl;
    std::optional<std::string> imageExtension;
    std::optional<common::util::date::Date> imageUpdatedRemotelyAt;
    int32_t tabletImageRemoteId = 0;
    std::optional<std::string> tabletImageExtension;
    std::string directToInstantPrinter;
    bool printJobSeparatorFirst = false;

    // The backend's figure as it comes: logistics reads it as hours.
    int32_t maximumTurnaroundHours() const { return maximumTurnaroundDays; }

    void setWideImageMode(bool wide) { wideImageMode_ = wide; }
    // There is no fallback between the two pictures: in wide mode a tabletImageRemoteId of 0 is
    // returned as it is, even when imageRemoteId is set.
    int32_t getImageRemoteId() const override { return wideImageMode_ ? tabletImageRemoteId : imageRemoteId; }
    std::optional<std::string> getImageExtension() const override {
        return wideImageMode_ ? tabletImageExtension : imageExtension;
    }
    std::optional<std::string> getSubdirectory() const override { return std::string("maincats"); }
    // With code "C" this gives "C-wide.jpg" in wide mode and "C.jpg" otherwise. It is built from
    // the code alone, whether or not a remote image exists.
    std::optional<std::string> getDefaultImage() const override {
        return code + (wideImageMode_ ? "-wide.jpg" : ".jpg");
    }

    // By the family table; "" for any other code.
    std::string getClassName() const;
    std::string getProjectMaincatName() const;

    std::string toString() const { return description; }
    std::optional<std::string> getStringValue() const override { return description; }
    std::optional<std::string> getLocale() const override { return brisolaIdDescription; }

    BRISOLA_RECORD_TABLE(Maincat)

private:
    bool wideImageMode_ = false;
};

}  // namespace mobile::model::domain
