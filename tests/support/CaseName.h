#pragma once

#include <cctype>
#include <sstream>
#include <string>

namespace test_support {

// A readable, stable name for one row of a parameterised test, made from
// the values that tell the row apart:
//   INSTANTIATE_TEST_SUITE_P(..., testing::Values(...),
//       [](const auto& info) { return caseName(info.param.images, "per", info.param.perPage); });
// Numbers print as the stream prints them; a minus sign reads "m", a decimal
// point "p", any other run of characters that a test name cannot hold "_".
template <class... Parts>
std::string caseName(const Parts&... parts) {
    std::ostringstream text;
    ((text << parts << '_'), ...);
    std::string name;
    for (char c : text.str()) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (c == '-')
            name += 'm';
        else if (c == '.')
            name += 'p';
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

}  // namespace test_support
