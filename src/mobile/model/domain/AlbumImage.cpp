/*
 * Turns a photo's stored size text into a list of variants and picks the variant or address that
 * suits a request. Methods that choose a variant call ensureSizes first, which parses the text
 * once and adds required variants through ensureVariant. From then on the built list is the truth
 * and the text is generated from it. The media source steers nearly every choice: device photos
 * have no remote addresses, online photos are looked up by name, and social photos are matched by
 * pixel size.
 */
#include "mobile/model/domain/AlbumImage.h"

#include <algorithm>
#include <stdexcept>

#include "mobile/model/transient/ImageSizes.h"
#include "mobile/model/domain/JsonText.h"
#include "mobile/model/domain/RecordColumns.h"

namespace mobile::model::domain {

using platform::Value;
using transient::DeviceSizes;
using transient::OnlineSizes;

namespace {

bool isSocialSource(std::string_view source) {
    return source == "facebook" || source == "instagram" || source == "dropbox";
}

// An absent text is written as JSON null, which textOrNone reads back as absent, so a missing name
// or address survives a save and a load.
Value optionalText(const std::optional<std::string>& text) { return text ? Value(*text) : Value::null(); }

std::optional<std::string> textOrNone(const Value& v) {
    if (v.isText()) return v.asText();
    return std::nullopt;
}

}  // namespace

bool AlbumImage::isRemoteImage() const { return mediaSource == SOURCE_ONLINE || isSocialSource(mediaSource); }

// Mirrored orientations share the angle of their unmirrored partner, for example 5 and 6 both give
// 90.
int32_t AlbumImage::getRotation() const {
    switch (orientation) {
        case 3: case 4: return 180;
        case 5: case 6: return 90;
        case 7: case 8: return 270;
        default: return 0;
    }
}

void AlbumImage::setRotation(int32_t rotation) {
    // The remainder keeps its sign in C++, so negative angles are lifted into 0 to 359: -90
    // becomes 270 and is stored as 8, and 450 becomes 90 and is stored as 6. An angle that is not
    // a quarter turn is stored as 1, and a mirrored orientation is not kept.
    rotation %= 360;
    if (rotation < 0) rotation += 360;
    orientation = rotation == 180 ? 3 : rotation == 90 ? 6 : rotation == 270 ? 8 : 1;
}

std::string AlbumImage::getImageSizeData() const {
    if (!sizes_) return imageSizeData_;
    // An empty list is stored as empty text, not as "[]". Local addresses and the remote-available
    // flag are left out of the JSON, so they last only as long as the built variants.
    if (sizes_->empty()) return "";
    Value list = Value::array();
    for (const auto& s : *sizes_)
        list.push(Value::object({{"id", optionalText(s->id)},
                                 {"remoteUrl", optionalText(s->remoteUrl)},
                                 {"width", Value(s->width)},
                                 {"height", Value(s->height)}}));
    return list.toJsonText();
}

void AlbumImage::setImageSizeData(const std::string& value) {
    imageSizeData_ = value;
    // Variants handed out earlier stay alive through their shared pointers but no longer belong to
    // this photo, so setLocalUrl ignores them after a rebuild.
    sizes_.reset();
}

void AlbumImage::ensureSizes() {
    if (sizes_) return;
    // The list must exist before the steps below, since lastNamed and ensureVariant dereference
    // it; its existence also marks the variants as built.
    sizes_.emplace();
    const Value entries = JsonText::array(imageSizeData_, "AlbumImage.imageSizeData");
    imageSizeData_.clear();
    const bool remote = isRemoteImage();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Value e = entries.at(i);
        std::optional<std::string> name = textOrNone(e["id"]);
        const std::optional<std::string> url = textOrNone(e["remoteUrl"]);
        if (remote) {
            // A remote variant is useless without an address. The older names "resized" and
            // "thumb" are mapped to "large" and "small" before the name check. Online photos are
            // looked up by name, so nameless entries are dropped; social photos are matched by
            // size and may keep them.
            if (!url) continue;
            if (name == "resized") name = SIZE_NAME_LARGE;
            if (name == "thumb") name = SIZE_NAME_SMALL;
            if (mediaSource == SOURCE_ONLINE && !name) continue;
        } else if (name != SIZE_NAME_SMALL && name != SIZE_NAME_LARGE) {
            continue;
        }
        sizes_->push_back(std::make_shared<AlbumImageSize>(url, e["width"].toInt(), e["height"].toInt(), remote, name));
    }
    // Social photos keep just what their source listed, and an online photo without a file path
    // has nothing to build addresses from. Device photos always go on to get their two variants.
    if (isSocialSource(mediaSource) || (mediaSource == SOURCE_ONLINE && filePath.empty())) return;
    ensureVariant(SIZE_NAME_SMALL);
    ensureVariant(SIZE_NAME_LARGE);
    if (mediaSource == SOURCE_ONLINE) {
        ensureVariant(SIZE_NAME_MEDIUM);
        ensureVariant(SIZE_NAME_ORIGINAL);
    }
    // The path has now been turned into variant addresses, which are saved with the size data, so
    // a later build does not derive them again.
    filePath.clear();
}

// Makes sure a variant of this name exists. Its size is worked out from the photo's own width and
// height, which are used unchanged for "original" or when either is not positive.
void AlbumImage::ensureVariant(const char* name) {
    const bool remote = isRemoteImage();
    const std::string_view n = name;
    int32_t w = width;
    int32_t h = height;
    if (n != SIZE_NAME_ORIGINAL && width > 0 && height > 0) {
        const int32_t box = n == SIZE_NAME_SMALL    ? (remote ? OnlineSizes::small : DeviceSizes::small)
                            : n == SIZE_NAME_MEDIUM ? OnlineSizes::medium
                                                    : (remote ? OnlineSizes::large : DeviceSizes::large);
        // The larger ratio makes the result cover the box on both sides: a 4000x2000 photo and a
        // box of 500 give max(0.125, 0.25) = 0.25, hence 1000x500. A device photo is never
        // enlarged, while a remote one is: 100x50 becomes 1000x500 for a remote photo and stays
        // 100x50 on the device.
        const double scale = std::max(double(box) / width, double(box) / height);
        if (remote || scale < 1) {
            w = static_cast<int32_t>(width * scale);
            h = static_cast<int32_t>(height * scale);
        }
    }
    if (auto existing = lastNamed(n)) {
        // A device variant gets fresh dimensions because the stored ones may come from other box
        // sizes; a remote variant keeps what was stored with it.
        if (!remote) {
            existing->width = w;
            existing->height = h;
        }
        return;
    }
    if (!remote) {
        // Created without an address and flagged as not remotely available, so a selection that
        // needs a remote copy passes it over.
        sizes_->push_back(std::make_shared<AlbumImageSize>(std::nullopt, w, h, false, name));
        return;
    }
    // The original lies directly under the file path and the others in a folder of their own name,
    // for example "<filePath>/small/12.jpg" for remote id 12.
    const std::string folder = n == SIZE_NAME_ORIGINAL ? "" : std::string(n) + "/";
    sizes_->push_back(std::make_shared<AlbumImageSize>(
        filePath + "/" + folder + std::to_string(getRemoteId()) + ".jpg", w, h, true, name));
}

// Searches from the end, so the later entry wins when two share a name, as when "thumb" and
// "small" were both stored. The variants must already be built.
AlbumImageSizePtr AlbumImage::lastNamed(std::string_view name) const {
    for (auto it = sizes_->rbegin(); it != sizes_->rend(); ++it)
        if ((*it)->id == name) return *it;
    return nullptr;
}

// Hands out the live list: edits change what is saved next, and the reference must not be kept
// across setImageSizeData, which destroys the list.
AlbumImage::SizeList& AlbumImage::getSizes() {
    ensureSizes();
    return *sizes_;
}

void AlbumImage::setSizes(SizeList sizes) {
    if (!isRemoteImage()) throw std::logic_error("Sizes cannot set for device images");
    sizes_ = std::move(sizes);
    imageSizeData_.clear();
}

// Being const it cannot build the variants, so callers run ensureSizes first.
AlbumImageSizePtr AlbumImage::chooseForBox(int32_t box, std::string_view tactic) const {
    // Only sizes whose remote copy can still be fetched: a size that failed
    // gives way to the others.
    return AlbumImageSize::selectSize(*sizes_, box, box, tactic, true);
}

std::optional<std::string> AlbumImage::getRemoteUrl(std::string_view sizeName) {
    if (!isRemoteImage()) return std::string();
    ensureSizes();
    if (mediaSource == SOURCE_ONLINE) {
        auto named = lastNamed(sizeName);
        return named && named->remoteUrl ? *named->remoteUrl : std::string();
    }
    // Largest is judged by the squared diagonal, not the area: 1600x1200 gives 4,000,000 and beats
    // 1500x1300 with 3,940,000. Starting at -1 lets even a 0x0 variant be chosen, and the first of
    // equals is kept.
    if (sizeName == SIZE_NAME_ORIGINAL) {
        AlbumImageSizePtr largest;
        double most = -1;
        for (const auto& s : *sizes_) {
            const double d = double(s->width) * s->width + double(s->height) * s->height;
            if (d > most) {
                most = d;
                largest = s;
            }
        }
        return largest ? largest->remoteUrl.value_or("") : std::string();
    }
    int32_t box = 0;
    if (sizeName == SIZE_NAME_SMALL) box = OnlineSizes::small;
    else if (sizeName == SIZE_NAME_MEDIUM) box = OnlineSizes::medium;
    else if (sizeName == SIZE_NAME_LARGE) box = OnlineSizes::large;
    else throw std::invalid_argument("Invalid size: " + std::string(sizeName));
    auto chosen = AlbumImageSize::selectSize(*sizes_, box, box, AlbumImageSize::TACTIC_CLOSEST, true);
    if (!chosen) chosen = chooseForBox(box, AlbumImageSize::TACTIC_CLOSEST);
    // None means that no variant can be fetched at present, unlike the empty text returned for
    // device photos and for online names not found.
    if (!chosen) return std::nullopt;
    return chosen->remoteUrl;
}

void AlbumImage::setLocalUrl(const AlbumImageSizePtr& size, std::optional<std::string> url) {
    // Does not build the variants: a size that belongs to this photo can only come from a list
    // that is already built. Foreign or outdated sizes are ignored.
    if (!size || !sizes_) return;
    if (std::find(sizes_->begin(), sizes_->end(), size) != sizes_->end()) size->setLocalUrl(std::move(url));
}

AlbumImageSizePtr AlbumImage::getSize(int32_t w, int32_t h, std::string_view tactic, bool isDesign) {
    ensureSizes();
    const bool remote = isRemoteImage();
    // Outside a design, a device photo always answers with its small variant, whatever box and
    // tactic were asked for. In a design both variants compete, without the remote check that
    // neither could pass.
    if (!remote && !isDesign) return lastNamed(SIZE_NAME_SMALL);
    return AlbumImageSize::selectSize(*sizes_, w, h, tactic, remote);
}

AlbumImageSizePtr AlbumImage::getSizeByName(std::string_view sizeName) {
    ensureSizes();
    // Device photos are built with "small" and "large" only, so another name normally finds
    // nothing.
    if (!isRemoteImage()) return lastNamed(sizeName);
    // "medium" deliberately shares the small box: the lists that ask for it
    // show thumbnails.
    if (sizeName == SIZE_NAME_SMALL || sizeName == SIZE_NAME_MEDIUM)
        return chooseForBox(OnlineSizes::small, AlbumImageSize::TACTIC_BIGGER);
    if (sizeName == SIZE_NAME_LARGE) return chooseForBox(OnlineSizes::large, AlbumImageSize::TACTIC_CLOSEST);
    // selectSize skips variants named "original", so this yields the remaining one closest to the
    // photo's full size.
    if (sizeName == SIZE_NAME_ORIGINAL)
        return AlbumImageSize::selectSize(*sizes_, width, height, AlbumImageSize::TACTIC_CLOSEST, true);
    return nullptr;
}

std::string AlbumImage::getFilename() const {
    if (isRemoteImage()) return originalFileName;
    std::string_view url = nativeUrl;
    // The query or fragment is cut off before the slash search, because it may contain slashes
    // itself: "a/b.jpg?p=c/d" gives "b.jpg". Backslashes count only when there is no forward
    // slash, and without either the whole remaining text is the name.
    size_t cut = url.rfind('?');
    if (cut == std::string_view::npos) cut = url.rfind('#');
    if (cut != std::string_view::npos) url = url.substr(0, cut);
    size_t slash = url.rfind('/');
    if (slash == std::string_view::npos) slash = url.rfind('\\');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

bool AlbumImage::equals(const AlbumImage& other) const {
    // Unsaved photos all have id 0, so comparing ids would make them all equal.
    if (id == 0 && other.id == 0) return this == &other;
    return id == other.id;
}

std::string AlbumImage::toString() const {
    return "AlbumImage(id=" + std::to_string(id) + ", mediaSource=" + mediaSource +
           ", externalSourceId=" + externalSourceId + ")";
}

const platform::orm::Table<AlbumImage>& AlbumImage::table() {
    // The size data goes through its getter and setter, so a save writes the current variants and
    // a load discards built ones. The table is made once and never destroyed.
    static const auto& t = *new auto([] {
        platform::orm::Table<AlbumImage> t("AlbumImage");
        columns::base(t)
            .column("albumId", &AlbumImage::albumId)
            .column("albumRemoteId", &AlbumImage::albumRemoteId)
            .column("createdAt", &AlbumImage::createdAt)
            .column("filePath", &AlbumImage::filePath)
            .column("fileSize", &AlbumImage::fileSize)
            .column("height", &AlbumImage::height)
            .property("imageSizeData", &AlbumImage::getImageSizeData, &AlbumImage::setImageSizeData)
            .column("orientation", &AlbumImage::orientation)
            .column("originalFileName", &AlbumImage::originalFileName)
            .column("nativeUrl", &AlbumImage::nativeUrl)
            .column("nativeAlbumId", &AlbumImage::nativeAlbumId)
            .column("width", &AlbumImage::width)
            .column("areDimensionsMaximum", &AlbumImage::areDimensionsMaximum)
            .column("uploadedWidth", &AlbumImage::uploadedWidth)
            .column("uploadedHeight", &AlbumImage::uploadedHeight)
            .column("externalSourceId", &AlbumImage::externalSourceId)
            .column("mediaSource", &AlbumImage::mediaSource)
            .column("uploadStatus", &AlbumImage::uploadStatus);
        return t;
    }());
    return t;
}

}  // namespace mobile::model::domain
