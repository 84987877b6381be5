#pragma once

#include <optional>
#include <string>

namespace platform {

// The desktop session's Secret Service (over libsecret), where a desktop
// keeps passwords and keys: secrets of this program under its own schema
// ("au.corvane.brisola.Secret"), each named by a text. Calls wait for the
// service's answer (the first may ask the user to unlock the keyring), so
// they belong at start-up. Only the executable links this area.
class SecretService {
public:
    // Whether the session offers a bus to find a Secret Service on: without
    // one (a bare session, CI) nothing here is tried.
    static bool offered();
    // The secret named `name`; none when there is none or no service answers.
    static std::optional<std::string> lookup(const std::string& name);
    // Keeps `secret` under `name` in the default collection, shown to the
    // user as `label`; false when no service keeps it.
    static bool store(const std::string& name, const std::string& label, const std::string& secret);
};

}  // namespace platform
