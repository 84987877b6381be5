// The photos of the project and order XML: the photo list, the addresses of
// a photo, and the order form's changes to the module copy.

#include <set>
#include <sstream>

#include "common/util/logging/Log.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/FairyStyleValues.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "mobile/service/stock/translator/ProjectXmlParts.h"
#include "project_designer/utils/HolderCorrectionUtil.h"

namespace mobile::service::stock::translator::project_xml {

namespace d = mobile::model::domain;
using common::util::logging::Log;

namespace {

constexpr const char* kProjectXmlPhotosTag = "ObjectTranslatorImpl";

// The child names under which the addresses of a photo are written; they differ between list items
// or holders and the image of a style field.
struct AddressNames {
    const char* original;
    const char* large;
    const char* small;
    const char* originalAgain;  // nullptr: not written
};
constexpr AddressNames ITEM_NAMES{"path", "copy_path", "thumb_path", nullptr};
// setAddresses recognises this set by its address, not its content, so it must be passed as this
// very object; a copy would be handled like ITEM_NAMES.
constexpr AddressNames PERSONALISED_NAMES{"originalPath", "largeThumbPath", "thumbPath", "imageSrc"};

// source is compared with the photo's media source and also serves as prefix of the child names;
// origin is the text written to originated_from.
struct Social {
    const char* source;
    const char* origin;
};
constexpr Social SOCIAL[] = {{"facebook", "FACEBOOK"}, {"instagram", "INSTAGRAM"}, {"dropbox", "DROPBOX"}};

bool isDevice(const d::AlbumImage& photo) { return photo.mediaSource == d::AlbumImage::SOURCE_DEVICE; }

std::string xmlText(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Finds a photo by the local id held as text. Text that is empty, doesn't start with a number or
// is out of range gives null, while stoi ignores trailing characters, so "12a" finds photo 12.
// With duplicate ids the later photo wins.
d::AlbumImagePtr usedPhoto(const Writing& w, const std::string& localId) {
    if (localId.empty()) return nullptr;
    int32_t id = 0;
    try {
        id = std::stoi(localId);
    } catch (const std::exception&) {
        return nullptr;
    }
    for (auto it = w.photos.rbegin(); it != w.photos.rend(); ++it)
        if ((*it)->id == id) return *it;
    return nullptr;
}

// The id under which the receiver holds the photo.
std::string imageIdOf(const Writing& w, const d::AlbumImage& photo) {
    // In kiosk mode a device photo, or one without a positive remote id, goes by its local id. A
    // photo with local id 12 and remote id 0 gives "12" there and "0" otherwise.
    if (w.settings.kioskMode && (isDevice(photo) || photo.getRemoteId() <= 0)) return integer(photo.id);
    return integer(photo.getRemoteId());
}

// Width and height, swapped for a legacy device photo turned on its side.
std::pair<int32_t, int32_t> sizeOf(const Writing& w, const d::AlbumImage& photo) {
    const int32_t turn = photo.getRotation();
    // A 4000 by 3000 photo with rotation 90 is given as 3000 by 4000. Callers write rotation "0"
    // beside these sizes, so the turn shows in the swapped sides alone.
    if (!w.settings.kioskMode && isDevice(photo) && photo.uploadStatus.empty() && (turn == 90 || turn == 270))
        return {photo.height, photo.width};
    return {photo.width, photo.height};
}

// Writes the photo's addresses into `parent`, replacing same-named children.
void setAddresses(const Writing& w, pugi::xml_node parent, d::AlbumImage& photo, const AddressNames& names) {
    // A kiosk device photo has one address, its network path, which goes under every name of the
    // set. A missing path is written as empty text here; completeHolder refuses it beforehand.
    if (w.settings.kioskMode && isDevice(photo)) {
        const std::string path = photo.getNetworkPath().value_or("");
        for (const char* name : {names.original, names.large, names.small, names.originalAgain})
            if (name) setChild(parent, name, path);
        return;
    }
    // Owns the uploaded copy for as long as source points at it.
    d::AlbumImagePtr copy;
    d::AlbumImage* source = &photo;
    // For a style field's image, the addresses of a device photo come from its uploaded copy.
    // Without the lookup function or a copy the writing ends with an exception, as the photo
    // itself can't stand in.
    if (&names == &PERSONALISED_NAMES && isDevice(photo)) {
        copy = w.settings.uploadedCopy ? w.settings.uploadedCopy(photo) : nullptr;
        if (!copy) {
            Log::e("Image uploaded image: " + integer(photo.getRemoteId()), kProjectXmlPhotosTag);
            throw OrderValidationError(OrderValidationError::MISSING_ALBUM_IMAGE);
        }
        source = copy.get();
    }
    for (const auto& social : SOCIAL) {
        // The sources in the table differ, so at most one entry applies; a photo from elsewhere
        // gets none of these children.
        if (source->mediaSource != social.source) continue;
        if (source->externalSourceId.empty()) {
            Log::e("Image missing external id: " + source->toString(), kProjectXmlPhotosTag);
            throw OrderValidationError(OrderValidationError::MISSING_ALBUM_IMAGE_EXT_ID);
        }
        // For "facebook" the children are facebook_image_id and facebook_user_access_token.
        // Without a customer the token is written empty.
        const std::string prefix = social.source;
        setChild(parent, "originated_from", social.origin);
        setChild(parent, (prefix + "_image_id").c_str(), source->externalSourceId);
        setChild(parent, (prefix + "_user_access_token").c_str(),
                 w.settings.customer ? w.settings.customer->getSocialAccessToken(prefix) : "");
    }
    const std::string original = source->getRemoteUrl(d::AlbumImage::SIZE_NAME_ORIGINAL).value_or("");
    const bool personalised = &names == &PERSONALISED_NAMES;
    setChild(parent, names.original, original);
    // Under ITEM_NAMES the second name, copy_path, repeats the original address; the large size is
    // used for style fields only.
    setChild(parent, names.large,
             personalised ? source->getRemoteUrl(d::AlbumImage::SIZE_NAME_LARGE).value_or("") : original);
    setChild(parent, names.small, source->getRemoteUrl(d::AlbumImage::SIZE_NAME_SMALL).value_or(""));
    if (names.originalAgain) setChild(parent, names.originalAgain, original);
}

// Fills in one holder whose data refers to an image by local id; holders of another type, or
// without data, are left alone. An image that can't be resolved throws and so ends the whole
// writing.
void completeHolder(const Writing& w, pugi::xml_node holder) {
    pugi::xml_node data = holder.child("data");
    if (!data || std::string(data.child_value("type")) != "images") return;
    const auto photo = usedPhoto(w, data.child_value("local_image_id"));
    if (!photo) {
        Log::e("Image doesn't exist, holder data=" + xmlText(data), kProjectXmlPhotosTag);
        throw OrderValidationError(OrderValidationError::MISSING_ALBUM_IMAGE);
    }
    int32_t remoteId = photo->getRemoteId();
    if (isDevice(*photo) && w.settings.kioskMode) {
        if (photo->getNetworkPath().value_or("").empty())
            throw OrderValidationError(OrderValidationError::MISSING_ALBUM_IMAGE_FTP_PATH);
        // The receiver gets 0 as remote id here, since the photo is reached by the network path
        // checked just above.
        remoteId = 0;
    } else if (isDevice(*photo) && remoteId <= 0) {
        // Outside kiosk mode a device photo must already have a positive remote id. Photos from
        // other sources aren't checked for this.
        Log::e("Remote Image Id is not set up correctly, holder data=" + xmlText(data), kProjectXmlPhotosTag);
        throw OrderValidationError(OrderValidationError::MISSING_ALBUM_IMAGE_REMOTE_ID);
    }
    setChild(data, "remote_image_id", integer(remoteId));
    setAddresses(w, data, *photo, ITEM_NAMES);
    int32_t rotation = 0;
    // Stays -1 unless a device photo was sent at another width than its own. A photo 4000 wide
    // sent at 2000 passes 2000, one sent at 4000 passes -1. In kiosk mode a missing transfer size
    // passes 0.
    double width = -1;
    if (isDevice(*photo)) {
        // Applies to Android outside kiosk mode, and to photos with an empty upload status, the
        // same status test as in sizeOf.
        if (w.settings.android && !w.settings.kioskMode && photo->uploadStatus.empty()) rotation = photo->getRotation();
        const auto& transfer = photo->getTransferDim();
        width = w.settings.kioskMode ? (transfer ? transfer->width() : 0) : photo->uploadedWidth;
        if (width == photo->width) width = -1;
    }
    project_designer::utils::HolderCorrectionUtil::updateHolderXML(holder, rotation, width);
}

// Replaces the local photo id that stands as text in fieldValue with an image element describing
// that photo.
void completeImageField(const Writing& w, pugi::xml_node item) {
    pugi::xml_node value = item.child("fieldValue");
    // Must be read before the children are removed, because the id is one of them.
    const auto photo = usedPhoto(w, value.child_value());
    if (!photo) throw OrderValidationError(OrderValidationError::MISSING_ALBUM_IMAGE);
    while (value.first_child()) value.remove_child(value.first_child());
    pugi::xml_node image = value.append_child("image");
    const auto [width, height] = sizeOf(w, *photo);
    add(image, "width", integer(width));
    add(image, "height", integer(height));
    add(image, "rotation", "0");
    add(image, "imageId", imageIdOf(w, *photo));
    setAddresses(w, image, *photo, PERSONALISED_NAMES);
    add(image, "filename", photo->originalFileName);
}

// The result is a list of handles gathered beforehand, so callers may change or remove nodes while
// going through it. The search covers what lies below root, hence root is put in front separately
// if it bears the name itself.
std::vector<pugi::xml_node> descendants(pugi::xml_node root, const char* name) {
    std::vector<pugi::xml_node> found;
    for (pugi::xpath_node hit : root.select_nodes((std::string(".//") + name).c_str())) found.push_back(hit.node());
    if (root && std::string(root.name()) == name) found.insert(found.begin(), root);
    return found;
}

}  // namespace

void appendPhotoList(Writing& w, pugi::xml_node items) {
    // A project lists local ids and nothing more.
    if (!w.order) {
        for (const auto& photo : w.photos) add(items.append_child("item"), "local_image_id", integer(photo->id));
        return;
    }
    // Outside kiosk mode an order carries the photo list for main category S only; for the others
    // items stays empty.
    if (!w.settings.kioskMode && w.maincat != "S") return;
    for (const auto& photo : w.photos) {
        pugi::xml_node item = items.append_child("item");
        const auto [width, height] = sizeOf(w, *photo);
        add(item, "local_image_id", integer(photo->id));
        add(item, "width", integer(width));
        add(item, "height", integer(height));
        add(item, "rotation", "0");
        add(item, "image_id", imageIdOf(w, *photo));
        setAddresses(w, item, *photo, ITEM_NAMES);
        add(item, "file_size", integer(photo->fileSize));
        add(item, "file_name", photo->originalFileName);
    }
}

// Takes four pages out of the module of a lay-flat book: the second, the third and the two before
// the last. Other items are left as they are.
void removeLayFlatPages(Writing& w) {
    const auto first = w.item.getFirstProduct();
    const auto product = first ? first->getProduct() : nullptr;
    const auto book = product ? std::dynamic_pointer_cast<d::Book>(product->getObj()) : nullptr;
    if (!book || !book->layFlat()) return;
    const auto pages = descendants(w.module, "page");
    const std::size_t n = pages.size();
    std::set<std::size_t> dropped;  // positions from 1
    // Ten pages lose 2, 3, 8 and 9. With four pages both ends name 2 and 3, and the set keeps each
    // once. With one page n - 2 wraps round to a huge number and n - 1 is 0, so the range test
    // rejects both.
    for (std::size_t position : {std::size_t(2), std::size_t(3), n - 2, n - 1})
        if (position >= 1 && position <= n) dropped.insert(position);
    // Positions refer to the list gathered before, so one removal doesn't shift the next.
    for (std::size_t position : dropped) pages[position - 1].parent().remove_child(pages[position - 1]);
}

// Empties the module and writes it anew from the fields of the chosen style and the values
// entered. It has to come before completePhotoReferences on the same module, whose image elements
// it would otherwise wipe out. Without a style the module is untouched.
void rebuildStyleFields(Writing& w) {
    const auto* style = dynamic_cast<const d::FairyStyle*>(w.item.additionalObj.get());
    if (!style) return;
    // May be null, in which case every fieldValue is written empty.
    const auto* values = dynamic_cast<const model::transient::FairyStyleValues*>(w.item.additionalObjData());
    while (w.module.first_child()) w.module.remove_child(w.module.first_child());
    int32_t sequence = 0;
    for (const auto& field : style->getFields()) {
        pugi::xml_node item = w.module.append_child("item");
        pugi::xml_node holders = item.append_child("holders");
        if (field->hasContent)
            for (const auto& content : field->getContents()) {
                pugi::xml_node holder = holders.append_child("holder");
                add(holder, "contentId", integer(content->getRemoteId()));
                add(holder, "key", content->value);
                add(holder, "contentLabel", content->description);
            }
        add(item, "stylePreviewURL", "");
        add(item, "fieldId", integer(field->getRemoteId()));
        // Numbered from 1 in the order of the style's fields.
        add(item, "sequenceId", integer(++sequence));
        add(item, "label", field->label);
        add(item, "type", field->type);
        add(item, "information", field->description);
        add(item, "required", field->isRequired ? "1" : "0");
        add(item, "defaultSelection", field->defaultValue);
        add(item, "fieldImage", "-1");
        add(item, "fieldValue", values ? values->getValueForField(*field) : "");
        add(item, "length", integer(field->maxLength));
        add(item, "lineLimit", "0");
        add(item, "variableName", field->variableName);
    }
}

// Category L keeps photos in style fields of type IMAGE; all others keep them in full_image and
// holder nodes, which share the same data layout.
void completePhotoReferences(Writing& w, pugi::xml_node module) {
    if (w.maincat == "L") {
        for (pugi::xml_node item : descendants(module, "item"))
            if (std::string(item.child_value("type")) == "IMAGE") completeImageField(w, item);
        return;
    }
    for (pugi::xml_node full : descendants(module, "full_image")) completeHolder(w, full);
    for (pugi::xml_node holder : descendants(module, "holder")) completeHolder(w, holder);
}

// Gives each print the name of the template element that holds its product. The prodId compared is
// the one appendIdentity writes, so the products must be in the template first. Elements are tried
// in order and the first match wins; a print without a match keeps what it has.
void setPrintTypes(pugi::xml_node templ, pugi::xml_node module) {
    for (pugi::xml_node print : descendants(module, "print")) {
        const std::string productId = print.child_value("productId");
        for (pugi::xml_node element : templ.children())
            if (productId == element.child("value").child_value("prodId")) {
                setChild(print, "type", element.name());
                break;
            }
    }
}

}  // namespace mobile::service::stock::translator::project_xml
