// Driver calls per second for complete receipts (header, 19 items, payment, finish) on the
// virtual printer, with the protocol log off and on. Runs in a fresh temporary folder, since the
// printer keeps its files in the working directory.
//
//   receipt_bench [receipts]     (default 20 receipts per mode)
#include <tarvik.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kItems = 19;
constexpr int kCallsPerReceipt = 1 + kItems + 2;

bool sellOneReceipt()
{
    bool ok = ecfImpCab(0) == 0;
    for (int i = 0; i < kItems && ok; ++i) {
        const std::string code = std::to_string(1000 + i);
        ok = ecfVendaItem3d(code.c_str(), "ITEM DE TESTE", "001,000", "150", i % 6, "UN", "2") == 0;
    }
    ok = ok && ecfPagamento(0, "00", "5000", 0) == 0;
    ok = ok && ecfFimTransVinc("BENCH", "00") == 0;
    return ok;
}

double callsPerSecond(int receipts, int logging)
{
    dllActiveDebug(logging);
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < receipts; ++r) {
        if (!sellOneReceipt()) {
            std::fprintf(stderr, "receipt %d was refused\n", r);
            std::exit(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    dllActiveDebug(0);
    return receipts * kCallsPerReceipt / elapsed.count();
}

} // namespace

int main(int argc, char** argv)
{
    const int receipts = argc > 1 ? std::atoi(argv[1]) : 20;
    char folder[] = "/tmp/tarvik-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) {
        std::perror("temporary folder");
        return 1;
    }
    sellOneReceipt(); // the first call creates the printer's files
    const double off = callsPerSecond(receipts, 0);
    const double on = callsPerSecond(receipts, 1);
    std::printf("%d receipts of %d calls per mode, working folder %s\n", receipts,
                kCallsPerReceipt, folder);
    std::printf("protocol log off: %.0f calls/s (%.1f receipts/s)\n", off, off / kCallsPerReceipt);
    std::printf("protocol log on:  %.0f calls/s (%.1f receipts/s)\n", on, on / kCallsPerReceipt);
    return 0;
}
