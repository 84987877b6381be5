#pragma once

#include <map>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace mobile::ui::layout {

// The layout documents of one device class, by key.
//
// A file "Name.xml" answers to the key "Name", a variant "Name-Landscape.xml"
// to "NameLandscape" (likewise Portrait and Dialogue). The table is made from
// the package's folders under the application folder when the package is
// made; documents are read afresh at each request and kept nowhere.
// ScrollIndicator, TextInput and TextInputMultiline are common layouts,
// handed out only together by getCommonLayouts().
class LayoutPackage {
public:
    using Documents = std::map<std::string, std::shared_ptr<pugi::xml_document>>;

    virtual ~LayoutPackage() = default;

    // The ordinary layout of that key; null when there is none or it is not
    // well-formed.
    std::shared_ptr<pugi::xml_document> getLayout(const std::string& key) const;
    // Every common layout; throws std::invalid_argument "Failed to load XML: "
    // + key when one is missing or not well-formed.
    Documents getCommonLayouts() const;
    bool hasLayout(const std::string& key) const { return ordinary_.count(key) > 0; }
    // The ordinary keys, sorted.
    std::map<std::string, std::string> keys() const { return ordinary_; }

    static bool isCommonLayout(const std::string& key);
    // "AlertContent-Landscape" gives "AlertContentLandscape".
    static std::string keyOfFile(const std::string& fileStem);

protected:
    // Adds every "*.xml" of the application folder's `folder` ("layout/phone").
    void addFolder(const std::string& folder);
    // Makes `key` answer with the file of `otherKey`, which then answers no
    // more (the phone's plain keys served by their portrait files).
    void rename(const std::string& otherKey, const std::string& key);

private:
    std::map<std::string, std::string> ordinary_;  // key to file under the application folder
    std::map<std::string, std::string> common_;
};

// The phone layouts: layout/phone, then the files both devices share.
class PhoneLayout : public LayoutPackage {
public:
    PhoneLayout();
};

// The tablet layouts: layout/tablet, then the files both devices share.
class TabletLayout : public LayoutPackage {
public:
    TabletLayout();
};

}  // namespace mobile::ui::layout
