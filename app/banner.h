#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What the main window says of each printer state; nothing for a state it does not name.
std::optional<QString> bannerText(int32_t printerState);

// Why a sale may not start in this state; nothing when it may.
std::optional<QString> saleRefusal(int32_t printerState);

// States in which no receipt is open, so a sale starts by printing the header.
bool saleNeedsHeader(int32_t printerState);
