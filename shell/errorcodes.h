#pragma once

#include <QString>
#include <optional>

// The printer's refusals: the message of an error number, when it has one.
std::optional<QString> errorMessage(int errorCode);
