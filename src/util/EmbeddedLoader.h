#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace util {

// A resource built into the application: bytes compiled into the program,
// or a file of the application folder ("app:" + path).
class EmbeddedResource {
public:
    // `bytes` must outlive the resource (static data).
    static EmbeddedResource fromBytes(std::string_view bytes) { return EmbeddedResource(bytes, {}); }
    static EmbeddedResource fromAppFile(std::string relativePath) {
        return EmbeddedResource({}, std::move(relativePath));
    }

    bool isFile() const { return !path_.empty(); }
    std::string_view bytes() const { return bytes_; }
    const std::string& path() const { return path_; }

private:
    EmbeddedResource(std::string_view bytes, std::string path) : bytes_(bytes), path_(std::move(path)) {}
    std::string_view bytes_;
    std::string path_;
};

// Reads embedded text and XML resources (the layout and style packages).
class EmbeddedLoader {
public:
    EmbeddedLoader() = delete;

    // The resource's bytes as UTF-8 text; "" (and a warning) when it is missing.
    static std::string loadString(const EmbeddedResource& resource);
    // The text parsed as XML; none when it is not well-formed.
    static std::shared_ptr<pugi::xml_document> loadXML(const EmbeddedResource& resource);
};

}  // namespace util
