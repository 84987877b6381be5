/*
 * Checks the device at start-up and renews the check when the general settings change.
 * ValidateDeviceCommand ends in one of two events: DEVICE_VALIDATED for a valid device or one the
 * check does not cover, or LOCK_INVALID_DEVICE, after which an unlock runs the command again from
 * the top.
 */
#include "mobile/controller/device/DeviceCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/device/DeviceValidator.h"
#include "mobile/controller/device/HardwareEvent.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/StockEvent.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::device {

using model::events::StockEvent;

void ValidateDeviceCommand::execute() {
    common::util::logging::Log::d("execute()", TAG);
    auto validator = injector().get<DeviceValidator>();
    if (validator->isSupported()) {
        validator->refresh(*injector().get<model::Stock>());
        if (!validator->isValid()) {
            // Mapped before the lock is requested, so that an unlock sent from within that
            // dispatch is heard.
            commandMap().mapEvent<ValidateDeviceCommand, HardwareEvent>(HardwareEvent::INVALID_DEVICE_UNLOCKED, true);
            dispatch<HardwareEvent>(HardwareEvent::LOCK_INVALID_DEVICE);
            return;
        }
        // This command can run again after an unlock; the test keeps it from adding the mapping
        // twice.
        if (!commandMap().hasEventCommand<RefreshDeviceValidationCommand, StockEvent>(
                StockEvent::STOCK_GENERAL_SETTINGS_UPDATED))
            commandMap().mapEvent<RefreshDeviceValidationCommand, StockEvent>(
                StockEvent::STOCK_GENERAL_SETTINGS_UPDATED);
    }
    dispatch<startup::events::StartupEvent>(startup::events::StartupEvent::DEVICE_VALIDATED);
}

void RefreshDeviceValidationCommand::execute() {
    injector().get<DeviceValidator>()->refresh(*injector().get<model::Stock>());
}

}  // namespace mobile::controller::device
