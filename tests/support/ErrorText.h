#pragma once

#include <exception>
#include <string>

namespace test_support {

// The message of the exception `fn` throws, or "" when it throws none.
template <class F>
std::string errorOf(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace test_support
