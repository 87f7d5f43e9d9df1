#pragma once

#include "driver/statustext.h"

#include <QString>
#include <optional>

// The printer status (ecfStatusImp) and receipt status (ecfStatusCupom) texts, decoded.
namespace printerstatus {

// The meaning of an internal state number: "livre", "em venda", ... or "EM ESTADO DESCONHECIDO".
QString stateMeaning(int state);

enum class Sensor { Paper, Authentication, Drawer };
// Position of the sensor's flag in the printer status text: 6, 7 or 8.
int sensorPosition(Sensor sensor);
// "0" shows the sensor's "0 = ..." text, any other character its "1 = ..." text; a flag the
// text does not reach shows nothing.
QString sensorText(Sensor sensor, const QString& flag);

// The kind of document in progress (receipt status position 5): "0 = em cupom fiscal", ...; any
// other character gives nothing, and the field keeps what it showed.
std::optional<QString> documentKind(const QString& flag);

} // namespace printerstatus
