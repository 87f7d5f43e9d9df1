/*
 * Runs two threads that ask for different status texts at the same time and adds up, in one shared
 * atomic, the reads that came out wrong.
 */
#include "tests/tarvik/threadtexts.h"

#include <tarvik.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

int textsNotTheirOwn(int rounds) {
    std::atomic<int> wrong{0};
    const auto ask = [&wrong, rounds](const char* (*status)(), std::size_t size) {
        for (int i = 0; i < rounds; ++i) {
            const char* text = status();
            // This copy is compared with a second read through the same pointer, which exposes a
            // buffer rewritten in between.
            const std::string first = text;
            if (first.size() != size || first.rfind("Erro", 0) == 0 || std::string(text) != first) {
                ++wrong;
            }
        }
    };
    std::thread printer(
        ask, [] { return ecfStatusImp(); }, 8);
    std::thread receipt(
        ask, [] { return ecfStatusCupom(nullptr); }, 67);
    printer.join();
    receipt.join();
    return wrong.load();
}
