// Commands of the virtual printer still to be modelled: each answers "Comando inválido.".
#include "printer.h"

#include "errors.h"
#include "statustext.h"

namespace tarvik {

// Answers a set of printer commands with one fixed code. The arguments are left unnamed because
// none is read, and no call here touches st_, ctl_ or the roll. The result therefore says nothing
// about the arguments or about the printer's condition: valid and invalid values get the same
// answer. No order of calls matters, since nothing is remembered from one to the next.
int Printer::vendaItem3d(const std::string&, const std::string&, const std::string&,
                         const std::string&, int, const std::string&, const std::string&) {
    return err::InvalidCommand;
}
int Printer::vendaItem(const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, int) {
    return err::InvalidCommand;
}
int Printer::cancItem(const std::string&) { return err::InvalidCommand; }
int Printer::cancItemDef(const std::string&, const std::string&) { return err::InvalidCommand; }
int Printer::descItem(int, const std::string&, const std::string&) { return err::InvalidCommand; }
// No subtotal is adjusted, so a caller must not count the discount or surcharge as applied.
int Printer::acresDescSubTotal(int, int, const std::string&, const std::string&) {
    return err::InvalidCommand;
}
int Printer::pagamento(int, const std::string&, const std::string&, int) {
    return err::InvalidCommand;
}
int Printer::pagTransfer(const std::string&, const std::string&, const std::string&) {
    return err::InvalidCommand;
}
int Printer::vendaItem78(const std::string&, const std::string&, int) {
    return err::InvalidCommand;
}
int Printer::inicCNFVinculado(const std::string&, const std::string&, const std::string&) {
    return err::InvalidCommand;
}
int Printer::impLinha(const std::string&) { return err::InvalidCommand; }
int Printer::autentica(const std::string&) { return err::InvalidCommand; }
int Printer::infoCliente(const std::string&, const std::string&) { return err::InvalidCommand; }
// The bank, the amount and the date go unchecked: bank 1000 gets the same answer as bank 1.
int Printer::cheque(ChequeModel, int, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&, const std::string&,
                    const std::string&) {
    return err::InvalidCommand;
}
int Printer::cargaAliq(const std::string&, const std::string&, const std::string&) {
    return err::InvalidCommand;
}
int Printer::payPatterns(const std::string&, const std::string&) { return err::InvalidCommand; }
int Printer::progNFComprov(const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&) {
    return err::InvalidCommand;
}
int Printer::progHeader(const std::string&, const std::string&, const std::string&, int, int,
                        const std::string&, const std::string&, const std::string&) {
    return err::InvalidCommand;
}
// The clock offset stays as it was, whatever date is passed.
int Printer::acertaData(int, int, int, int, int, int) { return err::InvalidCommand; }
int Printer::prgCod(int) { return err::InvalidCommand; }
int Printer::cargaCodCripto(const std::string&) { return err::InvalidCommand; }
int Printer::grava(const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&) {
    return err::InvalidCommand;
}
// No total, table or counter is erased by this call, and the restart count does not rise.
int Printer::resetRam() { return err::InvalidCommand; }

} // namespace tarvik
