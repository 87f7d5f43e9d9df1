/*
 * Translates single codes from the printer's status answers into the Portuguese texts shown to the
 * operator. The functions work on values already cut out of the answer and keep no state. They
 * differ on a code they do not list: stateMeaning() has a fixed text for it, sensorText() treats
 * it like "1", and documentKind() returns no value.
 */
#include "status/printerstatus.h"

namespace printerstatus {

QString stateMeaning(int state) {
    switch (state) {
    case 0:
        return QStringLiteral("livre");
    case 65:
        return QStringLiteral("em venda");
    case 90:
        return QStringLiteral("cupom aberto");
    case 99:
        return QString::fromUtf8("em intervenção técnica");
    case 100:
        return QString::fromUtf8("em período de venda");
    case 113:
        return QStringLiteral("esperando fechamento");
    case 115:
        return QString::fromUtf8("fechamento do dia já feito");
    case 122:
        return QString::fromUtf8("relatório");
    case 123:
        return QStringLiteral("em pagamento");
    case 124:
        return QStringLiteral("em linha comercial");
    default:
        // Also the result for 3, the number PrinterStatusDialog uses when the printer answers with
        // an error.
        return QStringLiteral("EM ESTADO DESCONHECIDO");
    }
}

int sensorPosition(Sensor sensor) {
    switch (sensor) {
    case Sensor::Paper:
        return 6;
    case Sensor::Authentication:
        return 7;
    case Sensor::Drawer:
        return 8;
    }
    // Reached only by a value that is none of the enumerators; it gets the position of the paper
    // sensor.
    return 6;
}

QString sensorText(Sensor sensor, const QString& flag) {
    // This test must come first: an empty flag is not "0", so for the paper sensor it would
    // otherwise show "1 = papel acabando".
    if (flag.isEmpty())
        return {};
    const bool zero = flag == u"0";
    switch (sensor) {
    case Sensor::Paper:
        return zero ? QStringLiteral("0 = com papel") : QStringLiteral("1 = papel acabando");
    case Sensor::Authentication:
        return zero ? QStringLiteral("0 = documento posicionado")
                    : QString::fromUtf8("1 = não há documento presente");
    case Sensor::Drawer:
        return zero ? QStringLiteral("0 = gaveta aberta ou inexistente")
                    : QStringLiteral("1 = gaveta fechada");
    }
    return {};
}

std::optional<QString> documentKind(const QString& flag) {
    if (flag == u"0")
        return QStringLiteral("0 = em cupom fiscal");
    if (flag == u"1")
        return QString::fromUtf8("1 = em cupom não fiscal");
    if (flag == u"2")
        return QStringLiteral("2 = fora de cupom");
    return std::nullopt;
}

} // namespace printerstatus
