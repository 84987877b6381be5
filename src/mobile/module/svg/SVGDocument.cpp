#include "mobile/module/svg/SVGDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>

namespace mobile::module::svg {

namespace {

struct ReadState {
    std::string firstError;
    bool refused = false;
};

// Refuses every external entity and DTD and notes that one was asked for.
xmlParserInputPtr refuseExternal(const char* url, const char*, xmlParserCtxtPtr ctxt) {
    if (ctxt && ctxt->_private) {
        auto* state = static_cast<ReadState*>(ctxt->_private);
        state->refused = true;
        if (state->firstError.empty())
            state->firstError = std::string("External entity refused: ") + (url ? url : "");
    }
    return nullptr;
}

void collectError(void* data, xmlErrorPtr error) {
    auto* state = static_cast<ReadState*>(data);
    if (!state || !error) return;
    // Undeclared references are only warnings where an external DTD could
    // have declared them; nothing is ever read from one, so they are faults.
    const bool undeclared = error->code == XML_WAR_UNDECLARED_ENTITY || error->code == XML_ERR_UNDECLARED_ENTITY;
    if (error->level < XML_ERR_ERROR && !undeclared) return;
    state->refused = true;
    if (state->firstError.empty() && error->message) {
        std::string message = error->message;
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        state->firstError = message;
    }
}

// The loader and error handler of one read, put back afterwards.
class ReadGuard {
public:
    explicit ReadGuard(ReadState& state) : previousLoader_(xmlGetExternalEntityLoader()) {
        xmlSetExternalEntityLoader(refuseExternal);
        xmlSetStructuredErrorFunc(&state, collectError);
    }
    ~ReadGuard() {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetExternalEntityLoader(previousLoader_);
    }

private:
    xmlExternalEntityLoader previousLoader_;
};

}  // namespace

std::unique_ptr<SVGDocument> SVGDocument::read(std::string_view text, std::string& error) {
    error.clear();
    if (text.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    ReadState state;
    xmlDocPtr doc = nullptr;
    {
        ReadGuard guard(state);
        xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
        if (!ctxt) return nullptr;
        ctxt->_private = &state;
        // The tree is only read once built, so small texts may be kept in
        // their nodes (XML_PARSE_COMPACT).
        doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_COMPACT);
        if (!ctxt->wellFormed) state.refused = true;
        xmlFreeParserCtxt(ctxt);
    }
    if (!doc || state.refused || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        error = state.firstError;
        return nullptr;
    }
    return std::unique_ptr<SVGDocument>(new SVGDocument(doc));
}

SVGDocument::~SVGDocument() { xmlFreeDoc(doc_); }

_xmlNode* SVGDocument::root() const { return xmlDocGetRootElement(doc_); }

std::string SVGDocument::toXML(_xmlNode* element) {
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer) return {};
    xmlNodeDump(buffer, element->doc, element, 0, 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return out;
}

}  // namespace mobile::module::svg
