#pragma once

namespace folian::interfaces {

// The state texts of the page-flip book, of a sheet's turn and of a live
// page's loading.
struct Constants {
    static constexpr const char* FOLIAN_STATUS_PREINIT = "status_preinit";
    static constexpr const char* FOLIAN_STATUS_READY = "status_ready";
    static constexpr const char* FOLIAN_FLIP_STATUS_BUSY = "flip_status_busy";
    static constexpr const char* FOLIAN_FLIP_STATUS_READY = "flip_status_ready";
    static constexpr const char* PAGE_DRAGGING = "dragging";
    static constexpr const char* PAGE_DRAGGING_USER = "dragging_user";
    static constexpr const char* PAGE_READY = "ready";
    static constexpr const char* PAGE_RESTORING = "restoring";
    static constexpr const char* PAGE_TURNING = "turning";
    static constexpr const char* PAGE_UNLOADED = "unloaded";
    static constexpr const char* PAGE_LOADING = "loading";
    static constexpr const char* PAGE_LOADED = "loaded";
};

}  // namespace folian::interfaces
