/*
 * Builds the forms lazily: form() fills an empty slot from the current settings, and update()
 * empties the slots.
 */
#include "mobile/model/DataCaptureProvider.h"

namespace mobile::model {

void DataCaptureProvider::update(std::shared_ptr<const domain::GeneralSettings> settings) {
    settings_ = std::move(settings);
    registration_.reset();
    customer_.reset();
    address_.reset();
    guest_.reset();
}

// The returned reference points into the slot, so it must not be kept across an update().
const DataCaptureProvider::Form& DataCaptureProvider::form(std::optional<Form>& slot, Form::Kind kind) {
    if (slot) return *slot;
    std::string text;
    if (settings_) {
        switch (kind) {
            case Form::Kind::Registration:
            // Both kinds read the same text; the kind passed to build() tells them apart.
            case Form::Kind::CustomerDetails: text = settings_->registrationDataCapture; break;
            case Form::Kind::DeliveryAddress: text = settings_->deliveryDataCapture; break;
            case Form::Kind::Guest: text = settings_->guestDataCapture; break;
        }
    }
    slot.emplace(Form::build(kind, text));
    return *slot;
}

}  // namespace mobile::model
