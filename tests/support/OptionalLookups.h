#pragma once

// The services the program asks the injector for with tryGet and does
// without where nothing is mapped, each with why it is optional in the
// program itself. Every other lookup that finds nothing in the program's
// composition is a binding somebody forgot: the composition tests and the
// walks fail on it (Injector::MissRecorder, BRISOLA_MISSED_LOOKUPS).

#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_support {

// Type names as the injector writes them (demangled, with ` named "N"`).
inline const std::map<std::string, std::string>& optionalLookups() {
    static const std::map<std::string, std::string> reasons{
        {"mobile::ane::ImageAssistant",
         "the native image assistant: only a phone, or a desktop whose native side has a photo library, has one; "
         "without it pictures are read and scaled by the program itself"},
    };
    return reasons;
}

// The misses not on the list, each as a line of the failure.
inline std::vector<std::string> unexpectedMisses(const std::set<std::string>& misses) {
    std::vector<std::string> out;
    for (const auto& miss : misses)
        if (!optionalLookups().count(miss)) out.push_back(miss);
    return out;
}

}  // namespace test_support
