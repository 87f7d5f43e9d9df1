// The virtual fiscal printer: the rules of its commands over a State. Each command returns the
// printer's answer number (0 = done) and changes the state only when it is accepted; status
// commands build their fixed-position texts from the state. Nothing here touches a file: what
// the printer prints goes to a PaperRoll, what it writes to disk is the caller's business,
// except the fiscal memory reading into a file the operator names.
#ifndef TARVIK_PRINTER_H
#define TARVIK_PRINTER_H

#include "tarvik/control.h"
#include "tarvik/paperroll.h"
#include "tarvik/state.h"

#include <cstdint>
#include <string>

namespace tarvik {

class Printer {
public:
    enum class ChequeModel { Belmar, Belmar300, Corsel };

    // `computerNow` is the computer's local time; the printer's clock adds its own offset. The
    // control panel's pending events (days gone by, drawer closed, intervention left) are
    // applied to the state here.
    Printer(State& state, const Control& control, int64_t computerNow, PaperRoll& roll);

    int64_t now() const { return computerNow_ + st_.clockOffset; }
    int64_t today() const;
    int stateNumber() const;
    void setFiscalMemoryCapacity(int records) { capacity_ = records; }

    // Receipt
    int impCab(int options);
    int vendaItem3d(const std::string& code, const std::string& description,
                    const std::string& quantity, const std::string& unitPrice, int taxIndex,
                    const std::string& unit, const std::string& priceDecimals);
    int vendaItem(const std::string& code, const std::string& description,
                  const std::string& quantityWhole, const std::string& quantityFraction,
                  const std::string& unitPrice, int taxIndex);
    int cancItem(const std::string& description);
    int cancItemDef(const std::string& itemNumber, const std::string& description);
    int descItem(int operation, const std::string& description, const std::string& value);
    int acresDescSubTotal(int kind, int cancel, const std::string& description,
                          const std::string& amount);
    int pagamento(int cancelPrevious, const std::string& position, const std::string& amount,
                  int extraLines);
    int pagTransfer(const std::string& from, const std::string& to, const std::string& amount);
    int fimTransVinc(const std::string& operatorName, const std::string& count);
    int cancVenda(const std::string& operatorName);
    int cancDoc(const std::string& operatorName);

    // Reports
    int leituraX(const std::string& operatorName);
    int reducaoZ(const std::string& operatorName);
    int lxGerencial(const std::string& operatorName);
    int rzGerencial(const std::string& operatorName);
    std::string leituraXSerial() const;
    // `fileName` is written (in modes 3 and 4) exactly as given, relative to the working
    // directory when it is not absolute.
    int leitMemFisc(int mode, const std::string& startDate, const std::string& endDate,
                    int firstReduction, int lastReduction, const std::string& fileName);

    // Non-fiscal
    int inicCupomNFiscal(int option);
    int vendaItem78(const std::string& description, const std::string& amount, int position);
    int inicCNFVinculado(const std::string& coo, const std::string& position,
                         const std::string& amount);

    // Printing and devices
    int impLinha(const std::string& line);
    int lineFeed(int option, int lines);
    int abreGaveta();
    int autentica(const std::string& text);
    int infoCliente(const std::string& cnpj, const std::string& cpf);
    int cheque(ChequeModel model, int bank, const std::string& amount, const std::string& payee,
               const std::string& city, const std::string& date, const std::string& special,
               const std::string& currencySingular, const std::string& currencyPlural);

    // Status texts
    std::string statusImp() const;
    std::string statusCupom() const;
    std::string infosCupom() const;
    std::string statusAliquotas(int position) const;
    std::string statusPayTypes(int position) const;
    std::string statusDocsNFs(int position) const;
    std::string statusVincs(int entry) const;
    std::string statusUser(int user) const;
    std::string statusEquipo() const;
    std::string statusTroco() const;
    std::string statusNumItens() const;

    // Programming and service
    int cargaAliq(const std::string& position, const std::string& nature, const std::string& rate);
    int payPatterns(const std::string& position, const std::string& description);
    int progNFComprov(const std::string& position, const std::string& description,
                      const std::string& discount, const std::string& surcharge,
                      const std::string& cancellation, const std::string& paymentRequired,
                      const std::string& linked, const std::string& linkKind);
    int progHeader(const std::string& line1, const std::string& line2, const std::string& line3,
                   int store, int equipment, const std::string& cnpj, const std::string& ie,
                   const std::string& im);
    int acertaData(int day, int month, int year, int hour, int minute, int second);
    int prgCod(int size);
    int cargaCodCripto(const std::string& encoding);
    int grava(const std::string& guard, const std::string& serial, const std::string& brand,
              const std::string& stations, const std::string& model);
    int resetRam();

    // The guard code that the identification recording must carry for a serial number; -1
    // when the serial number does not start with eight digits.
    static int guardCode(const std::string& serial);

private:
    bool intervention() const { return ctl_.intervention; }
    int busyError() const;  // the answer when a document is in the way
    int dayGate() const;    // 113 or 115 when a new document cannot begin
    int reportGate() const; // why a report cannot print now (intervention, open document), or 0
    // A fiscal receipt whose header is printed and nothing sold yet: a transfer or linked
    // receipt may take its place.
    bool onlyHeaderPrinted() const;
    int newDocumentGate() const; // why such a document cannot begin now, or 0
    int closeNonFiscalDocument(const std::string& operatorName);
    void beginDocument(DocKind kind, int headerOptions);
    void printHeader(int options);
    void printTitle(const char* title);
    void printFooter(const std::string& operatorName);
    void finishFiscal(const std::string& operatorName, int linkedCount);
    void
    closeCancelledFiscal(const std::string& operatorName); // closes the open receipt as cancelled
    void finishNonFiscal(const std::string& operatorName);
    void closeDocument();
    void openDay();
    int64_t taxOf(int position) const;
    int linksFree() const;
    int addLink(int payment, int64_t amount, int64_t transaction, int coo);
    void reverseLastFiscal();
    void reverseLastNonFiscal();
    void printTotals(bool management);
    std::string encodedGrandTotal() const;
    int registerItem(const std::string& code, const std::string& description,
                     const std::string& unit, const std::string& quantityWhole,
                     const std::string& quantityFraction, const std::string& unitPrice,
                     const std::string& priceDecimals, int taxIndex);
    int sellItem(Item item);
    // Undoes what a finished linked receipt or transfer did to the tables; false when the
    // linked receipt's type does not allow its cancellation.
    bool reverseLinkedOrTransfer(const Document& d);
    int parsePrice(const std::string& text, const std::string& decimals, Item& item) const;

    State& st_;
    const Control& ctl_;
    int64_t computerNow_;
    PaperRoll& roll_;
    int capacity_ = 1825;
};

} // namespace tarvik

#endif
