#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "project_designer/utils/Logger.h"
#include "project_designer/utils/XMLNode.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace design_test {

// A selected photo of w x h pixels (id `id`), turned by `rotation`.
inline std::shared_ptr<project_designer::views::containers::SelectionVO> photoSelection(int w, int h,
                                                                                     double rotation = 0,
                                                                                     int id = 3) {
    auto file = std::make_shared<project_designer::views::containers::GraphicFileVO>(id, "file:///photo.jpg");
    file->setGraphicWidth(w);
    file->setGraphicHeight(h);
    auto s = std::make_shared<project_designer::views::containers::SelectionVO>(file);
    s->setRotation(rotation);
    return s;
}

// A designer log that keeps every line.
class RecordingLog : public project_designer::utils::DesignerLog {
public:
    struct Line {
        std::string level, message, tag;
    };
    std::vector<Line> lines;

    void verbose(const std::string& m, const std::string& t = "") override { add("verbose", m, t); }
    void debug(const std::string& m, const std::string& t = "") override { add("debug", m, t); }
    void info(const std::string& m, const std::string& t = "") override { add("info", m, t); }
    void warn(const std::string& m, const std::string& t = "") override { add("warn", m, t); }
    void error(const std::string& m, const std::string& t = "") override { add("error", m, t); }

    bool contains(const std::string& level, const std::string& messagePart) const {
        for (const Line& l : lines)
            if (l.level == level && l.message.find(messagePart) != std::string::npos) return true;
        return false;
    }

private:
    void add(const char* level, const std::string& m, const std::string& t) {
        lines.push_back({level, m, t});
    }
};

// Installs a RecordingLog as the designer log for the scope.
class ScopedRecordingLog {
public:
    ScopedRecordingLog() : log(std::make_shared<RecordingLog>()) {
        previous_ = project_designer::utils::Logger::instance;
        project_designer::utils::Logger::instance = log;
    }
    ~ScopedRecordingLog() { project_designer::utils::Logger::instance = previous_; }
    std::shared_ptr<RecordingLog> log;

private:
    std::shared_ptr<project_designer::utils::DesignerLog> previous_;
};

// A document holding the parsed text; fails the test when it does not parse.
inline std::unique_ptr<pugi::xml_document> parseXml(const std::string& text) {
    std::string error;
    auto doc = project_designer::utils::XMLUtil::parse(text, &error);
    EXPECT_TRUE(doc) << error << " in " << text;
    if (!doc) doc = std::make_unique<pugi::xml_document>();
    return doc;
}

// The first element of a document.
inline pugi::xml_node root(const pugi::xml_document& doc) { return doc.document_element(); }

inline std::string xmlText(const pugi::xml_node& node) {
    return project_designer::utils::XMLUtil::toString(node);
}

// Writes once into a tree and once straight into text: both must give the
// same bytes. Gives the text.
template <class Write>
std::string writtenBothWays(Write write) {
    pugi::xml_document doc;
    write(project_designer::utils::XMLNode(doc));
    const std::string tree = xmlText(doc.first_child());
    project_designer::utils::XMLTextStream stream;
    write(stream.begin());
    const std::string text(stream.finish());
    EXPECT_EQ(text, tree) << "written as text and as a tree, the XML differs";
    return tree;
}

// The text of a product module's data XML (getDataXML).
template <class Module>
std::string moduleXml(const Module& module) {
    return writtenBothWays([&](project_designer::utils::XMLNode node) { module.getDataXML(node); });
}

}  // namespace design_test
