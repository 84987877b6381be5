#pragma once

#include <filesystem>
#include <string>

typedef struct _GTlsCertificate GTlsCertificate;

namespace platform {

// True when `certificate` (with the chain the peer sent) is issued, directly
// or through intermediates, by an authority of the PEM file `authorityFile`,
// is valid now and names `host`. False for anything else, an unreadable file
// included (said once as a warning per call).
bool chainsToAuthority(GTlsCertificate* certificate, const std::string& host,
                       const std::filesystem::path& authorityFile);

}  // namespace platform
