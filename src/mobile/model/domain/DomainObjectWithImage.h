#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/util/date/Date.h"
#include "mobile/model/domain/DomainObjectBase.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"

namespace mobile::model::domain {

// A backend record with one stock picture (columns imageRemoteId and
// imageExtension). No sub-folder and no default picture unless a subclass
// names them.
class DomainObjectWithImage : public DomainObjectBase, public virtual IDomainObjectWithImageInfo {
public:
    explicit DomainObjectWithImage(int32_t remoteId) : DomainObjectBase(remoteId) {}

    int32_t imageRemoteId = 0;
    std::optional<std::string> imageExtension;

    int32_t getImageRemoteId() const override { return imageRemoteId; }
    std::optional<std::string> getImageExtension() const override { return imageExtension; }
    std::optional<std::string> getSubdirectory() const override { return std::nullopt; }
    std::optional<std::string> getDefaultImage() const override { return std::nullopt; }
};

// The same with the time the backend last changed the picture
// (imageUpdatedRemotelyAt). Also made on its own, outside any table, as the
// carrier of one stock picture to fetch by id.
class DomainObjectWithImageInfo : public DomainObjectBase, public virtual IDomainObjectWithImageInfo {
public:
    DomainObjectWithImageInfo(int32_t remoteId, int32_t imageRemoteId, std::optional<std::string> imageExtension,
                              std::optional<common::util::date::Date> imageUpdatedRemotelyAt)
        : DomainObjectBase(remoteId), imageRemoteId(imageRemoteId), imageExtension(std::move(imageExtension)),
          imageUpdatedRemotelyAt(imageUpdatedRemotelyAt) {}

    int32_t imageRemoteId;
    std::optional<std::string> imageExtension;
    std::optional<common::util::date::Date> imageUpdatedRemotelyAt;

    int32_t getImageRemoteId() const override { return imageRemoteId; }
    std::optional<std::string> getImageExtension() const override { return imageExtension; }
    std::optional<std::string> getSubdirectory() const override { return std::nullopt; }
    std::optional<std::string> getDefaultImage() const override { return std::nullopt; }
    const platform::orm::TableInfo& tableInfo() const override;  // a carrier has no table: throws
};

}  // namespace mobile::model::domain
