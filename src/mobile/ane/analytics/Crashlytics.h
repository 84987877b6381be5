#pragma once

namespace mobile::ane::analytics {

// Starts crash reporting through the hub context.
class Crashlytics {
public:
    static void init();
};

}  // namespace mobile::ane::analytics
