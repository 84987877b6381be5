#pragma once

#include "common/util/date/DateColumn.h"
#include "mobile/model/domain/DomainObjectBase.h"
#include "mobile/model/domain/DomainObjectWithImage.h"
#include "mobile/model/domain/DomainPrintableObject.h"
#include "platform/orm/Table.h"

// The columns that record bases give every derived table, declared once here
// so that each table lists them in the same order: id, remoteId, then the
// picture columns of the image bases.
namespace mobile::model::domain::columns {

template <class R>
platform::orm::Table<R>& base(platform::orm::Table<R>& t) {
    return t.key("id", &DomainObject::id)
        .property("remoteId", &DomainObjectBase::getRemoteId, &DomainObjectBase::setRemoteId);
}

// id, remoteId, imageRemoteId, imageExtension (DomainObjectWithImage).
template <class R>
platform::orm::Table<R>& withImage(platform::orm::Table<R>& t) {
    return base(t)
        .column("imageRemoteId", &DomainObjectWithImage::imageRemoteId)
        .column("imageExtension", &DomainObjectWithImage::imageExtension);
}

// id, remoteId, imageRemoteId, imageExtension, imageUpdatedRemotelyAt
// (DomainObjectWithImageInfo).
template <class R>
platform::orm::Table<R>& withImageInfo(platform::orm::Table<R>& t) {
    return base(t)
        .column("imageRemoteId", &DomainObjectWithImageInfo::imageRemoteId)
        .column("imageExtension", &DomainObjectWithImageInfo::imageExtension)
        .column("imageUpdatedRemotelyAt", &DomainObjectWithImageInfo::imageUpdatedRemotelyAt);
}

// id, remoteId and the six dimensions of DomainPrintableObject.
template <class R>
platform::orm::Table<R>& printable(platform::orm::Table<R>& t) {
    using P = DomainPrintableObject;
    return base(t)
        .property("width", &P::width, &P::setWidth)
        .property("height", &P::height, &P::setHeight)
        .property("bleedX", &P::bleedX, &P::setBleedX)
        .property("bleedY", &P::bleedY, &P::setBleedY)
        .property("trimX", &P::trimX, &P::setTrimX)
        .property("trimY", &P::trimY, &P::setTrimY);
}

}  // namespace mobile::model::domain::columns

