/*
 * Loads the driver library at run time and forwards each Printer method to the export of the same
 * name. bind() opens the file, fills a table with the pointers listed in exports.inc and hands out
 * a LibraryPrinter only when none is null, so the methods call through m_api without checks.
 * QString arguments go in as temporary Windows-1252 buffers made by t(); integer results come back
 * unchanged and text answers go straight into StatusText::fromLibrary. The object owns the library
 * handle, and the table's pointers are valid only until its destructor closes it.
 */
#include "driver/libraryprinter.h"

#include "driver/cp1252.h"
#include <tarvik.h>

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

// Typed entry points, their types taken from the library's own declarations.
struct LibraryPrinter::Api {
// Each entry of exports.inc becomes a member here and a dlsym lookup in bind(), so the two lists
// cannot drift apart. decltype only reads the declaration, which creates no link-time need for the
// library.
#define CALVORA_ENTRY(name) decltype(&::name) name = nullptr;
#include "driver/exports.inc"
#undef CALVORA_ENTRY
};

namespace {

// A text argument, encoded for the library and alive until the end of the call expression.
struct Text {
    // The encoded bytes are kept in the object because the library receives a bare pointer into
    // them.
    explicit Text(const QString& text) : bytes(cp1252::encode(text)) {}
    // Implicit, so that t(x) can stand directly where an entry point expects const char*. The
    // pointer dies with this object: storing it beyond the call would leave it dangling. An empty
    // QString arrives as a zero-length string, not as a null pointer.
    operator const char*() const { return bytes.constData(); }
    QByteArray bytes;
};

// Returns the holder by value, not the pointer, since the temporary has to outlive the library
// call it is written in.
Text t(const QString& text) {
    return Text(text);
}

} // namespace

// Works in three steps: open the file, look up every listed export, then either close and refuse
// or pass the handle on to a new object. Failures are reported through the returned problem text,
// with a null printer.
LibraryPrinter::Binding LibraryPrinter::bind(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    // RTLD_NOW resolves the library's own undefined functions here, so a broken dependency shows
    // up as a load error and not in the middle of a receipt. RTLD_LOCAL keeps its symbols from
    // serving libraries loaded later.
    void* handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror() describes the latest failure, so it is read before any other dl call. Passing
        // both texts to one arg() call keeps a "%2" inside the path from being taken for a place
        // marker.
        return {nullptr, QStringLiteral("Não foi possível carregar a biblioteca da impressora "
                                        "\"%1\":\n%2")
                             .arg(path, QString::fromLocal8Bit(dlerror()))};
    }
    auto api = std::make_unique<Api>();
    QStringList missing;
// The lookup goes on after a missing name, so the operator sees the full list at once: with two
// exports absent, missing holds both, in the order of exports.inc.
#define CALVORA_ENTRY(name)                                                                        \
    api->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                         \
    if (!api->name)                                                                                \
        missing << QStringLiteral(#name);
#include "driver/exports.inc"
#undef CALVORA_ENTRY
    if (!missing.isEmpty()) {
        // No object owns the handle yet, so it must be closed here. The pointers already found
        // become invalid with it, and api is dropped without being called.
        dlclose(handle);
        return {nullptr, QStringLiteral("A biblioteca da impressora \"%1\" não exporta %2: %3")
                             .arg(path,
                                  missing.size() == 1 ? QStringLiteral("a função")
                                                      : QStringLiteral("as funções"),
                                  missing.join(QStringLiteral(", ")))};
    }
    // The constructor is private, which std::make_unique cannot reach, hence the plain new. From
    // here on the printer's destructor is what closes the handle.
    return {std::unique_ptr<LibraryPrinter>(new LibraryPrinter(handle, std::move(api))), {}};
}

// Derives the installed library folder from the program's own folder with a relative path fixed at
// build time, so an installation moved as a whole still finds its library.
QString LibraryPrinter::defaultPath(const QString& programDir) {
    return defaultPath(programDir, programDir + u'/' + QStringLiteral(CALVORA_LIBDIR_FROM_BINDIR));
}

// Prefers the file beside the program, then falls back to the installed name. The fallback is
// returned without testing that it exists; a missing file is then reported by bind(), with the
// path in the message. installedLibDir is used as given, so it should be an absolute folder.
QString LibraryPrinter::defaultPath(const QString& programDir, const QString& installedLibDir) {
    // Only absolute names: a bare name lets the dynamic linker search LD_LIBRARY_PATH, where an
    // empty element stands for the working folder and so for a library planted there.
    const QString besideName = QStringLiteral("/" CALVORA_TARVIK_BUILD_NAME);
    // The absolute test comes first because a relative programDir would be resolved against the
    // working folder.
    if (QDir::isAbsolutePath(programDir) && QFileInfo::exists(programDir + besideName))
        return QDir::cleanPath(programDir + besideName);
    // Installed, the runtime file by its SONAME: the unversioned link belongs to the development
    // files, which a user of Calvora need not have.
    return QDir::cleanPath(installedLibDir + QStringLiteral("/" CALVORA_TARVIK_INSTALLED_NAME));
}

// Takes over the handle and the table without checking them; bind() has already done so.
LibraryPrinter::LibraryPrinter(void* handle, std::unique_ptr<Api> api)
    : m_handle(handle), m_api(std::move(api)) {}

// Runs before m_api is destroyed, which is harmless as the table holds plain pointers and its
// destruction calls nothing in the library.
LibraryPrinter::~LibraryPrinter() {
    dlclose(m_handle);
}

// The pattern for the integer calls: pass the arguments on, return the library's result untouched.
// Interpreting the code is left to the caller.
int32_t LibraryPrinter::ChangePort(int32_t port) {
    return m_api->ChangePort(port);
}
int32_t LibraryPrinter::dllActiveDebug(int32_t on) {
    return m_api->dllActiveDebug(on);
}
// The pattern for the text answers: the returned pointer is handed to StatusText within the same
// expression, before another library call can be made from here.
StatusText LibraryPrinter::ecfDLLVersion(int32_t option) {
    return StatusText::fromLibrary(m_api->ecfDLLVersion(option));
}
int32_t LibraryPrinter::ecfImpCab(int32_t headerOptions) {
    return m_api->ecfImpCab(headerOptions);
}
// Each text has its own buffer, and all of them live until the full return expression ends, after
// the library has returned.
int32_t LibraryPrinter::ecfVendaItem3d(const QString& code, const QString& description,
                                       const QString& quantity, const QString& unitPrice,
                                       int32_t taxIndex, const QString& unit,
                                       const QString& priceDecimals) {
    return m_api->ecfVendaItem3d(t(code), t(description), t(quantity), t(unitPrice), taxIndex,
                                 t(unit), t(priceDecimals));
}
// Unlike ecfVendaItem3d, the quantity travels as two separate texts, and no unit or number of
// price decimals is sent.
int32_t LibraryPrinter::ecfVenda_Item(const QString& code, const QString& description,
                                      const QString& quantityWhole, const QString& quantityFraction,
                                      const QString& unitPrice, int32_t taxIndex) {
    return m_api->ecfVenda_Item(t(code), t(description), t(quantityWhole), t(quantityFraction),
                                t(unitPrice), taxIndex);
}
int32_t LibraryPrinter::ecfCancItem(const QString& itemNumber) {
    return m_api->ecfCancItem(t(itemNumber));
}
int32_t LibraryPrinter::ecfCancItemDef(const QString& itemNumber, const QString& description) {
    return m_api->ecfCancItemDef(t(itemNumber), t(description));
}
int32_t LibraryPrinter::ecfDescItem(int32_t kind, const QString& description,
                                    const QString& value) {
    return m_api->ecfDescItem(kind, t(description), t(value));
}
int32_t LibraryPrinter::ecfCancAcresDescSubTotal(int32_t kind, int32_t cancel,
                                                 const QString& description, const QString& value) {
    return m_api->ecfCancAcresDescSubTotal(kind, cancel, t(description), t(value));
}
int32_t LibraryPrinter::ecfPagamento(int32_t cancelPrevious, const QString& position,
                                     const QString& amount, int32_t extraLines) {
    return m_api->ecfPagamento(cancelPrevious, t(position), t(amount), extraLines);
}
int32_t LibraryPrinter::ecfPagTransfer(const QString& from, const QString& to,
                                       const QString& amount) {
    return m_api->ecfPagTransfer(t(from), t(to), t(amount));
}
// The library wants a pointer to the option. It gets the address of this by-value parameter, so
// anything written through it is lost and the caller's variable stays as it was.
StatusText LibraryPrinter::ecfInfosCupom(int32_t option) {
    return StatusText::fromLibrary(m_api->ecfInfosCupom(&option));
}
int32_t LibraryPrinter::ecfFimTransVinc(const QString& operatorName, const QString& count) {
    return m_api->ecfFimTransVinc(t(operatorName), t(count));
}
int32_t LibraryPrinter::ecfCancVenda(const QString& operatorName) {
    return m_api->ecfCancVenda(t(operatorName));
}
int32_t LibraryPrinter::ecfCancDoc(const QString& operatorName) {
    return m_api->ecfCancDoc(t(operatorName));
}
int32_t LibraryPrinter::ecfLeituraX(const QString& operatorName) {
    return m_api->ecfLeituraX(t(operatorName));
}
int32_t LibraryPrinter::ecfReducaoZ(const QString& operatorName) {
    return m_api->ecfReducaoZ(t(operatorName));
}
int32_t LibraryPrinter::ecfLXGerencial(const QString& operatorName) {
    return m_api->ecfLXGerencial(t(operatorName));
}
int32_t LibraryPrinter::ecfRZGerencial(const QString& operatorName) {
    return m_api->ecfRZGerencial(t(operatorName));
}
StatusText LibraryPrinter::ecfLeituraXSerial() {
    return StatusText::fromLibrary(m_api->ecfLeituraXSerial());
}
// Dates and reduction numbers are both sent whatever the mode; nothing is picked or blanked here.
int32_t LibraryPrinter::ecfLeitMemFisc(int32_t mode, const QString& startDate,
                                       const QString& endDate, int32_t firstReduction,
                                       int32_t lastReduction, const QString& fileName) {
    return m_api->ecfLeitMemFisc(mode, t(startDate), t(endDate), firstReduction, lastReduction,
                                 t(fileName));
}
int32_t LibraryPrinter::ecfInicCupomNFiscal(int32_t option) {
    return m_api->ecfInicCupomNFiscal(option);
}
int32_t LibraryPrinter::ecfVendaItem78(const QString& position, const QString& amount,
                                       int32_t option) {
    return m_api->ecfVendaItem78(t(position), t(amount), option);
}
int32_t LibraryPrinter::ecfInicCNFVinculado(const QString& coo, const QString& position,
                                            const QString& amount) {
    return m_api->ecfInicCNFVinculado(t(coo), t(position), t(amount));
}
// Encoding gives one byte per QChar, so a line of 40 QChars reaches the library as 40 bytes, with
// '?' for what the page lacks.
int32_t LibraryPrinter::ecfImpLinha(const QString& line) {
    return m_api->ecfImpLinha(t(line));
}
int32_t LibraryPrinter::ecfLineFeed(int32_t option, int32_t lines) {
    return m_api->ecfLineFeed(option, lines);
}
int32_t LibraryPrinter::ecfAbreGaveta() {
    return m_api->ecfAbreGaveta();
}
int32_t LibraryPrinter::ecfAutentica(const QString& text) {
    return m_api->ecfAutentica(t(text));
}
int32_t LibraryPrinter::ecfInfoCliente(const QString& first, const QString& second) {
    return m_api->ecfInfoCliente(t(first), t(second));
}
int32_t LibraryPrinter::ecfImpCheque(int32_t option, const QString& a, const QString& b,
                                     const QString& c, const QString& d, const QString& e) {
    return m_api->ecfImpCheque(option, t(a), t(b), t(c), t(d), t(e));
}
// Takes seven texts where the other two cheque calls take five, so the three are not
// interchangeable.
int32_t LibraryPrinter::ecfChequeBelmar300(int32_t option, const QString& a, const QString& b,
                                           const QString& c, const QString& d, const QString& e,
                                           const QString& f, const QString& g) {
    return m_api->ecfChequeBelmar300(option, t(a), t(b), t(c), t(d), t(e), t(f), t(g));
}
int32_t LibraryPrinter::ecfImpChequeCorsel(int32_t option, const QString& a, const QString& b,
                                           const QString& c, const QString& d, const QString& e) {
    return m_api->ecfImpChequeCorsel(option, t(a), t(b), t(c), t(d), t(e));
}
StatusText LibraryPrinter::ecfStatusImp() {
    return StatusText::fromLibrary(m_api->ecfStatusImp());
}
// As in ecfInfosCupom, the option goes by address of the local copy.
StatusText LibraryPrinter::ecfStatusCupom(int32_t option) {
    return StatusText::fromLibrary(m_api->ecfStatusCupom(&option));
}
StatusText LibraryPrinter::ecfStatusAliquotas(int32_t position) {
    return StatusText::fromLibrary(m_api->ecfStatusAliquotas(position));
}
// The position is forwarded without a range check. paymentstatus::decode() splits the answer into
// fields.
StatusText LibraryPrinter::ecfStatusPayTypes(int32_t position) {
    return StatusText::fromLibrary(m_api->ecfStatusPayTypes(position));
}
StatusText LibraryPrinter::ecfStatusDocsNFs(int32_t position) {
    return StatusText::fromLibrary(m_api->ecfStatusDocsNFs(position));
}
StatusText LibraryPrinter::ecfStatusVincs(int32_t position) {
    return StatusText::fromLibrary(m_api->ecfStatusVincs(position));
}
StatusText LibraryPrinter::ecfStatusUser(int32_t option) {
    return StatusText::fromLibrary(m_api->ecfStatusUser(option));
}
StatusText LibraryPrinter::ecfStatusEquipo() {
    return StatusText::fromLibrary(m_api->ecfStatusEquipo());
}
StatusText LibraryPrinter::ecfStatusTroco() {
    return StatusText::fromLibrary(m_api->ecfStatusTroco());
}
StatusText LibraryPrinter::ecfStatusNumItens() {
    return StatusText::fromLibrary(m_api->ecfStatusNumItens());
}
int32_t LibraryPrinter::ecfCargaAliqSelect(const QString& position, const QString& nature,
                                           const QString& rate) {
    return m_api->ecfCargaAliqSelect(t(position), t(nature), t(rate));
}
int32_t LibraryPrinter::ecfPayPatterns(const QString& position, const QString& description) {
    return m_api->ecfPayPatterns(t(position), t(description));
}
int32_t LibraryPrinter::ecfProgNFComprov(const QString& a, const QString& b, const QString& c,
                                         const QString& d, const QString& e, const QString& f,
                                         const QString& g, const QString& h) {
    return m_api->ecfProgNFComprov(t(a), t(b), t(c), t(d), t(e), t(f), t(g), t(h));
}
// The fourth and fifth arguments are numbers and go through as they are; only the six texts are
// encoded.
int32_t LibraryPrinter::ecfProgHeader30(const QString& a, const QString& b, const QString& c,
                                        int32_t d, int32_t e, const QString& f, const QString& g,
                                        const QString& h) {
    return m_api->ecfProgHeader30(t(a), t(b), t(c), d, e, t(f), t(g), t(h));
}
// All six arguments share one type, so the compiler will not notice a swapped day and month.
int32_t LibraryPrinter::ecfAcertaData(int32_t day, int32_t month, int32_t year, int32_t hour,
                                      int32_t minute, int32_t second) {
    return m_api->ecfAcertaData(day, month, year, hour, minute, second);
}
int32_t LibraryPrinter::ecfPrgCod(int32_t size) {
    return m_api->ecfPrgCod(size);
}
int32_t LibraryPrinter::ecfCargaCodCripto(const QString& encoding) {
    return m_api->ecfCargaCodCripto(t(encoding));
}
int32_t LibraryPrinter::ecfGrava(const QString& a, const QString& b, const QString& c,
                                 const QString& d, const QString& e) {
    return m_api->ecfGrava(t(a), t(b), t(c), t(d), t(e));
}
int32_t LibraryPrinter::ecfResetRAM() {
    return m_api->ecfResetRAM();
}
