#pragma once

#include <QString>

// The error list "errosecf.txt" that "Suporte > Códigos de erro" opens: the working folder's own
// copy when there is one, else the copy built beside the program, else the one installed with it
// (<prefix>/share/calvora). When none exists, the working folder's name, so that opening it fails
// as "file not found".
QString errorListFile(const QString& programDir);
