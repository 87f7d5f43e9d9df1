#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class Printer;

// The seven reports and closings the operator confirms, keyed by their operation code.
namespace operations {

enum Code : int32_t {
    FinishSale = 6,
    CancelSale = 7,
    ManagementX = 10,
    ManagementZ = 11,
    ReductionZ = 13,
    ReadingX = 14,
    CancelLastReceipt = 199,
};

// The question put to the operator, or nothing for a code without an operation.
std::optional<QString> question(int32_t code);

// Calls the printer for the operation; nothing (and no call) for a code without one.
std::optional<int32_t> perform(Printer& printer, int32_t code, const QString& operatorName,
                               const QString& count);

} // namespace operations
