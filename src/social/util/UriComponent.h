#pragma once

#include <string>
#include <string_view>

namespace social::util {

// Percent-encoding of a URI component: every byte other than ASCII letters,
// digits and - _ . ! ~ * ' ( ) becomes "%" and two upper-case hex digits.
std::string encodeURIComponent(std::string_view text);

}  // namespace social::util
