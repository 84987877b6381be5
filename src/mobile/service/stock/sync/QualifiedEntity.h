#pragma once

#include <optional>
#include <string>

namespace mobile::service::stock::sync {

// One stock entity as the synchroniser queues it: the record class, the
// request event type that fetches it (none: fetched when next needed) and
// its main-category code or language id.
struct QualifiedEntity {
    std::string entity;
    std::optional<std::string> requestEventType;
    std::optional<std::string> value;

    QualifiedEntity copy() const { return *this; }
    bool equals(const QualifiedEntity* other) const {
        return other && other->entity == entity && other->value == value && other->requestEventType == requestEventType;
    }
};

}  // namespace mobile::service::stock::sync
