#pragma once

#include <memory>
#include <string>

namespace mobile::model::domain {
class PaymentConfig;
}

namespace mobile::controller::stock {

// What the stock commands need of modules not composed yet, each looked up
// in the injector when mapped (nothing happens otherwise).

// The album sources the customer can pick from (the photo-source module's
// SourceManager); only the online albums' switch is needed.
class SourceManager {
public:
    virtual ~SourceManager() = default;
    virtual void updateSourceActivation(const std::string& sourceId, bool active) = 0;
};

// The customer's delivery and pick-up choices of checkout (LogisticChoices).
class LogisticChoices {
public:
    virtual ~LogisticChoices() = default;
    virtual void clearChoices() = 0;
};

// The online payment methods of checkout (PaymentMethod), each named by its
// code; a null configuration takes the method's configuration away.
class PaymentMethodConfigs {
public:
    virtual ~PaymentMethodConfigs() = default;
    virtual void updateConfig(const std::string& methodCode, std::shared_ptr<model::domain::PaymentConfig> config) = 0;
};

}  // namespace mobile::controller::stock
