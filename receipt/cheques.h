#pragma once

#include <QString>
#include <QStringList>

class QDate;

// The bank list and the fixed argument texts of cheque filling.
namespace cheques {

// The model chosen when the dialog becomes active: its number picks the printer function.
constexpr int Belmar = 22;
constexpr int Corsel = 11;

// Printed on every cheque besides what the operator types.
QString city();
QString specialField();
// The currency names the version 3.00 cheque writes the amount in words with.
QString currencySingular();
QString currencyPlural();

// "001 - Banco do Brasil S. A." ... "999 - Modelo genérico": the code, " - " and the name.
QStringList banks();

// The part of a bank entry that is sent, converted to an integer: its first three characters.
QString bankCode(const QString& entry);

// The cheque's date, day, month and year: "ddMMyy", and "ddMMyyyy" for the version 3.00 cheque.
QString shortDate(const QDate& date);
QString longDate(const QDate& date);

} // namespace cheques
