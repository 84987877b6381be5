#pragma once

#include <stdexcept>
#include <string>

namespace common::util::crypt {

// An installation setting (a key, a modulus) that an operation needs is not
// configured. The settings have no built-in values: an installation that
// leaves one out cannot use the operations that depend on it.
class MissingSettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace common::util::crypt
