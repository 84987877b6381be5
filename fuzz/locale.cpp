// Locale files as the localisation manager reads them.
#include "mobile/controller/localisation/LocalizationManagerImpl.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    (void)mobile::controller::localisation::LocalizationManagerImpl::parse(fuzz::text(data, size));
    return 0;
}
