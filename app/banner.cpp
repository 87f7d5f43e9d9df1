/*
 * Turns the printer's numeric state into the Portuguese words the main window shows, and decides
 * from the same number whether a sale is refused or has to begin with a header.
 */
#include "app/banner.h"

std::optional<QString> bannerText(int32_t printerState) {
    switch (printerState) {
    case 0:
        return QStringLiteral("livre");
    case 65:
        return QStringLiteral("em venda");
    case 90:
        return QStringLiteral("com cupom aberto");
    case 99:
        return QStringLiteral("em intervenção técnica");
    case 100:
        return QStringLiteral("em período de venda");
    case 113:
        return QStringLiteral("esperando fechamento");
    case 115:
        return QStringLiteral("com o fechamento do dia já feito");
    case 122:
        return QStringLiteral("em relatório");
    case 123:
        return QStringLiteral("em pagamento");
    case 124:
        return QStringLiteral("em linha comercial");
    default:
        return std::nullopt;
    }
}

// Refuses 113, 115, 123 and 124 only; a state bannerText cannot name passes too. State 65 gives
// nullopt, so the sale goes on.
std::optional<QString> saleRefusal(int32_t printerState) {
    switch (printerState) {
    case 113:
        return QStringLiteral(
            "A impressora está aguardando fechamento e não pode realizar vendas neste estado.");
    case 115:
        return QStringLiteral("O fechamento do dia corrente já foi realizado. A impressora não "
                              "pode realizar vendas neste estado.");
    case 123:
        return QStringLiteral(
            "A impressora está em pagamento. Neste estado, não é possível vender novos itens.");
    case 124:
        return QStringLiteral("A impressora está em linhas comerciais. Neste estado, não é "
                              "possível vender novos itens.");
    default:
        return std::nullopt;
    }
}

// Shares no state with saleRefusal, so a caller that tests the refusal first never prints a header
// for a sale it then turns down.
bool saleNeedsHeader(int32_t printerState) {
    return printerState == 0 || printerState == 100;
}
