/*
 * Keeps one delivery rate as a plain record: the constructor fills the public fields, and the only
 * calculation turns the turnaround from hours into days.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// One rate row of a delivery ("D"), e-mail ("E") or pick-up ("P") method for
// one main category and quantity threshold.
class Logistic : public DomainObject {
public:
    static constexpr const char* TYPE_DELIVERY = "D";
    static constexpr const char* TYPE_EMAIL = "E";
    static constexpr const char* TYPE_PICKUP = "P";

    // An absent brisolaIdDescription is stored as "", so the member itself needs no check for
    // nullopt. The last two parameters are qty and then maximumTurnaroundHours, the reverse of the
    // member order; both are int32_t, so a swap still compiles.
    explicit Logistic(double cost = 0, std::string description = "",
                      std::optional<std::string> brisolaIdDescription = std::string(),
                      bool isInternationalDelivery = false, int32_t logisticMethodRemoteId = 0,
                      std::string logisticType = "", std::string maincat = "", int32_t maincatRemoteId = 0,
                      int32_t qty = 0, int32_t maximumTurnaroundHours = 0)
        : cost(cost), description(std::move(description)),
          brisolaIdDescription(brisolaIdDescription.value_or("")),
          isInternationalDelivery(isInternationalDelivery), logisticMethodRemoteId(logisticMethodRemoteId),
          logisticType(std::move(logisticType)), maincat(std::move(maincat)), maincatRemoteId(maincatRemoteId),
          maximumTurnaroundHours(maximumTurnaroundHours), qty(qty) {}

    double cost;
    std::string description;
    std::string brisolaIdDescription;
    bool isInternationalDelivery;
    int32_t logisticMethodRemoteId;
    // Expected to be one of the TYPE_ constants, but nothing here checks it; the default matches
    // none of them.
    std::string logisticType;
    std::string maincat;
    int32_t maincatRemoteId;
    // Kept in hours. The conversion to days is an integer division by 24, so 47 hours give 1 day
    // and 23 hours give 0.
    int32_t maximumTurnaroundHours;
    int32_t qty;

    // Whole days, rounded down.
    int32_t getMaximumTurnaroundDays() const { return maximumTurnaroundHours / 24; }

    BRISOLA_RECORD_TABLE(Logistic)
};

}  // namespace mobile::model::domain
