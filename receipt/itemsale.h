#pragma once

#include <QString>
#include <QStringList>

class StatusText;

// The argument texts of an item sale and the entries of its tax-rate list.
namespace itemsale {

// Entries 0 to 15 are the printer's tax-rate positions; the index of an entry is what is sent.
constexpr int TaxRatePositions = 16;
constexpr int Exempt = 17; // "Isento", selected each time the dialog is activated

// The 19 entries of the tax-rate list, in the order of their indexes.
QStringList taxRateEntries();

// The entry text of a tax-rate position once its status has been read from the printer:
// "Alíquota 3 - 17,00% ICMS", "Alíquota 9 - 05,00% ISSQN", "Alíquota 12 - livre".
QString taxRateEntry(int position, const StatusText& status);

// "001" and "000" make "001,000": both parts as typed.
QString quantity(const QString& whole, const QString& fraction);

// The digit setting's text: "2", "3" or "4" for the choices 0 to 2, "2" without a choice.
QString digits(int choice);

} // namespace itemsale
