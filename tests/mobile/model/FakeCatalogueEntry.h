/*
 * Implements the wide price-break interface with neutral constants, so that tree generation can
 * run without real products or prices. Only the id and the sequence number vary between entries.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mobile/model/transient/IProductPriceBreaksLks.h"

namespace mobile_model_test {

// A priced catalogue entry known only by its product id and sequence number,
// for tests and benchmarks of the tree generation.
class FakeCatalogueEntry : public mobile::model::transient::IProductPriceBreakLksWithContent {
public:
    // The parameter hides the member of the same name, and the initializer sets the member from
    // it. Explicit, so a bare integer does not turn into an entry by accident.
    explicit FakeCatalogueEntry(int32_t id, int32_t sequence = 0) : sequence(sequence), id_(id) {}
    int32_t getRemoteId() const override { return id_; }
    // Matches the category code "D" that the tree tests build for.
    std::string getMaincatCode() const override { return "D"; }
    ::model::IPromotionPtr getPromotion() const override { return nullptr; }
    // Drops its argument, so getPromotion() stays null whatever is set.
    void setPromotion(::model::IPromotionPtr) override {}
    double getSalePricePerItem(int32_t) const override { return 0; }
    double getPricePerItem(int32_t) const override { return 0; }
    // Gives the same number as getRemoteId(), so links that name a product id find the entry under
    // either.
    int32_t getProductRemoteId() const override { return id_; }
    double getTaxRate() const override { return 0; }
    std::string getBrisolaIdTitle() const override { return ""; }
    std::string getBrisolaIdDescription() const override { return ""; }
    std::string getTitle() const override { return ""; }
    std::string getDescription() const override { return ""; }
    int32_t getOutstoreUserGroupId() const override { return 0; }
    std::string getProdNum() const override { return ""; }
    std::string getSubcatDescription() const override { return ""; }
    double getRetailPrice() const override { return 0; }
    std::string getBarcode() const override { return ""; }
    std::string getDirectToInstantPrinter() const override { return ""; }
    int32_t getObjId() const override { return 0; }
    double getDeliveryPrice() const override { return 0; }
    const mobile::model::domain::IDomainObjectWithImageInfo* getContentLoading() const override { return nullptr; }
    // An optional that holds an empty string, not std::nullopt, so has_value() is true here and
    // for the locale.
    std::optional<std::string> getStringValue() const override { return ""; }
    std::optional<std::string> getLocale() const override { return ""; }

    int32_t sequence;

private:
    int32_t id_;
};

}  // namespace mobile_model_test
