// A client process of the driver library for tests of several clients on one device: sells
// COUNT items into the receipt open on the printer the library reaches (TARVIK_COM1 names the
// device), each described <TAG NNNN>, and prints one line per item: its description and the
// answer it got.
//
//   tarvik_seller TAG COUNT
#include <tarvik.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("uso: tarvik_seller MARCA QUANTIDADE\n", stderr);
        return 2;
    }
    const std::string tag = argv[1];
    const int count = std::atoi(argv[2]);
    for (int i = 1; i <= count; ++i) {
        char description[32];
        std::snprintf(description, sizeof description, "<%s %04d>", tag.c_str(), i);
        const int answer = ecfVendaItem3d("1001", description, "001,000", "150", 0, "UN", "2");
        std::printf("%s %d\n", description, answer);
        std::fflush(stdout);
    }
    return 0;
}
