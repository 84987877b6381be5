#pragma once

namespace common::util::net {

// Status codes and levels of the remoting connection's status reports.
struct NetStatusInfo {
    static constexpr const char* CODE_CONNECTION_CALL_FAILED = "NetConnection.Call.Failed";
    static constexpr const char* CODE_CONNECTION_SUCCESS = "NetConnection.Connect.Success";
    static constexpr const char* CODE_CONNECTION_REJECTED = "NetConnection.Connect.Rejected";
    static constexpr const char* LEVEL_STATUS = "status";
    static constexpr const char* LEVEL_ERROR = "error";
};

}  // namespace common::util::net
