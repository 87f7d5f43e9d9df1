// tarvik: driver library of the fiscal printer, as Calvora binds it.
//
// Every function has C linkage. Integers are 32-bit; texts are NUL-terminated Windows-1252
// strings that the library only reads during the call. Action functions return a result code
// (0 = accepted, otherwise an error number). Status functions (and ecfDLLVersion) return a text
// owned by the library; an error answer contains "Erro" with the three-digit error number at
// positions 7-9.
//
// Lifetime of a returned text: it stays valid and unchanged until the same thread's next call
// into the library. Each thread has a text of its own, so calls of other threads never change or
// free it; it ends with its thread. Copy it to keep it longer.
//
// Threads: any thread may call any function; the calls of one process run one after another.
#ifndef TARVIK_H
#define TARVIK_H

#include <stdint.h>

#if defined(__GNUC__)
#define TARVIK_API __attribute__((visibility("default")))
#else
#define TARVIK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef const char* tv_text;

// Set-up
TARVIK_API int32_t ChangePort(int32_t port); // 0 COM1, 1 COM2
TARVIK_API int32_t dllActiveDebug(int32_t on);
TARVIK_API tv_text ecfDLLVersion(int32_t option);

// Receipt
TARVIK_API int32_t ecfImpCab(int32_t headerOptions);
TARVIK_API int32_t ecfVendaItem3d(tv_text code, tv_text description, tv_text quantity,
                                  tv_text unitPrice, int32_t taxIndex, tv_text unit,
                                  tv_text priceDecimals);
TARVIK_API int32_t ecfVenda_Item(tv_text code, tv_text description, tv_text quantityWhole,
                                 tv_text quantityFraction, tv_text unitPrice, int32_t taxIndex);

// Items
TARVIK_API int32_t ecfCancItem(tv_text description); // the last item
TARVIK_API int32_t ecfCancItemDef(tv_text itemNumber, tv_text description);
TARVIK_API int32_t ecfDescItem(int32_t cancel, tv_text description, tv_text value);
TARVIK_API int32_t ecfCancAcresDescSubTotal(int32_t kind, int32_t cancel, tv_text description,
                                            tv_text value); // kind 1 surcharge, 0 discount

// Payment
TARVIK_API int32_t ecfPagamento(int32_t cancelPrevious, tv_text position, tv_text amount,
                                int32_t extraLines);
TARVIK_API int32_t ecfPagTransfer(tv_text from, tv_text to, tv_text amount);
TARVIK_API tv_text ecfInfosCupom(int32_t* option);

// Closing
TARVIK_API int32_t ecfFimTransVinc(tv_text operatorName, tv_text count);
TARVIK_API int32_t ecfCancVenda(tv_text operatorName);
TARVIK_API int32_t ecfCancDoc(tv_text operatorName);

// Reports
TARVIK_API int32_t ecfLeituraX(tv_text operatorName);
TARVIK_API int32_t ecfReducaoZ(tv_text operatorName);
TARVIK_API int32_t ecfLXGerencial(tv_text operatorName);
TARVIK_API int32_t ecfRZGerencial(tv_text operatorName);
TARVIK_API tv_text ecfLeituraXSerial(void);
TARVIK_API int32_t ecfLeitMemFisc(int32_t mode, tv_text startDate, tv_text endDate,
                                  int32_t firstReduction, int32_t lastReduction, tv_text fileName);

// Non-fiscal
TARVIK_API int32_t ecfInicCupomNFiscal(int32_t option);
TARVIK_API int32_t ecfVendaItem78(tv_text description, tv_text amount, int32_t position);
TARVIK_API int32_t ecfInicCNFVinculado(tv_text coo, tv_text position, tv_text amount);

// Printing
TARVIK_API int32_t ecfImpLinha(tv_text line);
TARVIK_API int32_t ecfLineFeed(int32_t option, int32_t lines);
TARVIK_API int32_t ecfAbreGaveta(void);
TARVIK_API int32_t ecfAutentica(tv_text text);
TARVIK_API int32_t ecfInfoCliente(tv_text cnpj, tv_text cpf);

// Cheques
TARVIK_API int32_t ecfImpCheque(int32_t bank, tv_text amount, tv_text payee, tv_text city,
                                tv_text date, tv_text special);
TARVIK_API int32_t ecfChequeBelmar300(int32_t bank, tv_text amount, tv_text payee, tv_text city,
                                      tv_text date, tv_text special, tv_text currencySingular,
                                      tv_text currencyPlural);
TARVIK_API int32_t ecfImpChequeCorsel(int32_t bank, tv_text amount, tv_text payee, tv_text city,
                                      tv_text date, tv_text special);

// Status
TARVIK_API tv_text ecfStatusImp(void);
TARVIK_API tv_text ecfStatusCupom(int32_t* option);
TARVIK_API tv_text ecfStatusAliquotas(int32_t position);
TARVIK_API tv_text ecfStatusPayTypes(int32_t position);
TARVIK_API tv_text ecfStatusDocsNFs(int32_t position);
TARVIK_API tv_text ecfStatusVincs(int32_t position);
TARVIK_API tv_text ecfStatusUser(int32_t user);
TARVIK_API tv_text ecfStatusEquipo(void);
TARVIK_API tv_text ecfStatusTroco(void);
TARVIK_API tv_text ecfStatusNumItens(void);

// Programming
TARVIK_API int32_t ecfCargaAliqSelect(tv_text position, tv_text nature, tv_text rate);
TARVIK_API int32_t ecfPayPatterns(tv_text position, tv_text description);
TARVIK_API int32_t ecfProgNFComprov(tv_text position, tv_text description, tv_text discount,
                                    tv_text surcharge, tv_text cancellation,
                                    tv_text paymentRequired, tv_text linked, tv_text linkKind);
TARVIK_API int32_t ecfProgHeader30(tv_text line1, tv_text line2, tv_text line3, int32_t store,
                                   int32_t equipment, tv_text cnpj, tv_text ie, tv_text im);
TARVIK_API int32_t ecfAcertaData(int32_t day, int32_t month, int32_t year, int32_t hour,
                                 int32_t minute, int32_t second);
TARVIK_API int32_t ecfPrgCod(int32_t size);
TARVIK_API int32_t ecfCargaCodCripto(tv_text encoding);

// Service
TARVIK_API int32_t ecfGrava(tv_text guardCode, tv_text serial, tv_text brand, tv_text stations,
                            tv_text model);
TARVIK_API int32_t ecfResetRAM(void);

#ifdef __cplusplus
}
#endif

#endif
