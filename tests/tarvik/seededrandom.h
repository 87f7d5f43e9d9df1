// What the fuzz runs share: a count or seed read from the environment, so long runs can choose
// their own, and a random source that replays exactly from its seed.
#ifndef TARVIK_TESTS_SEEDEDRANDOM_H
#define TARVIK_TESTS_SEEDEDRANDOM_H

#include <cstdlib>
#include <random>

// The number in the environment variable `name`, or `fallback` when it is unset or empty.
inline unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text == nullptr || *text == '\0' ? fallback : std::strtoul(text, nullptr, 10);
}

class SeededRandom {
public:
    explicit SeededRandom(unsigned long seed) : random_(seed) {}

    // A number in [0, n).
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    std::mt19937_64 random_;
};

#endif
