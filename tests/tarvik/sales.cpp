/*
 * Cuts numbers out of the printer's status texts and sells one item with fixed quantity, unit and
 * tax position; std::stoi drops leading zeros.
 */
#include "tests/tarvik/sales.h"

#include <tarvik.h>

#include <cstdint>
#include <string>

int coo() {
    int32_t one = 1;
    return std::stoi(std::string(ecfStatusCupom(&one)).substr(5, 6));
}

int items() {
    return std::stoi(std::string(ecfStatusNumItens()));
}

int sell(int code, const char* price) {
    const std::string text = std::to_string(code);
    return ecfVendaItem3d(text.c_str(), ("ITEM " + text).c_str(), "1", price, 0, "UN", "2");
}
