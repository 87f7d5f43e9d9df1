/*
 * Sets the boundary between the program and the fiscal printer as a purely abstract class. Callers
 * hold a Printer and need not know what stands behind it, so another implementation can replace
 * the one that uses the driver library. Calls that act return an int32_t whose meaning this
 * interface does not define, while queries return a StatusText to be checked with isError() before
 * its fields are read. Amounts, quantities and most positions are passed as text, so their format
 * is the caller's responsibility.
 */
#pragma once

#include "driver/statustext.h"

#include <QString>
#include <cstdint>

// Everything Calvora asks of the fiscal printer, one method per function of the driver library,
// named as the library exports it. Texts go to the library as 8-bit Windows-1252; status answers
// come back as a StatusText copied at once.
class Printer {
public:
    // Virtual because implementations may be deleted through a Printer pointer; without it their
    // own clean-up, such as closing a library, would be skipped.
    virtual ~Printer() = default;

    // Set-up
    virtual int32_t ChangePort(int32_t port) = 0;
    // The switch is an int32_t and not a bool because the value is handed to the library as it is.
    virtual int32_t dllActiveDebug(int32_t on) = 0;
    virtual StatusText ecfDLLVersion(int32_t option) = 0;

    // Receipt
    virtual int32_t ecfImpCab(int32_t headerOptions) = 0;
    // The quantity is a single text here, and priceDecimals tells separately about the decimals of
    // the price, also as text.
    virtual int32_t ecfVendaItem3d(const QString& code, const QString& description,
                                   const QString& quantity, const QString& unitPrice,
                                   int32_t taxIndex, const QString& unit,
                                   const QString& priceDecimals) = 0;
    // Here the quantity is split into two texts, so a caller cannot simply swap this call for
    // ecfVendaItem3d.
    virtual int32_t ecfVenda_Item(const QString& code, const QString& description,
                                  const QString& quantityWhole, const QString& quantityFraction,
                                  const QString& unitPrice, int32_t taxIndex) = 0;

    // Items
    virtual int32_t ecfCancItem(const QString& itemNumber) = 0;
    // Differs from ecfCancItem by the description sent along with the item number.
    virtual int32_t ecfCancItemDef(const QString& itemNumber, const QString& description) = 0;
    virtual int32_t ecfDescItem(int32_t kind, const QString& description, const QString& value) = 0;
    // Two integers stand side by side, kind first and cancel second; swapping them still compiles.
    virtual int32_t ecfCancAcresDescSubTotal(int32_t kind, int32_t cancel,
                                             const QString& description, const QString& value) = 0;

    // Payment
    virtual int32_t ecfPagamento(int32_t cancelPrevious, const QString& position,
                                 const QString& amount, int32_t extraLines) = 0;
    // The source comes first and the destination second, both as QString, so a reversed transfer
    // would go unnoticed by the compiler.
    virtual int32_t ecfPagTransfer(const QString& from, const QString& to,
                                   const QString& amount) = 0;
    // Named apart from the status group below, but it answers with a StatusText in the same way.
    virtual StatusText ecfInfosCupom(int32_t option) = 0;

    // Closing
    virtual int32_t ecfFimTransVinc(const QString& operatorName, const QString& count) = 0;
    // These two share one signature, so a mix-up compiles; the name is the only thing that tells
    // them apart.
    virtual int32_t ecfCancVenda(const QString& operatorName) = 0;
    virtual int32_t ecfCancDoc(const QString& operatorName) = 0;

    // Reports
    virtual int32_t ecfLeituraX(const QString& operatorName) = 0;
    // Has the same signature as the reports around it. Check the name with care when wiring a
    // button to one of them.
    virtual int32_t ecfReducaoZ(const QString& operatorName) = 0;
    virtual int32_t ecfLXGerencial(const QString& operatorName) = 0;
    virtual int32_t ecfRZGerencial(const QString& operatorName) = 0;
    // The one report here that returns its answer as text and takes no operator name.
    virtual StatusText ecfLeituraXSerial() = 0;
    // Carries a date range and a reduction range together; an implementation receives both along
    // with mode.
    virtual int32_t ecfLeitMemFisc(int32_t mode, const QString& startDate, const QString& endDate,
                                   int32_t firstReduction, int32_t lastReduction,
                                   const QString& fileName) = 0;

    // Non-fiscal
    virtual int32_t ecfInicCupomNFiscal(int32_t option) = 0;
    // The position is text here, whereas ecfStatusPayTypes and its neighbours take a number.
    virtual int32_t ecfVendaItem78(const QString& position, const QString& amount,
                                   int32_t option) = 0;
    virtual int32_t ecfInicCNFVinculado(const QString& coo, const QString& position,
                                        const QString& amount) = 0;

    // Printing
    virtual int32_t ecfImpLinha(const QString& line) = 0;
    // option comes before the number of lines, and both are plain integers.
    virtual int32_t ecfLineFeed(int32_t option, int32_t lines) = 0;
    virtual int32_t ecfAbreGaveta() = 0;
    virtual int32_t ecfAutentica(const QString& text) = 0;
    virtual int32_t ecfInfoCliente(const QString& first, const QString& second) = 0;

    // Cheques
    virtual int32_t ecfImpCheque(int32_t option, const QString& a, const QString& b,
                                 const QString& c, const QString& d, const QString& e) = 0;
    // Has two texts more than the other cheque calls.
    virtual int32_t ecfChequeBelmar300(int32_t option, const QString& a, const QString& b,
                                       const QString& c, const QString& d, const QString& e,
                                       const QString& f, const QString& g) = 0;
    virtual int32_t ecfImpChequeCorsel(int32_t option, const QString& a, const QString& b,
                                       const QString& c, const QString& d, const QString& e) = 0;

    // Status
    virtual StatusText ecfStatusImp() = 0;
    // An option selects what is asked, by value: implementations have no way to hand a changed
    // option back.
    virtual StatusText ecfStatusCupom(int32_t option) = 0;
    virtual StatusText ecfStatusAliquotas(int32_t position) = 0;
    // One call covers one position, so a full table takes a loop over 0 to
    // paymentstatus::kPositions - 1, that is 20 calls. Each answer can be given to
    // paymentstatus::decode().
    virtual StatusText ecfStatusPayTypes(int32_t position) = 0;
    virtual StatusText ecfStatusDocsNFs(int32_t position) = 0;
    virtual StatusText ecfStatusVincs(int32_t position) = 0;
    virtual StatusText ecfStatusUser(int32_t option) = 0;
    virtual StatusText ecfStatusEquipo() = 0;
    virtual StatusText ecfStatusTroco() = 0;
    virtual StatusText ecfStatusNumItens() = 0;

    // Programming
    virtual int32_t ecfCargaAliqSelect(const QString& position, const QString& nature,
                                       const QString& rate) = 0;
    virtual int32_t ecfPayPatterns(const QString& position, const QString& description) = 0;
    // Eight texts in a row: only their order tells them apart.
    virtual int32_t ecfProgNFComprov(const QString& a, const QString& b, const QString& c,
                                     const QString& d, const QString& e, const QString& f,
                                     const QString& g, const QString& h) = 0;
    // The two integers sit in the middle, after the third text.
    virtual int32_t ecfProgHeader30(const QString& a, const QString& b, const QString& c, int32_t d,
                                    int32_t e, const QString& f, const QString& g,
                                    const QString& h) = 0;
    // The date runs day, month, year, followed by the time from hour to second.
    virtual int32_t ecfAcertaData(int32_t day, int32_t month, int32_t year, int32_t hour,
                                  int32_t minute, int32_t second) = 0;
    virtual int32_t ecfPrgCod(int32_t size) = 0;
    virtual int32_t ecfCargaCodCripto(const QString& encoding) = 0;

    // Service
    virtual int32_t ecfGrava(const QString& a, const QString& b, const QString& c, const QString& d,
                             const QString& e) = 0;
    virtual int32_t ecfResetRAM() = 0;
};
