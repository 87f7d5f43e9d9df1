// Request frames as the library builds them, for tests that speak to the device directly.
#ifndef TESTS_TARVIKD_REQUESTS_H
#define TESTS_TARVIKD_REQUESTS_H

#include "tarvik/device/commands.h"
#include "tarvik/device/frame.h"

#include <string>
#include <vector>

inline tarvik::device::Arg integer(int value) {
    return {tarvik::device::ArgKind::Integer, std::to_string(value)};
}
inline tarvik::device::Arg integer(const std::string& value) {
    return {tarvik::device::ArgKind::Integer, value};
}
inline tarvik::device::Arg text(const std::string& value) {
    return {tarvik::device::ArgKind::Text, value};
}
inline std::string request(uint16_t seq, const char* name,
                           const std::vector<tarvik::device::Arg>& args) {
    return *tarvik::device::encodeFrame(
        {seq, tarvik::device::commandNumber(name), tarvik::device::encodeArgs(args)});
}
// One item of 1,50 at the first tax rate.
inline std::vector<tarvik::device::Arg> saleArgs() {
    return {text("1001"), text("ITEM"), text("001,000"), text("150"),
            integer(0),   text("UN"),   text("2")};
}

#endif
