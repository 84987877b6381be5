#pragma once

#include <string>

namespace mobile::ane::com::nimbra {

// The cookie store of the platform's web views, through the context
// "com.nimbra.ClearCookiesANE" (made at first use, without a facade).
class ClearCookies {
public:
    static constexpr const char* CONTEXT_TYPE = "com.nimbra.ClearCookiesANE";

    // False on any failure, and where no context can be made (desktop).
    static bool isSupported();
    static void clearAll();
    static void clearByDomain(const std::string& domain);
    static void setAcceptCookies(bool accept);

    // Tests only: forgets the context.
    static void resetForTesting();
};

}  // namespace mobile::ane::com::nimbra
