/*
 * Gives each printer function its number on the line and finds the name again from the number.
 * Both directions use the position in one table, so they cannot disagree.
 */
#include "tarvik/device/commands.h"

#include <iterator>

namespace tarvik::device {

namespace {

// The position is the number: a name inserted, moved or removed here renumbers those behind it,
// and a client and a device built from different tables would then run different functions. New
// names go at the end.
constexpr std::string_view kNames[] = {
    "ecfImpCab",
    "ecfVendaItem3d",
    "ecfVenda_Item",
    "ecfCancItem",
    "ecfCancItemDef",
    "ecfDescItem",
    "ecfCancAcresDescSubTotal",
    "ecfPagamento",
    "ecfPagTransfer",
    "ecfInfosCupom",
    "ecfFimTransVinc",
    "ecfCancVenda",
    "ecfCancDoc",
    "ecfLeituraX",
    "ecfReducaoZ",
    "ecfLXGerencial",
    "ecfRZGerencial",
    "ecfLeituraXSerial",
    "ecfLeitMemFisc",
    "ecfInicCupomNFiscal",
    "ecfVendaItem78",
    "ecfInicCNFVinculado",
    "ecfImpLinha",
    "ecfLineFeed",
    "ecfAbreGaveta",
    "ecfAutentica",
    "ecfInfoCliente",
    "ecfImpCheque",
    "ecfChequeBelmar300",
    "ecfImpChequeCorsel",
    "ecfStatusImp",
    "ecfStatusCupom",
    "ecfStatusAliquotas",
    "ecfStatusPayTypes",
    "ecfStatusDocsNFs",
    "ecfStatusVincs",
    "ecfStatusUser",
    "ecfStatusEquipo",
    "ecfStatusTroco",
    "ecfStatusNumItens",
    "ecfCargaAliqSelect",
    "ecfPayPatterns",
    "ecfProgNFComprov",
    "ecfProgHeader30",
    "ecfAcertaData",
    "ecfPrgCod",
    "ecfCargaCodCripto",
    "ecfGrava",
    "ecfResetRAM",
};

} // namespace

unsigned char commandNumber(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) {
            // Shifted by one so that 0 stays free for "unknown": ecfVendaItem3d at index 1 gets
            // number 2, and commandName(2) looks at index 1 again.
            return static_cast<unsigned char>(i + 1);
        }
    }
    return 0;
}

std::string_view commandName(unsigned char number) {
    return number >= 1 && number <= std::size(kNames) ? kNames[number - 1] : std::string_view();
}

unsigned char commandCount() {
    return static_cast<unsigned char>(std::size(kNames));
}

} // namespace tarvik::device
