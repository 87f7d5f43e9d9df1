// The receipt both driver benches sell: header, kItems items, payment, finish.
#pragma once

#include <tarvik.h>

#include <string>

namespace bench {

constexpr int kItems = 19;
constexpr int kCallsPerReceipt = 1 + kItems + 2;

// False as soon as the printer refuses a call.
inline bool sellOneReceipt() {
    bool ok = ecfImpCab(0) == 0;
    for (int i = 0; i < kItems && ok; ++i) {
        const std::string code = std::to_string(1000 + i);
        ok = ecfVendaItem3d(code.c_str(), "ITEM DE TESTE", "001,000", "150", i % 6, "UN", "2") == 0;
    }
    ok = ok && ecfPagamento(0, "00", "5000", 0) == 0;
    ok = ok && ecfFimTransVinc("BENCH", "00") == 0;
    return ok;
}

} // namespace bench
