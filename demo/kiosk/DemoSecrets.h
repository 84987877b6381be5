#pragma once

namespace demo::kiosk {

// The demo kiosk's secrets, which an installation of the application that
// talks to it is given as its settings (scripts/run writes them into its
// configuration): the key-exchange prime and the transfer-settings key.
// They protect nothing real; a store's kiosk has its own.
inline constexpr const char* kDemoModulus =
    "10379067896794409766381420275515953774772891889562286269566168977025481135950946665135209620602377250212543669719"
    "352501758289868833579936282680424865602817";
inline constexpr const char* kDemoTransferSettingsKey = "5eb1c0a7d3e94f21b6c8a0d7e1f2a3b4";

}  // namespace demo::kiosk
