#pragma once

#include <string>
#include <string_view>

namespace util::system {

// The runtime platforms. A closed enumeration: the five constants below are
// the only values (the constructor is private), compared by identity.
class Platform {
public:
    static const Platform ANDROID;
    static const Platform IOS;
    static const Platform LINUX;
    static const Platform OSX;
    static const Platform WINDOWS;

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    std::string_view name() const { return name_; }
    // Whether the runtime on this platform loads its own compiled movie files.
    bool hasMovieSupport() const { return hasMovieSupport_; }
    bool isMobile() const { return isMobile_; }
    std::string toString() const { return std::string(name_); }
    bool equals(const Platform* other) const { return other == this; }
    bool equals(const Platform& other) const { return &other == this; }
    bool operator==(const Platform& other) const { return equals(other); }

    // The platform of this run: fromVersion(runtimeVersion()) on first request,
    // kept from then on (or until simulatePlatform).
    static const Platform& current();
    // Replaces the current platform (development runs, tests).
    static void simulatePlatform(const Platform& platform);
    // The platform named by a runtime version string: the first of the codes
    // "AND", "IOS", "LIN", "MAC", "WIN" (in this order) found anywhere in it;
    // WINDOWS when none is.
    static const Platform& fromVersion(std::string_view version);

    // The runtime's version string: "<code> <version>", the code telling the
    // operating system this build runs on ("LIN" on Linux).
    static std::string runtimeVersion();

private:
    constexpr Platform(std::string_view name, bool hasMovieSupport, bool isMobile)
        : name_(name), hasMovieSupport_(hasMovieSupport), isMobile_(isMobile) {}

    std::string_view name_;
    bool hasMovieSupport_;
    bool isMobile_;
};

}  // namespace util::system
