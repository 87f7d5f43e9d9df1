#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The printer's refusals: the message of an error number, when it has one.
std::optional<QString> errorMessage(int errorCode);

// The list of error numbers shipped beside the program as "errosecf.txt": one line per number
// with its message ("  4 - Impressora fora de linha ou desligada."), in ascending order, in
// Windows-1252 with CR LF line ends.
QByteArray errorListFile();
