// A point-of-sale program of its own: prints receipts on the virtual printer of a folder
// through libtarvik, in a process of its own, as the programs Bobina watches do.
//   bobina_print FOLDER DESCRIPTION   one receipt selling DESCRIPTION
//   bobina_print FOLDER               a receipt per line read ("DESCRIPTION"), each answered
//                                     with "ok <CLOCK_MONOTONIC ns>" once the library answered
#include <tarvik.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

int receipt(const std::string& description) {
    if (int r = ecfImpCab(0))
        return r;
    if (int r = ecfVendaItem3d("1", description.c_str(), "1", "1000", 0, "UN", "2"))
        return r;
    if (int r = ecfPagamento(0, "00", "1000", 0))
        return r;
    return ecfFimTransVinc("OPERADOR", "00");
}

// The terminal speaks UTF-8, the printer Windows-1252 (the Latin-1 letters are the same).
std::string toWindows1252(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            out += static_cast<char>(((c & 0x1F) << 6) | (utf8[++i] & 0x3F));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: bobina_print FOLDER [DESCRIPTION]\n");
        return 2;
    }
    if (argc >= 3) {
        const int r = receipt(toWindows1252(argv[2]));
        if (r)
            std::fprintf(stderr, "bobina_print: the printer answered %d\n", r);
        return r ? 1 : 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const int r = receipt(toWindows1252(line));
        std::printf("%s %lld\n", r ? "erro" : "ok", monotonicNs());
        std::fflush(stdout);
    }
    return 0;
}
