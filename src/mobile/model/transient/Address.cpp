/*
 * Turns the fields of an address into texts for display, and announces edits only when update() is
 * called, so call it after changing the public fields.
 */
#include "mobile/model/transient/Address.h"

#include "common/util/string/StringUtil.h"
#include "platform/core/Event.h"

namespace mobile::model::transient {

using common::util::string::StringUtil;

namespace {

// An empty text also finds no such character and so counts as blank.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string Address::getDisplayTitle() const {
    if (!blank(description)) return description;
    if (!blank(addressLineOne)) return addressLineOne;
    return StringUtil::joinText(" ", firstName, lastName);
}

std::vector<std::string> Address::getDisplayLines(bool includeName) const {
    std::vector<std::string> lines;
    const auto add = [&](std::string line) {
        // Only an empty line is dropped: a country of one space stays as a line, while
        // getDisplayTitle() passes over blank texts.
        if (!line.empty()) lines.push_back(std::move(line));
    };
    if (includeName) add(StringUtil::joinText(" ", firstName, lastName));
    add(StringUtil::joinText(" ", addressLineOne, addressLineTwo));
    add(StringUtil::joinText(" ", suburb, state, postCode));
    add(country);
    return lines;
}

void Address::update() { dispatchEvent(std::make_shared<platform::Event>(ACCOUNT_ADDRESS_UPDATED)); }

}  // namespace mobile::model::transient
