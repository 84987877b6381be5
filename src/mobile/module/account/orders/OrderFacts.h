#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace mobile::module::account {

// What the order history shows of one past order as "getOrders" gives it.
struct OrderFacts {
    // One job of the order: its number, what it holds and its price.
    struct Job {
        std::string id;
        std::string description;
        std::optional<double> total;
    };
    // The barcode value: the order number's text before its first "/" when
    // it has one, else the order id.
    static std::string barcodeValue(const platform::Value& order);
    // A database timestamp field ("2026-12-28 14:05:09" or "2026-12-28") as
    // the device shows a date; none when missing or unreadable.
    static std::optional<std::string> date(const platform::Value& order, const char* field);
    // The total as a number (a decimal number or its text); none when
    // missing or not a number.
    static std::optional<double> total(const platform::Value& order);
    // The order's jobs as listed under "jobs" (each with "job_id",
    // "description" and "job_total"), in their order; without that list, the
    // one job the order's own fields name ("job_id", no description of its
    // own and no price of its own). Entries that are not objects are skipped.
    static std::vector<Job> jobs(const platform::Value& order);
    // A field as text ("" when missing).
    static std::string text(const platform::Value& order, const char* field);
};

}  // namespace mobile::module::account
