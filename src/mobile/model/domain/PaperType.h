/*
 * Declares a paper type and the link records that tie it to products. PaperType acts as a group:
 * it names its child table, the child column that points back and the value that column must hold,
 * so generic code can handle the links without knowing their class. The links live in one private
 * list, reached either typed, through getLinks and setLinks, or as base records, through
 * getChildren and setChildren.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainObjectGroup.h"
#include "mobile/model/domain/DomainObjectWithImage.h"

namespace mobile::model::domain {

// One product a paper type applies to, with that product's number on it.
class PaperTypeProdLk : public DomainObject {
public:
    // Every argument has a default, so a link can be created empty and filled afterwards; explicit
    // keeps a bare integer from turning into a link.
    explicit PaperTypeProdLk(int32_t paperTypeRemoteId = -1, int32_t productRemoteId = -1,
                             std::string aliasNo = "")
        : paperTypeRemoteId(paperTypeRemoteId), productRemoteId(productRemoteId), aliasNo(std::move(aliasNo)) {}

    int32_t paperTypeRemoteId;
    int32_t productRemoteId;
    std::string aliasNo;

    BRISOLA_RECORD_TABLE(PaperTypeProdLk)
};

using PaperTypeProdLkPtr = std::shared_ptr<PaperTypeProdLk>;

// A paper-type add-on, charged per printed unit ("PAGE") or once per job
// ("JOB") at one flat price; its product links are its children.
class PaperType : public DomainObjectWithImageInfo, public DomainObjectGroup {
public:
    explicit PaperType(int32_t remoteId = 0, int32_t imageRemoteId = 0,
                       std::optional<std::string> imageExtension = std::nullopt,
                       std::optional<common::util::date::Date> imageUpdatedRemotelyAt = std::nullopt)
        : DomainObjectWithImageInfo(remoteId, imageRemoteId, std::move(imageExtension), imageUpdatedRemotelyAt) {}

    int32_t sequenceNo = 0;
    int32_t externalPaperTypeAlias = 0;
    std::string chargeBy;
    std::string description1;
    std::string description2;
    std::string brisolaIdDescription1;
    std::string brisolaIdDescription2;
    double price = 0;
    double costPrice = 0;
    double taxRate = 0;
    int32_t outstoreUserGroupId = -1;
    int32_t paperTypeProductRemoteId = -1;
    std::string barcode;

    bool hasProductId(int32_t productId) const;
    // The first link's alias for that product, or "".
    std::string getAliasNo(int32_t productId) const;
    std::optional<std::string> getDefaultImage() const override { return std::string("paperType.png"); }

    // Refers to the live list, so don't hold an iterator over it across setLinks or setChildren.
    const std::vector<PaperTypeProdLkPtr>& getLinks() const { return links_; }
    // Stores the links as given; their paperTypeRemoteId is not adjusted to this record.
    void setLinks(std::vector<PaperTypeProdLkPtr> links) { links_ = std::move(links); }

    std::vector<std::shared_ptr<DomainObject>> getChildren() const override;
    void setChildren(const std::vector<std::shared_ptr<DomainObject>>& children) override;
    const platform::orm::TableInfo& getChildType() const override { return PaperTypeProdLk::table(); }
    // Must stay equal to the column name declared in PaperTypeProdLk::table().
    std::string getLinkProperty() const override { return "paperTypeRemoteId"; }
    // The remote id, not the local key: a paper type with remote id 12 owns the links whose
    // paperTypeRemoteId is 12.
    int32_t getLinkValue() const override { return getRemoteId(); }
    // True even while the list is empty; it speaks for the type, not the current content.
    bool hasChildren() const override { return true; }

    BRISOLA_RECORD_TABLE(PaperType)

private:
    std::vector<PaperTypeProdLkPtr> links_;
};

using PaperTypePtr = std::shared_ptr<PaperType>;

}  // namespace mobile::model::domain
