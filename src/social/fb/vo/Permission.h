#pragma once

#include <string>

namespace social::fb::vo {

// One permission of the application as Facebook reports it for the user.
struct Permission {
    static constexpr const char* STATUS_GRANTED = "granted";
    static constexpr const char* STATUS_DECLINED = "declined";
    std::string name;
    std::string status;
};

}  // namespace social::fb::vo
