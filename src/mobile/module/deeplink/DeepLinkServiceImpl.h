#pragma once

#include <string>

#include "mobile/controller/navDef/FlowServices.h"
#include "platform/core/Signal.h"

namespace mobile::module::deeplink {

// The session with the platform's deep-link extension. The application
// interprets no link: what the extension reports is written to the log
// (DEBUG, tag "DeepLinkService", its type "::" its data, control characters
// escaped) and reaches nothing else, no flow and no screen.
//
// initialise() runs once, from the first flow after start-up: it
// initialises the outside extensions' core, listens to the session-opened
// and session-failed notifications and opens the session. Where the
// extension is missing (a desktop) it leaves no trace and deep links stay
// off. initSession() (re)opens the session, with debugging on; an
// invocation of the application asks for one whether or not initialise()
// ran, and without the extension it does nothing beyond its DEBUG line.
class DeepLinkServiceImpl : public controller::navDef::DeepLinkService {
public:
    static constexpr const char* TAG = "DeepLinkService";

    void initialise() override;
    void initSession();

private:
    void notified(const std::string& type, const std::string& data);

    platform::ScopedConnection opened_;
    platform::ScopedConnection failed_;
};

}  // namespace mobile::module::deeplink
