/*
 * Builds a table from layout key to file path when a package is made, and parses a file only when
 * its layout is asked for. The phone and tablet constructors fill the table through addFolder,
 * which derives the key from the file name and sorts the file into the common or the ordinary
 * table. The order of these calls decides which file serves a key found in two folders.
 */
#include "mobile/ui/layout/LayoutPackage.h"

#include <pugixml.hpp>

#include <filesystem>
#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "util/EmbeddedLoader.h"

namespace mobile::ui::layout {

using ::util::EmbeddedLoader;
using ::util::EmbeddedResource;

namespace {

const char* const COMMON_LAYOUTS[] = {"ScrollIndicator", "TextInput", "TextInputMultiline"};

}  // namespace

bool LayoutPackage::isCommonLayout(const std::string& key) {
    for (const char* common : COMMON_LAYOUTS)
        if (key == common) return true;
    return false;
}

std::string LayoutPackage::keyOfFile(const std::string& fileStem) {
    for (const char* variant : {"-Landscape", "-Portrait", "-Dialogue"}) {
        std::string suffix(variant);
        // The strict size test keeps a file named just "-Portrait" from ending up with an empty
        // base name. "GridControl-Portrait" loses its 9-character suffix and gets "Portrait" back
        // without the dash, giving "GridControlPortrait".
        if (fileStem.size() > suffix.size() && fileStem.compare(fileStem.size() - suffix.size(), suffix.size(), suffix) == 0)
            return fileStem.substr(0, fileStem.size() - suffix.size()) + suffix.substr(1);
    }
    return fileStem;
}

void LayoutPackage::addFolder(const std::string& folder) {
    auto path = common::util::io::FileUtil::urlToNativePath("app:/" + folder);
    std::error_code error;
    // With the error code given, a missing folder reads as "not a directory" instead of throwing,
    // so the package simply gains no files from it.
    if (!path || !std::filesystem::is_directory(*path, error)) return;
    for (const auto& entry : std::filesystem::directory_iterator(*path, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        std::string key = keyOfFile(entry.path().stem().string());
        // The path stays relative to the application folder, as in "layout/phone/TextInput.xml",
        // because fromAppFile gets it in that form later.
        std::string file = folder + "/" + entry.path().filename().string();
        auto& table = isCommonLayout(key) ? common_ : ordinary_;
        table.emplace(key, file);  // the first folder added wins
    }
}

void LayoutPackage::rename(const std::string& otherKey, const std::string& key) {
    auto found = ordinary_.find(otherKey);
    if (found == ordinary_.end()) return;
    // Replaces whatever file the key had. Inserting into a map leaves `found` valid, so it can
    // still be erased afterwards.
    ordinary_[key] = found->second;
    ordinary_.erase(found);
}

std::shared_ptr<pugi::xml_document> LayoutPackage::getLayout(const std::string& key) const {
    auto found = ordinary_.find(key);
    if (found == ordinary_.end()) return nullptr;
    return EmbeddedLoader::loadXML(EmbeddedResource::fromAppFile(found->second));
}

LayoutPackage::Documents LayoutPackage::getCommonLayouts() const {
    Documents documents;
    for (const char* key : COMMON_LAYOUTS) {
        auto found = common_.find(key);
        auto document =
            found == common_.end() ? nullptr : EmbeddedLoader::loadXML(EmbeddedResource::fromAppFile(found->second));
        // A missing file and one that fails to load both arrive here as null, so callers get the
        // full set or an exception.
        if (!document) throw std::invalid_argument(std::string("Failed to load XML: ") + key);
        documents[key] = document;
    }
    return documents;
}

PhoneLayout::PhoneLayout() {
    addFolder("layout/phone");
    // Added second, so a phone file beats a shared one of the same key. It must also precede the
    // renames below, which leave a name alone if either folder has a plain file for it.
    addFolder("layout/shared");
    // These portrait files answer to the plain name on phones, and only to it
    // (a portrait request falls back to the plain key).
    for (const char* name : {"AlbumImageView", "TextEditor", "PhotoEditor", "CropControl", "CorrectionControl",
                             "EffectsControl", "SharpnessControl", "BackgroundControl", "PictureControl",
                             "ArrangePicturesScreen", "BookDesignHelpOverlay", "PageEditHelp", "ArrangePicturesHelp",
                             "DesignScreenTabMenu", "GridNavigableControl", "GridControl"})
        if (!hasLayout(name)) rename(std::string(name) + "Portrait", name);
}

TabletLayout::TabletLayout() {
    // No renames follow here: a tablet's portrait files keep answering to their own keys, such as
    // "GridControlPortrait".
    addFolder("layout/tablet");
    addFolder("layout/shared");
}

}  // namespace mobile::ui::layout
