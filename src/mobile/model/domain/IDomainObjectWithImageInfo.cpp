/*
 * Tests an extension byte by byte against fixed ASCII ranges, so the locale has no influence:
 * "jpeg" passes, "tar.gz" fails at its dot.
 */
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"

namespace mobile::model::domain {

bool IDomainObjectWithImageInfo::isSafeImageExtension(const std::optional<std::string>& extension) {
    if (!extension || extension->empty()) return true;
    if (extension->size() > 8) return false;
    for (unsigned char c : *extension)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace mobile::model::domain
