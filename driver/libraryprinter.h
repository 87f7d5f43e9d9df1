/*
 * Declares the Printer implementation that calls into a driver library loaded at run time. A
 * caller gets a path, from defaultPath() or elsewhere, gives it to bind() and, if the returned
 * printer is not null, uses it through the Printer interface. The constructor is private, so
 * bind() is the way to obtain an object, and an existing object has a complete set of entry
 * points. The object owns the loaded library and unloads it when destroyed.
 */
#pragma once

#include "driver/printer.h"

#include <QStringList>
#include <memory>

// The printer reached through the driver library, bound at run time function by function, as a
// vendor build of the library would be. Binding is all or nothing: a library that lacks one
// export is refused with the names it lacks.
class LibraryPrinter final : public Printer {
public:
    // Exactly one half is filled: a refusal has a null printer and a text in problem, a success
    // has a printer and an empty problem. Test the printer before using it.
    struct Binding {
        std::unique_ptr<LibraryPrinter> printer; // null when refused
        QString problem;                         // what went wrong, for the operator
    };

    // Binds the library at `path`. A path without a slash is looked up on the system's library
    // path only; the working directory is never searched.
    static Binding bind(const QString& path);

    // The library beside the program (libtarvik.so, as the build tree has it), or else the
    // runtime file (libtarvik.so.<major>) in the library folder Calvora was installed for;
    // always an absolute path.
    static QString defaultPath(const QString& programDir);
    // Takes the installed folder as a parameter in place of the one fixed at build time; the
    // overload above calls this one.
    static QString defaultPath(const QString& programDir, const QString& installedLibDir);

    // Defined in the .cpp file, where Api is complete: std::unique_ptr cannot delete an incomplete
    // type. It also unloads the library, so no call may still be running in it.
    ~LibraryPrinter() override;

    // The overrides keep the exports' names and argument order, since each is a thin call to its
    // namesake. A new one needs an entry in exports.inc too, or Api has no member to call.
    int32_t ChangePort(int32_t port) override;
    int32_t dllActiveDebug(int32_t on) override;
    // Text answers come back as StatusText values, not as pointers into the library.
    StatusText ecfDLLVersion(int32_t option) override;
    int32_t ecfImpCab(int32_t headerOptions) override;
    // taxIndex goes to the library as a number while quantity and price go as text, with no check
    // or reformatting on the way.
    int32_t ecfVendaItem3d(const QString& code, const QString& description, const QString& quantity,
                           const QString& unitPrice, int32_t taxIndex, const QString& unit,
                           const QString& priceDecimals) override;
    int32_t ecfVenda_Item(const QString& code, const QString& description,
                          const QString& quantityWhole, const QString& quantityFraction,
                          const QString& unitPrice, int32_t taxIndex) override;
    int32_t ecfCancItem(const QString& itemNumber) override;
    int32_t ecfCancItemDef(const QString& itemNumber, const QString& description) override;
    int32_t ecfDescItem(int32_t kind, const QString& description, const QString& value) override;
    int32_t ecfCancAcresDescSubTotal(int32_t kind, int32_t cancel, const QString& description,
                                     const QString& value) override;
    int32_t ecfPagamento(int32_t cancelPrevious, const QString& position, const QString& amount,
                         int32_t extraLines) override;
    int32_t ecfPagTransfer(const QString& from, const QString& to, const QString& amount) override;
    // The export takes this option by pointer; the implementation hides that and returns only the
    // text. ecfStatusCupom does the same.
    StatusText ecfInfosCupom(int32_t option) override;
    int32_t ecfFimTransVinc(const QString& operatorName, const QString& count) override;
    int32_t ecfCancVenda(const QString& operatorName) override;
    int32_t ecfCancDoc(const QString& operatorName) override;
    int32_t ecfLeituraX(const QString& operatorName) override;
    int32_t ecfReducaoZ(const QString& operatorName) override;
    int32_t ecfLXGerencial(const QString& operatorName) override;
    int32_t ecfRZGerencial(const QString& operatorName) override;
    StatusText ecfLeituraXSerial() override;
    int32_t ecfLeitMemFisc(int32_t mode, const QString& startDate, const QString& endDate,
                           int32_t firstReduction, int32_t lastReduction,
                           const QString& fileName) override;
    // From here on the position of a payment or document is a QString in the calls that act, but
    // an int32_t in the status queries. Callers convert between the two themselves.
    int32_t ecfInicCupomNFiscal(int32_t option) override;
    int32_t ecfVendaItem78(const QString& position, const QString& amount, int32_t option) override;
    int32_t ecfInicCNFVinculado(const QString& coo, const QString& position,
                                const QString& amount) override;
    int32_t ecfImpLinha(const QString& line) override;
    int32_t ecfLineFeed(int32_t option, int32_t lines) override;
    int32_t ecfAbreGaveta() override;
    int32_t ecfAutentica(const QString& text) override;
    int32_t ecfInfoCliente(const QString& first, const QString& second) override;
    int32_t ecfImpCheque(int32_t option, const QString& a, const QString& b, const QString& c,
                         const QString& d, const QString& e) override;
    int32_t ecfChequeBelmar300(int32_t option, const QString& a, const QString& b, const QString& c,
                               const QString& d, const QString& e, const QString& f,
                               const QString& g) override;
    int32_t ecfImpChequeCorsel(int32_t option, const QString& a, const QString& b, const QString& c,
                               const QString& d, const QString& e) override;
    StatusText ecfStatusImp() override;
    // The option is passed by value here, so a caller's variable is not changed by the query.
    StatusText ecfStatusCupom(int32_t option) override;
    StatusText ecfStatusAliquotas(int32_t position) override;
    StatusText ecfStatusPayTypes(int32_t position) override;
    StatusText ecfStatusDocsNFs(int32_t position) override;
    StatusText ecfStatusVincs(int32_t position) override;
    StatusText ecfStatusUser(int32_t option) override;
    StatusText ecfStatusEquipo() override;
    StatusText ecfStatusTroco() override;
    StatusText ecfStatusNumItens() override;
    int32_t ecfCargaAliqSelect(const QString& position, const QString& nature,
                               const QString& rate) override;
    int32_t ecfPayPatterns(const QString& position, const QString& description) override;
    int32_t ecfProgNFComprov(const QString& a, const QString& b, const QString& c, const QString& d,
                             const QString& e, const QString& f, const QString& g,
                             const QString& h) override;
    // Mind the order: three texts, two numbers, three texts.
    int32_t ecfProgHeader30(const QString& a, const QString& b, const QString& c, int32_t d,
                            int32_t e, const QString& f, const QString& g,
                            const QString& h) override;
    int32_t ecfAcertaData(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                          int32_t second) override;
    int32_t ecfPrgCod(int32_t size) override;
    int32_t ecfCargaCodCripto(const QString& encoding) override;
    int32_t ecfGrava(const QString& a, const QString& b, const QString& c, const QString& d,
                     const QString& e) override;
    int32_t ecfResetRAM() override;

private:
    // Only declared here, which keeps the library's own header out of the files that include this
    // one.
    struct Api;
    // Expects an open handle and a table without null pointers, and takes ownership of both.
    LibraryPrinter(void* handle, std::unique_ptr<Api> api);

    // The dlopen handle, never null in an object made by bind(). It is closed once, in the
    // destructor; the unique_ptr below makes the class non-copyable, so two objects cannot close
    // the same handle.
    void* m_handle;
    // One pointer per export, all pointing into the library behind m_handle and useless once that
    // is closed.
    std::unique_ptr<Api> m_api;
};
