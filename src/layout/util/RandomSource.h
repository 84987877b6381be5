#pragma once

#include <functional>

namespace layout::util {

// The one source of random numbers of the design code (fair ties between
// equally good page layouts, shuffles, random colour matrices). Tests replace
// it with a fixed sequence through ScopedRandomSource.
class RandomSource {
public:
    using Generator = std::function<double()>;

    // A uniform number in [0, 1).
    static double next();

    // Replaces the generator; an empty function restores the default one.
    static void set(Generator generator);
    static void reset() { set(nullptr); }
};

// Installs a generator for the lifetime of the object and restores the
// previous one afterwards.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource::Generator generator);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource::Generator previous_;
};

}  // namespace layout::util
