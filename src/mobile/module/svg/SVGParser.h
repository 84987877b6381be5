#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mobile/model/transient/SVGParserResult.h"
#include "mobile/module/svg/SVGParsingStack.h"
#include "platform/display/Geometry.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/SVGTextVO.h"

namespace project_designer::views::containers {
class BackgroundMovableVO;
class BasicVO;
}  // namespace project_designer::views::containers

namespace mobile::module::svg {

// Why the last parse failed: the kind of fault and its message.
struct SVGParseError {
    std::string kind;
    std::string message;
};

// Reads a design template's SVG text (the template dialect) into design
// elements, page by page, and fits it to a page when one is given. One call
// reads the whole text; a parser serves any number of parses one after the
// other and keeps nothing between them but `lastError`.
class SVGParser {
public:
    static constexpr const char* PREFIX_DESIGN_PADDING = "design-padding";
    static constexpr const char* PREFIX_SPREAD = "spread";
    static constexpr const char* PREFIX_FOLD = "fold";
    static constexpr const char* PREFIX_EDITABLE_TEXT = "editable-text";
    static constexpr const char* PREFIX_BACKGROUND = "background";

    // `isDebugger` only chooses how failures are logged.
    explicit SVGParser(bool isDebugger = false) : isDebugger_(isDebugger) {}

    // The template's elements, fitted to `page` when given (its viewable area
    // and display size), else in template units; none on failure.
    model::transient::SVGParserResultPtr parse(const model::transient::DesignTemplatePtr& designTemplate,
                                               std::string_view xmlString,
                                               const project_designer::views::containers::PageVO* page = nullptr);
    // The fault of the most recent failed parse (a success keeps it).
    const std::optional<SVGParseError>& lastError() const { return lastError_; }

private:
    using ElementList = project_designer::views::containers::ElementList;
    using TextPtr = project_designer::views::containers::SVGTextVOPtr;

    struct Fault {
        std::string message;
    };

    // A read element with what the parser made it as, so that it is never
    // asked for its type again.
    struct Entry {
        project_designer::model::IElementVOPtr element;
        project_designer::views::containers::BasicVO* basic = nullptr;
        project_designer::model::IMovableElementVO* movable = nullptr;
        project_designer::views::containers::SVGTextVO* text = nullptr;
        project_designer::views::containers::BackgroundMovableVO* movableBackground = nullptr;
        bool background = false;
        bool holder = false;
        bool clipArt = false;
    };
    using EntryList = std::vector<Entry>;

    void reset();
    void setUpDesignMatrix();
    void readStyleSheet(_xmlNode* root);
    void walk(_xmlNode* root);
    void step(_xmlNode* node, SVGParsingNode* container);
    void readCharacterData(_xmlNode* node, SVGParsingNode* container);
    void readElement(_xmlNode* element, SVGParsingNode* container);
    void readGroup(_xmlNode* element, std::string tag, std::string id);
    void readRect(_xmlNode* element, const std::string& id, SVGParsingNode* container);
    void readText(_xmlNode* element, std::string tag, std::string id);
    void readSpan(_xmlNode* element, std::string tag, std::string id);
    void readImage(_xmlNode* element, const std::string& id);
    void readFold(_xmlNode* element);
    void releaseHeldRect();
    void addHolder(_xmlNode* rect);
    void placeMovable(project_designer::model::IMovableElementVO& element, _xmlNode* source) const;
    void fitTextToBox(project_designer::views::containers::SVGTextVO& text, _xmlNode* rect);
    void closeSpread();
    project_designer::views::containers::SVGStylePtr resolveClasses(
        const std::string& classes, project_designer::views::containers::SVGStylePtr base) const;
    model::transient::SVGParserResultPtr buildResult(std::string_view xmlString);
    model::transient::SVGPage buildPage(EntryList elements, std::optional<std::vector<model::transient::SVGFold>> folds,
                                        int32_t& nextId);
    void finishEditableText(project_designer::views::containers::SVGTextVO& text) const;
    model::transient::SVGParserResultPtr fail(const std::string& kind, const std::string& message, bool warning);

    bool isDebugger_;
    std::optional<SVGParseError> lastError_;

    // Per-parse state.
    model::transient::DesignTemplatePtr template_;
    const project_designer::views::containers::PageVO* page_ = nullptr;
    platform::Matrix designMatrix_;
    std::unordered_map<std::string, project_designer::views::containers::SVGStylePtr> styles_;
    SVGParsingStack stack_;
    EntryList result_;
    std::optional<std::vector<model::transient::SVGFold>> resultFolds_;
    std::vector<EntryList> pages_;
    std::vector<std::optional<std::vector<model::transient::SVGFold>>> folds_;
    _xmlNode* textRect_ = nullptr;
    TextPtr pendingText_;
    std::set<const project_designer::views::containers::SVGTextVO*> optionalTexts_;
    std::map<const project_designer::views::containers::SVGTextVO*, double> alignOffsets_;
    std::optional<std::string> containerId_;
    const SVGParsingNode* spreadNode_ = nullptr;
};

}  // namespace mobile::module::svg
