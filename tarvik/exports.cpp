// The driver's C functions: each one hands its arguments to the virtual printer through a
// session, which logs the call and its answer while debug logging is on.
#include <tarvik.h>

#include "tarvik/device/client.h"
#include "tarvik/errors.h"
#include "tarvik/printer.h"
#include "tarvik/protocollog.h"
#include "tarvik/session.h"
#include "tarvik/statustext.h"

using tarvik::Access;
using tarvik::Printer;
using tarvik::runAction;
using tarvik::runLibraryAction;
using tarvik::runLibraryText;
using tarvik::runStatus;
using tarvik::textOf;

namespace {

// Shared path of the exported calls that command the printer and answer with a number. The
// commands given here mostly capture the caller's parameters by reference, and args refers to a
// temporary array that lives only until the calling statement ends, so both must be used up before
// this returns; keeping either for later would leave dangling references. The name is a literal
// typed at each call, not derived from the function, so a renamed or copied export needs its
// literal changed too.
int32_t printerAction(const char* name, std::initializer_list<tarvik::LogArg> args,
                      const std::function<int(Printer&)>& command) {
    // Access::Printer is fixed here, so a command that needs another kind of access has to call
    // runAction itself, as ecfResetRAM does.
    return runAction(name, args, Access::Printer, command);
}

} // namespace

extern "C" {

// Goes through runLibraryAction, whose command receives no Printer: choosing a port is settled by
// the library, not by a printer method.
int32_t ChangePort(int32_t port) {
    // The in-process printer answers on either serial port; a device configured for the port
    // answers the calls that follow.
    return runLibraryAction("ChangePort", {port}, [&] {
        // Only 0 and 1 pass. Port 2 differs from both, so the call answers 136 before selectPort
        // is reached and the earlier selection stays; a negative port ends the same way.
        if (port != 0 && port != 1) {
            return tarvik::err::WrongParameter;
        }
        // Reached only with a checked port, so the check above has to stay ahead of it.
        tarvik::device::selectPort(port);
        return tarvik::err::Ok;
    });
}

// The switch is set on different sides of the logged call, so that both the call that turns
// logging on and the one that turns it off fall within the logged period. Any nonzero value counts
// as on: 5 enables logging first and then runs the call, while 0 runs the call first and disables
// logging afterwards.
int32_t dllActiveDebug(int32_t on) {
    if (on != 0) {
        tarvik::setDebugLogging(true);
    }
    // The action itself does nothing but answer 0; the call is made for its log entry. Its result
    // is held in a variable because switching off has to wait until the entry is written.
    const int32_t result = runLibraryAction("dllActiveDebug", {on}, [] { return 0; });
    if (on == 0) {
        // Moving this ahead of the call above would drop the closing entry from the log.
        tarvik::setDebugLogging(false);
    }
    return result;
}

// The option is handed over for the log only; the command does not capture it, so the same version
// text is produced whatever the caller asks for.
tv_text ecfDLLVersion(int32_t option) {
    return runLibraryText("ecfDLLVersion", {option},
                          [] { return std::string(tarvik::kLibraryVersion); });
}

int32_t ecfImpCab(int32_t headerOptions) {
    return printerAction("ecfImpCab", {headerOptions},
                         [&](Printer& p) { return p.impCab(headerOptions); });
}

// The quantity comes as one text and the number of price decimals as a separate text at the end.
// ecfVenda_Item is the other sale call, with the quantity in two parts and no unit or decimals.
int32_t ecfVendaItem3d(tv_text code, tv_text description, tv_text quantity, tv_text unitPrice,
                       int32_t taxIndex, tv_text unit, tv_text priceDecimals) {
    return printerAction(
        "ecfVendaItem3d", {code, description, quantity, unitPrice, taxIndex, unit, priceDecimals},
        [&](Printer& p) {
            // The texts are converted inside the command, so the conversion happens only if the
            // session runs it, while the argument list above holds the values as the caller passed
            // them.
            return p.vendaItem3d(textOf(code), textOf(description), textOf(quantity),
                                 textOf(unitPrice), taxIndex, textOf(unit), textOf(priceDecimals));
        });
}

// C linkage allows no overloads, so this form of the sale needs its own name beside
// ecfVendaItem3d. Whole and fractional quantity travel as two separate texts and are not joined
// here; vendaItem receives both.
int32_t ecfVenda_Item(tv_text code, tv_text description, tv_text quantityWhole,
                      tv_text quantityFraction, tv_text unitPrice, int32_t taxIndex) {
    return printerAction(
        "ecfVenda_Item", {code, description, quantityWhole, quantityFraction, unitPrice, taxIndex},
        [&](Printer& p) {
            return p.vendaItem(textOf(code), textOf(description), textOf(quantityWhole),
                               textOf(quantityFraction), textOf(unitPrice), taxIndex);
        });
}

// Takes no item number, unlike ecfCancItemDef, which names the item to cancel.
int32_t ecfCancItem(tv_text description) {
    return printerAction("ecfCancItem", {description},
                         [&](Printer& p) { return p.cancItem(textOf(description)); });
}

// The item number is text and is passed on unparsed, so a number that is malformed or out of range
// is for cancItemDef to answer.
int32_t ecfCancItemDef(tv_text itemNumber, tv_text description) {
    return printerAction("ecfCancItemDef", {itemNumber, description}, [&](Printer& p) {
        return p.cancItemDef(textOf(itemNumber), textOf(description));
    });
}

int32_t ecfDescItem(int32_t operation, tv_text description, tv_text value) {
    return printerAction("ecfDescItem", {operation, description, value}, [&](Printer& p) {
        return p.descItem(operation, textOf(description), textOf(value));
    });
}

// Both kind and cancel are plain integers next to each other, so swapping them would still
// compile. Neither is range-checked here; acresDescSubTotal gets them as given.
int32_t ecfCancAcresDescSubTotal(int32_t kind, int32_t cancel, tv_text description,
                                 tv_text amount) {
    return printerAction(
        "ecfCancAcresDescSubTotal", {kind, cancel, description, amount}, [&](Printer& p) {
            return p.acresDescSubTotal(kind, cancel, textOf(description), textOf(amount));
        });
}

// The position and amount are texts, while cancelPrevious and extraLines are integers at the two
// ends of the list; the order matches pagamento argument for argument.
int32_t ecfPagamento(int32_t cancelPrevious, tv_text position, tv_text amount, int32_t extraLines) {
    return printerAction(
        "ecfPagamento", {cancelPrevious, position, amount, extraLines}, [&](Printer& p) {
            return p.pagamento(cancelPrevious, textOf(position), textOf(amount), extraLines);
        });
}

int32_t ecfPagTransfer(tv_text from, tv_text to, tv_text amount) {
    return printerAction("ecfPagTransfer", {from, to, amount}, [&](Printer& p) {
        return p.pagTransfer(textOf(from), textOf(to), textOf(amount));
    });
}

// The pointer is listed among the call's arguments but the command neither captures nor reads it,
// so it does not select what infosCupom returns.
tv_text ecfInfosCupom(int32_t* option) {
    return runStatus("ecfInfosCupom", {option}, [](Printer& p) { return p.infosCupom(); });
}

int32_t ecfFimTransVinc(tv_text operatorName, tv_text count) {
    return printerAction("ecfFimTransVinc", {operatorName, count}, [&](Printer& p) {
        return p.fimTransVinc(textOf(operatorName), textOf(count));
    });
}

int32_t ecfCancVenda(tv_text operatorName) {
    return printerAction("ecfCancVenda", {operatorName},
                         [&](Printer& p) { return p.cancVenda(textOf(operatorName)); });
}

int32_t ecfCancDoc(tv_text operatorName) {
    return printerAction("ecfCancDoc", {operatorName},
                         [&](Printer& p) { return p.cancDoc(textOf(operatorName)); });
}

int32_t ecfLeituraX(tv_text operatorName) {
    return printerAction("ecfLeituraX", {operatorName},
                         [&](Printer& p) { return p.leituraX(textOf(operatorName)); });
}

int32_t ecfReducaoZ(tv_text operatorName) {
    return printerAction("ecfReducaoZ", {operatorName},
                         [&](Printer& p) { return p.reducaoZ(textOf(operatorName)); });
}

int32_t ecfLXGerencial(tv_text operatorName) {
    return printerAction("ecfLXGerencial", {operatorName},
                         [&](Printer& p) { return p.lxGerencial(textOf(operatorName)); });
}

int32_t ecfRZGerencial(tv_text operatorName) {
    return printerAction("ecfRZGerencial", {operatorName},
                         [&](Printer& p) { return p.rzGerencial(textOf(operatorName)); });
}

// Returns the reading as text through runStatus, whereas ecfLeituraX answers with a number and
// takes an operator name.
tv_text ecfLeituraXSerial(void) {
    return runStatus("ecfLeituraXSerial", {}, [](Printer& p) { return p.leituraXSerial(); });
}

// Date range and reduction range are both handed over on every call, whatever the mode; nothing
// here picks between them, so leitMemFisc decides which pair counts.
int32_t ecfLeitMemFisc(int32_t mode, tv_text startDate, tv_text endDate, int32_t firstReduction,
                       int32_t lastReduction, tv_text fileName) {
    return printerAction("ecfLeitMemFisc",
                         {mode, startDate, endDate, firstReduction, lastReduction, fileName},
                         [&](Printer& p) {
                             return p.leitMemFisc(mode, textOf(startDate), textOf(endDate),
                                                  firstReduction, lastReduction, textOf(fileName));
                         });
}

int32_t ecfInicCupomNFiscal(int32_t option) {
    return printerAction("ecfInicCupomNFiscal", {option},
                         [&](Printer& p) { return p.inicCupomNFiscal(option); });
}

// The position is an integer here but a text in ecfInicCNFVinculado, so the two calls cannot share
// a converted value.
int32_t ecfVendaItem78(tv_text description, tv_text amount, int32_t position) {
    return printerAction("ecfVendaItem78", {description, amount, position}, [&](Printer& p) {
        return p.vendaItem78(textOf(description), textOf(amount), position);
    });
}

int32_t ecfInicCNFVinculado(tv_text coo, tv_text position, tv_text amount) {
    return printerAction("ecfInicCNFVinculado", {coo, position, amount}, [&](Printer& p) {
        return p.inicCNFVinculado(textOf(coo), textOf(position), textOf(amount));
    });
}

int32_t ecfImpLinha(tv_text line) {
    return printerAction("ecfImpLinha", {line},
                         [&](Printer& p) { return p.impLinha(textOf(line)); });
}

int32_t ecfLineFeed(int32_t option, int32_t lines) {
    return printerAction("ecfLineFeed", {option, lines},
                         [&](Printer& p) { return p.lineFeed(option, lines); });
}

int32_t ecfAbreGaveta(void) {
    return printerAction("ecfAbreGaveta", {}, [](Printer& p) { return p.abreGaveta(); });
}

int32_t ecfAutentica(tv_text text) {
    return printerAction("ecfAutentica", {text},
                         [&](Printer& p) { return p.autentica(textOf(text)); });
}

int32_t ecfInfoCliente(tv_text cnpj, tv_text cpf) {
    return printerAction("ecfInfoCliente", {cnpj, cpf},
                         [&](Printer& p) { return p.infoCliente(textOf(cnpj), textOf(cpf)); });
}

// The three cheque calls meet in Printer::cheque and differ in the model they pass and in whether
// the caller supplies currency names.
int32_t ecfImpCheque(int32_t bank, tv_text amount, tv_text payee, tv_text city, tv_text date,
                     tv_text special) {
    return printerAction(
        "ecfImpCheque", {bank, amount, payee, city, date, special}, [&](Printer& p) {
            // This call has no currency parameters, so constants fill the last two arguments that
            // cheque expects.
            return p.cheque(Printer::ChequeModel::Belmar, bank, textOf(amount), textOf(payee),
                            textOf(city), textOf(date), textOf(special), "", "");
        });
}

int32_t ecfChequeBelmar300(int32_t bank, tv_text amount, tv_text payee, tv_text city, tv_text date,
                           tv_text special, tv_text currencySingular, tv_text currencyPlural) {
    return printerAction(
        "ecfChequeBelmar300",
        {bank, amount, payee, city, date, special, currencySingular, currencyPlural},
        [&](Printer& p) {
            // The only cheque call that forwards currency names, singular before plural; both are
            // texts, so a swap would go unnoticed by the compiler.
            return p.cheque(Printer::ChequeModel::Belmar300, bank, textOf(amount), textOf(payee),
                            textOf(city), textOf(date), textOf(special), textOf(currencySingular),
                            textOf(currencyPlural));
        });
}

int32_t ecfImpChequeCorsel(int32_t bank, tv_text amount, tv_text payee, tv_text city, tv_text date,
                           tv_text special) {
    return printerAction(
        "ecfImpChequeCorsel", {bank, amount, payee, city, date, special}, [&](Printer& p) {
            // Same argument order as ecfImpCheque; the model value is what tells the two apart for
            // the printer.
            return p.cheque(Printer::ChequeModel::Corsel, bank, textOf(amount), textOf(payee),
                            textOf(city), textOf(date), textOf(special), "", "");
        });
}

tv_text ecfStatusImp(void) {
    return runStatus("ecfStatusImp", {}, [](Printer& p) { return p.statusImp(); });
}

// As in ecfInfosCupom, the pointer goes into the argument list only and the command ignores it.
tv_text ecfStatusCupom(int32_t* option) {
    return runStatus("ecfStatusCupom", {option}, [](Printer& p) { return p.statusCupom(); });
}

// The position is an integer and is not checked here, while ecfCargaAliqSelect takes its position
// as text.
tv_text ecfStatusAliquotas(int32_t position) {
    return runStatus("ecfStatusAliquotas", {position},
                     [&](Printer& p) { return p.statusAliquotas(position); });
}

tv_text ecfStatusPayTypes(int32_t position) {
    return runStatus("ecfStatusPayTypes", {position},
                     [&](Printer& p) { return p.statusPayTypes(position); });
}

tv_text ecfStatusDocsNFs(int32_t position) {
    return runStatus("ecfStatusDocsNFs", {position},
                     [&](Printer& p) { return p.statusDocsNFs(position); });
}

tv_text ecfStatusVincs(int32_t entry) {
    return runStatus("ecfStatusVincs", {entry}, [&](Printer& p) { return p.statusVincs(entry); });
}

tv_text ecfStatusUser(int32_t user) {
    return runStatus("ecfStatusUser", {user}, [&](Printer& p) { return p.statusUser(user); });
}

tv_text ecfStatusEquipo(void) {
    return runStatus("ecfStatusEquipo", {}, [](Printer& p) { return p.statusEquipo(); });
}

tv_text ecfStatusTroco(void) {
    return runStatus("ecfStatusTroco", {}, [](Printer& p) { return p.statusTroco(); });
}

tv_text ecfStatusNumItens(void) {
    return runStatus("ecfStatusNumItens", {}, [](Printer& p) { return p.statusNumItens(); });
}

int32_t ecfCargaAliqSelect(tv_text position, tv_text nature, tv_text rate) {
    return printerAction("ecfCargaAliqSelect", {position, nature, rate}, [&](Printer& p) {
        return p.cargaAliq(textOf(position), textOf(nature), textOf(rate));
    });
}

int32_t ecfPayPatterns(tv_text position, tv_text description) {
    return printerAction("ecfPayPatterns", {position, description}, [&](Printer& p) {
        return p.payPatterns(textOf(position), textOf(description));
    });
}

// All eight parameters are texts, flags included, so the compiler cannot catch two in the wrong
// order. The parameter list, the logged list and the progNFComprov call have to be kept in step.
int32_t ecfProgNFComprov(tv_text position, tv_text description, tv_text discount, tv_text surcharge,
                         tv_text cancellation, tv_text paymentRequired, tv_text linked,
                         tv_text linkKind) {
    return printerAction("ecfProgNFComprov",
                         {position, description, discount, surcharge, cancellation, paymentRequired,
                          linked, linkKind},
                         [&](Printer& p) {
                             return p.progNFComprov(textOf(position), textOf(description),
                                                    textOf(discount), textOf(surcharge),
                                                    textOf(cancellation), textOf(paymentRequired),
                                                    textOf(linked), textOf(linkKind));
                         });
}

// Store and equipment are integers placed between the header lines and the registration texts, and
// they go to progHeader without conversion.
int32_t ecfProgHeader30(tv_text line1, tv_text line2, tv_text line3, int32_t store,
                        int32_t equipment, tv_text cnpj, tv_text ie, tv_text im) {
    return printerAction("ecfProgHeader30", {line1, line2, line3, store, equipment, cnpj, ie, im},
                         [&](Printer& p) {
                             return p.progHeader(textOf(line1), textOf(line2), textOf(line3), store,
                                                 equipment, textOf(cnpj), textOf(ie), textOf(im));
                         });
}

// Six integers, day first: the seventh of May begins 7, 5. Passing the month first would compile
// just as well, and no range is checked before acertaData.
int32_t ecfAcertaData(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                      int32_t second) {
    return printerAction(
        "ecfAcertaData", {day, month, year, hour, minute, second},
        [&](Printer& p) { return p.acertaData(day, month, year, hour, minute, second); });
}

int32_t ecfPrgCod(int32_t size) {
    return printerAction("ecfPrgCod", {size}, [&](Printer& p) { return p.prgCod(size); });
}

int32_t ecfCargaCodCripto(tv_text encoding) {
    return printerAction("ecfCargaCodCripto", {encoding},
                         [&](Printer& p) { return p.cargaCodCripto(textOf(encoding)); });
}

int32_t ecfGrava(tv_text guard, tv_text serial, tv_text brand, tv_text stations, tv_text model) {
    return printerAction("ecfGrava", {guard, serial, brand, stations, model}, [&](Printer& p) {
        return p.grava(textOf(guard), textOf(serial), textOf(brand), textOf(stations),
                       textOf(model));
    });
}

// Calls runAction directly because printerAction would ask for Access::Printer; the reset is the
// one export here that runs under Access::MemoryReset. Folding it into the helper would change the
// access it runs with.
int32_t ecfResetRAM(void) {
    return runAction("ecfResetRAM", {}, Access::MemoryReset,
                     [](Printer& p) { return p.resetRam(); });
}

} // extern "C"
