#pragma once

#include <cstdint>
#include <string>

#include "mobile/model/domain/DomainObject.h"
#include "mobile/model/domain/DomainObjectWithImage.h"
#include "ui/localization/ILocalizable.h"

namespace mobile::model::domain {

// A category level inside one main category; an orphan group collects the
// products that no level claims.
class GroupLevel : public DomainObjectWithImage, public ::ui::localization::ILocalizable {
public:
    explicit GroupLevel(int32_t remoteId = -1) : DomainObjectWithImage(remoteId) {}

    int32_t parentRemoteId = 0;
    bool orphanGroup = false;
    std::string description;
    std::string brisolaIdDescription;
    int32_t sequence = 0;
    std::string maincatCode;

    std::optional<std::string> getLocale() const override { return brisolaIdDescription; }
    std::optional<std::string> getStringValue() const override { return description; }

    BRISOLA_RECORD_TABLE(GroupLevel)
};

// Places one product in one level; the links of a main category are ordered
// by groupLevelRemoteId, then sequence.
class GroupLevelProductLk : public DomainObject {
public:
    int32_t productRemoteId = 0;
    int32_t groupLevelRemoteId = 0;
    std::string maincatCode;
    int32_t sequence = 0;

    BRISOLA_RECORD_TABLE(GroupLevelProductLk)
};

// Links one add-on object (Cover, FairyStyle) to one product.
class AdditionalObjProdLk : public DomainObject {
public:
    explicit AdditionalObjProdLk(int32_t objRemoteId = -1, int32_t productRemoteId = -1, std::string maincatCode = "")
        : objRemoteId(objRemoteId), productRemoteId(productRemoteId), maincatCode(std::move(maincatCode)) {}

    int32_t objRemoteId;
    int32_t productRemoteId;
    std::string maincatCode;

    BRISOLA_RECORD_TABLE(AdditionalObjProdLk)
};

}  // namespace mobile::model::domain
