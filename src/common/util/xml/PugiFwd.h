#pragma once

#include "common/util/xml/PugiFwd.h"

// The pugixml types that headers name only by reference; the code that reads
// or writes XML includes <pugixml.hpp> itself.
namespace pugi {
class xml_node;
class xml_document;
}  // namespace pugi
