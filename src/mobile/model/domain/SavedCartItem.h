/*
 * Declares the stored form of a cart item and of the options chosen for it. The item keeps its
 * options in a separate in-memory list, and each option carries its own cart id as text.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// One option chosen for a saved cart item (the only kind is "PAPER_TYPE").
class SavedCartOptionLkItem : public DomainObject {
public:
    std::string cartUniqueId;
    int32_t optionRemoteId = 0;
    int32_t productRemoteId = 0;
    std::string type;

    BRISOLA_RECORD_TABLE(SavedCartOptionLkItem)
};

using SavedCartOptionLkItemPtr = std::shared_ptr<SavedCartOptionLkItem>;

// The stored form of one cart item: its project XML and quantity (0 = saved
// for later). Dates are milliseconds since the epoch.
class SavedCartItem : public DomainObject {
public:
    // Arguments are positional and not in field order: quantity comes second, ahead of the project
    // id. Two integers and then five strings follow each other, so swapped values still compile.
    explicit SavedCartItem(int32_t customerId = 0, int32_t quantity = 0, std::string projectId = "",
                           std::string projectXml = "", std::string maincatCode = "",
                           std::string frontendVersionCreated = "", std::string frontendVersionUpdated = "",
                           double creationDate = NAN, double lastUpdated = NAN)
        : customerId(customerId), projectId(std::move(projectId)), quantity(quantity),
          frontendVersionCreated(std::move(frontendVersionCreated)),
          frontendVersionUpdated(std::move(frontendVersionUpdated)), maincatCode(std::move(maincatCode)),
          projectXml(std::move(projectXml)), creationDate(creationDate), lastUpdated(lastUpdated) {}

    int32_t customerId;
    std::string projectId;
    int32_t quantity;
    std::string frontendVersionCreated;
    std::string frontendVersionUpdated;
    std::string maincatCode;
    std::string projectXml;
    // A double holds whole milliseconds exactly up to 2^53, far beyond present dates, where a
    // 32-bit integer would overflow; NAN means no date was given.
    double creationDate;
    double lastUpdated;

    const std::vector<SavedCartOptionLkItemPtr>& getOptionList() const { return options_; }
    // Replaces the list and leaves each option's cartUniqueId untouched, so the caller must fill
    // it.
    void setOptionList(std::vector<SavedCartOptionLkItemPtr> options) { options_ = std::move(options); }

    // Leaves out the project XML, keeping the text short: customer 42 with project "abc" gives "42
    // abc".
    std::string toString() const { return std::to_string(customerId) + " " + projectId; }

    BRISOLA_RECORD_TABLE(SavedCartItem)

private:
    std::vector<SavedCartOptionLkItemPtr> options_;
};

}  // namespace mobile::model::domain
