/*
 * Supplies random numbers from a replaceable generator shared by the whole process, falling back
 * to a randomly seeded engine while none is installed.
 */
#include "layout/util/RandomSource.h"

#include <cmath>
#include <random>
#include <utility>

namespace layout::util {

namespace {

RandomSource::Generator& current() {
    static RandomSource::Generator generator;
    return generator;
}

double defaultNext() {
    static std::mt19937_64 engine{std::random_device{}()};
    static std::uniform_real_distribution<double> uniform(0.0, 1.0);
    return uniform(engine);
}

}  // namespace

double RandomSource::next() {
    auto& generator = current();
    double value = generator ? generator() : defaultNext();
    // Keep the promise of [0, 1) even for a careless test generator.
    if (!(value >= 0.0)) value = 0.0;
    // The largest double below 1 keeps floor((i + 1) * value) in shuffleArray() at i or less.
    if (value >= 1.0) value = std::nextafter(1.0, 0.0);
    return value;
}

void RandomSource::set(Generator generator) { current() = std::move(generator); }

ScopedRandomSource::ScopedRandomSource(RandomSource::Generator generator)
    : previous_(std::move(current())) {
    current() = std::move(generator);
}

// Nested scopes must end in reverse order, because each puts back just the generator it found.
ScopedRandomSource::~ScopedRandomSource() { current() = std::move(previous_); }

}  // namespace layout::util
