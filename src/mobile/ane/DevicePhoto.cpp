#include "mobile/ane/DevicePhoto.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CheckedNumber.h"

namespace mobile::ane {

using platform::Value;

namespace {
int toInt(const Value& v) {
    return platform::integerOr<int>(v.toNumber(), 0, "DevicePhoto", "a photo field");
}
}  // namespace

bool DevicePhoto::assignFrom(const Value& o) {
    if (!o.isObject()) return false;
    bool any = false;
    for (auto& key : o.keys()) {
        Value v = o.get(key);
        if (key == "association") {
            if (v.isNullish())
                association.reset();
            else
                association = AnyObject::text(v.toString());
        } else if (key == "width") {
            width = toInt(v);
        } else if (key == "height") {
            height = toInt(v);
        } else if (key == "nativeUrl") {
            nativeUrl = v.isNullish() ? "" : v.toString();
        } else if (key == "orientation") {
            orientation = toInt(v);
        } else if (key == "index") {
            index = toInt(v);
        } else if (key == "thumbUrl") {
            thumbUrl = v.isNullish() ? "" : v.toString();
        } else if (key == "creationDate") {
            double d = v.toNumber();
            creationDate = std::isfinite(d) ? d : 0;
        } else {
            continue;
        }
        any = true;
    }
    return any;
}

std::shared_ptr<DevicePhoto> DevicePhoto::fromNative(const Value& o) {
    if (!o.isObject()) return nullptr;
    auto p = std::make_shared<DevicePhoto>();
    p->assignFrom(o);
    return p;
}

Value DevicePhoto::toNative() const {
    return Value::object({{"width", width},
                          {"height", height},
                          {"nativeUrl", nativeUrl},
                          {"orientation", orientation},
                          {"index", index},
                          {"thumbUrl", thumbUrl},
                          {"creationDate", creationDate}});
}

void DevicePhoto::addAlbum(MobileNativeScope, const std::string& albumId) {
    if (!albums_) albums_.emplace();
    if (std::find(albums_->begin(), albums_->end(), albumId) == albums_->end())
        albums_->push_back(albumId);
}

bool DevicePhoto::hasAlbum(MobileNativeScope, const std::string& albumId) const {
    return albums_ && std::find(albums_->begin(), albums_->end(), albumId) != albums_->end();
}

DeviceAlbum DeviceAlbum::fromNative(const Value& o) {
    DeviceAlbum a;
    auto id = o.get("id");
    if (!id.isNullish()) a.id = id.toString();
    auto name = o.get("name");
    if (!name.isNullish()) a.name = name.toString();
    a.imageCount = toInt(o.get("imageCount"));
    return a;
}

Value ResizeRequest::toNative() const {
    return Value::object({{"sourcePath", sourcePath_},
                          {"destinationPath", destinationPath_},
                          {"width", width},
                          {"height", height},
                          {"scaleMode", scaleMode},
                          {"compressionQuality", compressionQuality}});
}

}  // namespace mobile::ane
