/*
 * Maps an operation code to its question and to its printer call. The two switches cover the same
 * seven codes and must be kept in step, or an operation would be asked about and not performed, or
 * the reverse.
 */
#include "shell/operations.h"

#include "driver/printer.h"

namespace operations {

std::optional<QString> question(int32_t code) {
    // The code arrives as a plain integer, so any value is possible: 7 gives the cancelling
    // question, 8 gives nothing.
    switch (code) {
    case FinishSale:
        return QStringLiteral("Você está finalizando a operação. Prosseguir?");
    case CancelSale:
        return QStringLiteral("Você está prestes a cancelar a venda. Prosseguir?");
    case ManagementX:
        return QStringLiteral("Será efetuada uma leitura X gerencial. Confirma?");
    case ManagementZ:
        return QStringLiteral("Será efetuada uma redução Z gerencial. Confirma?");
    case ReductionZ:
        return QStringLiteral("Você está prestes a realizar o fechamento do dia!");
    case ReadingX:
        return QStringLiteral("Você confirma a impressão de uma leitura X?");
    case CancelLastReceipt:
        return QStringLiteral("Você irá cancelar o último cupom emitido. Prosseguir?");
    default:
        return std::nullopt;
    }
}

std::optional<int32_t> perform(Printer& printer, int32_t code, const QString& operatorName,
                               const QString& count) {
    switch (code) {
    case FinishSale:
        // The one operation that uses the count; the others ignore it.
        return printer.ecfFimTransVinc(operatorName, count);
    case CancelSale:
        return printer.ecfCancVenda(operatorName);
    case ManagementX:
        return printer.ecfLXGerencial(operatorName);
    case ManagementZ:
        return printer.ecfRZGerencial(operatorName);
    case ReductionZ:
        return printer.ecfReducaoZ(operatorName);
    case ReadingX:
        return printer.ecfLeituraX(operatorName);
    case CancelLastReceipt:
        return printer.ecfCancDoc(operatorName);
    default:
        // Empty means that the printer was not called, which differs from 0, a value a call can
        // return.
        return std::nullopt;
    }
}

} // namespace operations
