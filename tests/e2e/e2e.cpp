/*
 * Reads the printed paper roll as Unicode text, empty if it cannot be opened.
 */
#include "tests/e2e/e2e.h"

#include "driver/cp1252.h"

#include <QFile>

QString EndToEnd::paperRoll() const {
    QFile roll(QStringLiteral("tarvik_bobina.txt"));
    if (!roll.open(QIODevice::ReadOnly))
        return {};
    return cp1252::decode(roll.readAll());
}
