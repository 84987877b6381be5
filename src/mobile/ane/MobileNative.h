#pragma once

namespace mobile::ane {

// The access scope of the native-extension layer. Members that take a
// MobileNativeScope (the hub's createContext, static call and configuration,
// the singletons' createInstance) are for the classes of this layer only:
// they include this header and pass `mobile_native`; no other part of the
// application does.
inline constexpr const char* MOBILE_NATIVE_URI = "http://www.corvane.com.au/mobile/native";

struct MobileNativeScope {
    explicit constexpr MobileNativeScope() = default;
};
inline constexpr MobileNativeScope mobile_native{};

}  // namespace mobile::ane
