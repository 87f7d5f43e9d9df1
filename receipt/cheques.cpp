/*
 * Supplies the fixed texts and the bank list used to fill a cheque, together with the small
 * conversions that turn a list entry or a date into the text to be sent. Nothing here keeps state:
 * each function builds its result anew from constants or from its argument. The list and bankCode
 * depend on each other, because the code is cut from the entry by position and not looked up.
 */
#include "receipt/cheques.h"

#include <QDate>

namespace cheques {

// Goes with every cheque, whichever printer function is used. The operator has no field for it in
// the dialog, so another city means changing this constant.
QString city() {
    return QStringLiteral("Vale Dourado");
}

// Sent as the last argument of the two cheque functions with a short date, and before the currency
// names in the version 3.00 one.
QString specialField() {
    return QStringLiteral("Campo Especial");
}

// Used by the version 3.00 cheque only; the other two printer functions take no currency names.
QString currencySingular() {
    return QStringLiteral("REAL");
}

QString currencyPlural() {
    return QStringLiteral("REAIS");
}

// Every entry must begin with a code of exactly three digits, padded with zeros, since bankCode
// keeps just the first three characters. An entry written as "33 - Banco" would yield "33 " with a
// trailing space. The order matters only for display: what is sent comes from the entry's text and
// not from its index, so entries can be added or moved freely.
QStringList banks() {
    return {
        QStringLiteral("001 - Banco do Brasil S. A."),
        QStringLiteral("003 - Banco da Amazônia"),
        QStringLiteral("004 - Banco do Nordeste do Brasil S. A."),
        QStringLiteral("006 - Banco Nacional de Crédito Cooperativo S. A."),
        QStringLiteral("008 - Banco Meridional do Brasil S. A."),
        QStringLiteral("022 - Banco de Crédito Real de Minas Gerais S. A."),
        QStringLiteral("027 - Banco do Estado de Santa Catarina S. A."),
        QStringLiteral("028 - Banco do Estado da Bahia S. A."),
        QStringLiteral("029 - Banco do Estado do Rio de Janeiro"),
        QStringLiteral("031 - Banco do Estado de Goiás S. A."),
        QStringLiteral("033 - Banco do Estado de São Paulo S. A."),
        QStringLiteral("034 - Banco do Estado do Amazonas S. A."),
        QStringLiteral("037 - Banco do Estado do Pará S. A."),
        QStringLiteral("038 - Banco do Estado do Paraná S. A."),
        QStringLiteral("039 - Banco do Estado do Piauí S. A."),
        QStringLiteral("041 - Banco do Estado do Rio Grande do Sul S. A."),
        QStringLiteral("048 - Banco do Estado de Minas Gerais S. A."),
        QStringLiteral("070 - Banco Regional de Brasília S. A."),
        QStringLiteral("104 - Caixa Econômica Federal"),
        QStringLiteral("106 - Banco Crefisul S. A."),
        QStringLiteral("151 - Caixa Econômica do Estado de São Paulo"),
        QStringLiteral("152 - Caixa Econômica do Estado de Goiás"),
        QStringLiteral("153 - Caixa Econômica do Estado do Rio Grande do Sul"),
        QStringLiteral("168 - Banco Montreal S. A."),
        QStringLiteral("215 - Banco América do Sul S. A."),
        QStringLiteral("230 - Banco Bandeirante S. A."),
        QStringLiteral("231 - Banco Boavista S. A."),
        QStringLiteral("237 - Banco Brasileiro de Desconto S. A."),
        QStringLiteral("244 - Banco Cidade S. A."),
        QStringLiteral("275 - Banco Real S. A."),
        QStringLiteral("282 - Banco Brasileiro Comercial S. A."),
        QStringLiteral("291 - Banco de Crédito Nacional S. A."),
        QStringLiteral("294 - Banco de Crédito Real do Rio Grande do Sul S. A."),
        QStringLiteral("302 - Banco do Progresso S. A."),
        QStringLiteral("308 - Banco Comercial Bancesa S. A."),
        QStringLiteral("320 - Banco Industrial e Comercial S. A."),
        QStringLiteral("334 - Banco Econômico S. A."),
        QStringLiteral("341 - Banco Itaú S. A."),
        QStringLiteral("344 - Banco Mercantil de Pernambuco S. A."),
        QStringLiteral("346 - Banco Francês e Brasileiro S. A."),
        QStringLiteral("347 - Banco Sudameris do Brasil"),
        QStringLiteral("353 - Banco Geral do Comércio S. A."),
        QStringLiteral("356 - Banco Holandês Unido S. A."),
        QStringLiteral("369 - DigiBanco Banco Comercial S. A."),
        QStringLiteral("370 - Banco Europeu para a América Latina S. A."),
        QStringLiteral("372 - Banco Itamarati S. A."),
        QStringLiteral("376 - Banco Chase Manhattan S. A."),
        QStringLiteral("388 - Banco Mercantil de Descontos S. A."),
        QStringLiteral("389 - Banco Mercantil do Brasil S. A."),
        QStringLiteral("392 - Banco Mercantil de São Paulo S. A."),
        QStringLiteral("394 - Banco Mercantil de Crédito S. A."),
        QStringLiteral("399 - Banco Bamerindus do Brasil S. A."),
        QStringLiteral("409 - Banco UniBanco - União de Bancos Brasileiros S. A."),
        QStringLiteral("415 - Banco Nacional S. A."),
        QStringLiteral("420 - Banorte - Banco Nacional do Norte S. A."),
        QStringLiteral("422 - Banco Safra S. A."),
        QStringLiteral("424 - Banco Noroeste S. A."),
        QStringLiteral("434 - Banco de Fortaleza S. A."),
        QStringLiteral("453 - Banco Rural S. A."),
        QStringLiteral("456 - Banco de Tokyo S. A."),
        QStringLiteral("472 - Lloyds Bank PLC"),
        QStringLiteral("477 - CityBank N. A."),
        QStringLiteral("479 - The First National Bank of Boston"),
        QStringLiteral("483 - Banco Agrimisa S. A."),
        QStringLiteral("487 - Banco Bank AG"),
        QStringLiteral("494 - Banco de la Oriental del Uruguay"),
        QStringLiteral("498 - Banco Exterior de Spaña S. A."),
        QStringLiteral("602 - Banco Patente S. A."),
        QStringLiteral("605 - Banco Pão de Açúcar S. A."),
        QStringLiteral("947 - Modelo genérico usado pela VELTRONA Eletrônica"),
        QStringLiteral("998 - Modelo genérico"),
        QStringLiteral("999 - Modelo genérico"),
    };
}

// For "237 - Banco Brasileiro de Desconto S. A." this gives "237". A text shorter than three
// characters comes back whole, and an empty one stays empty, so the caller still has to check that
// the result converts to a number.
QString bankCode(const QString& entry) {
    return entry.left(3);
}

// The parts are padded with zeros and have no separators, so the length is always six for a valid
// date: 7 March 2001 becomes "070301". An invalid date gives an empty string.
QString shortDate(const QDate& date) {
    return date.toString(QStringLiteral("ddMMyy"));
}

// Same order of parts with the century kept, eight characters: 7 March 2001 becomes "07032001".
QString longDate(const QDate& date) {
    return date.toString(QStringLiteral("ddMMyyyy"));
}

} // namespace cheques
