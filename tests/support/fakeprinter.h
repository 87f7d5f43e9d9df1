/*
 * Stands in for the printer in form tests: it writes down each call and gives back a scripted
 * answer. Every override passes its own name and arguments to act() or status(), which add a line
 * to calls and then fetch the next answer under that name. Actions draw numbers from one set of
 * queues and status queries draw texts from another, with a standing text as fallback. A test
 * therefore scripts its answers before the form makes the call and looks at calls afterwards.
 */
#pragma once

#include "driver/printer.h"
#include "tests/support/qtprint.h"

#include <QStringList>
#include <deque>
#include <map>

// A printer for form tests: every call is recorded as a readable line, texts quoted
// (`ecfPagamento(0,"07","1230",0)`), and answered from a script. An unscripted action answers 0,
// an unscripted status an empty text.
class FakePrinter : public Printer {
public:
    // In the order the calls were made, and growing until take() empties it. Tests may also read
    // it directly, in which case earlier lines still count.
    QStringList calls;

    // Queues the next answers of one function.
    void willReturn(const QString& function, int32_t result);
    // Only functions that return a StatusText look here; those that return a number use
    // willReturn(). The name must be spelled exactly like the method, without arguments, for
    // instance "ecfLeituraXSerial".
    void willAnswer(const QString& function, const QByteArray& text);
    // The answer of a function once its queue is empty.
    void alwaysAnswer(const QString& function, const QByteArray& text);
    // The calls made so far, and forget them.
    QStringList take();

    // __func__ is the bare method name, and it serves both as the start of the recorded line and
    // as the key of the script. Renaming a method in the interface therefore also changes the
    // names that tests must use.
    int32_t ChangePort(int32_t port) override { return act(__func__, port); }
    int32_t dllActiveDebug(int32_t on) override { return act(__func__, on); }
    // The option is recorded but is not part of the key, so calls with different options take
    // their answers from the same queue in turn.
    StatusText ecfDLLVersion(int32_t option) override { return status(__func__, option); }
    int32_t ecfImpCab(int32_t headerOptions) override { return act(__func__, headerOptions); }
    // Arguments are passed on in the order of the signature, because the recorded line shows them
    // by position only, without names.
    int32_t ecfVendaItem3d(const QString& code, const QString& description, const QString& quantity,
                           const QString& unitPrice, int32_t taxIndex, const QString& unit,
                           const QString& priceDecimals) override {
        return act(__func__, code, description, quantity, unitPrice, taxIndex, unit, priceDecimals);
    }
    int32_t ecfVenda_Item(const QString& code, const QString& description,
                          const QString& quantityWhole, const QString& quantityFraction,
                          const QString& unitPrice, int32_t taxIndex) override {
        return act(__func__, code, description, quantityWhole, quantityFraction, unitPrice,
                   taxIndex);
    }
    int32_t ecfCancItem(const QString& itemNumber) override { return act(__func__, itemNumber); }
    int32_t ecfCancItemDef(const QString& itemNumber, const QString& description) override {
        return act(__func__, itemNumber, description);
    }
    int32_t ecfDescItem(int32_t kind, const QString& description, const QString& value) override {
        return act(__func__, kind, description, value);
    }
    int32_t ecfCancAcresDescSubTotal(int32_t kind, int32_t cancel, const QString& description,
                                     const QString& value) override {
        return act(__func__, kind, cancel, description, value);
    }
    int32_t ecfPagamento(int32_t cancelPrevious, const QString& position, const QString& amount,
                         int32_t extraLines) override {
        return act(__func__, cancelPrevious, position, amount, extraLines);
    }
    int32_t ecfPagTransfer(const QString& from, const QString& to, const QString& amount) override {
        return act(__func__, from, to, amount);
    }
    StatusText ecfInfosCupom(int32_t option) override { return status(__func__, option); }
    int32_t ecfFimTransVinc(const QString& operatorName, const QString& count) override {
        return act(__func__, operatorName, count);
    }
    // A name is recorded in quotes even when it is empty, as ecfCancVenda(""), which tells an
    // empty text from a missing argument.
    int32_t ecfCancVenda(const QString& name) override { return act(__func__, name); }
    int32_t ecfCancDoc(const QString& name) override { return act(__func__, name); }
    int32_t ecfLeituraX(const QString& name) override { return act(__func__, name); }
    int32_t ecfReducaoZ(const QString& name) override { return act(__func__, name); }
    int32_t ecfLXGerencial(const QString& name) override { return act(__func__, name); }
    int32_t ecfRZGerencial(const QString& name) override { return act(__func__, name); }
    // Without arguments the line is "ecfLeituraXSerial()", with the empty brackets.
    StatusText ecfLeituraXSerial() override { return status(__func__); }
    int32_t ecfLeitMemFisc(int32_t mode, const QString& startDate, const QString& endDate,
                           int32_t firstReduction, int32_t lastReduction,
                           const QString& fileName) override {
        return act(__func__, mode, startDate, endDate, firstReduction, lastReduction, fileName);
    }
    int32_t ecfInicCupomNFiscal(int32_t option) override { return act(__func__, option); }
    int32_t ecfVendaItem78(const QString& position, const QString& amount,
                           int32_t option) override {
        return act(__func__, position, amount, option);
    }
    int32_t ecfInicCNFVinculado(const QString& coo, const QString& position,
                                const QString& amount) override {
        return act(__func__, coo, position, amount);
    }
    int32_t ecfImpLinha(const QString& line) override { return act(__func__, line); }
    int32_t ecfLineFeed(int32_t option, int32_t lines) override {
        return act(__func__, option, lines);
    }
    int32_t ecfAbreGaveta() override { return act(__func__); }
    int32_t ecfAutentica(const QString& text) override { return act(__func__, text); }
    int32_t ecfInfoCliente(const QString& first, const QString& second) override {
        return act(__func__, first, second);
    }
    int32_t ecfImpCheque(int32_t option, const QString& a, const QString& b, const QString& c,
                         const QString& d, const QString& e) override {
        return act(__func__, option, a, b, c, d, e);
    }
    int32_t ecfChequeBelmar300(int32_t option, const QString& a, const QString& b, const QString& c,
                               const QString& d, const QString& e, const QString& f,
                               const QString& g) override {
        return act(__func__, option, a, b, c, d, e, f, g);
    }
    int32_t ecfImpChequeCorsel(int32_t option, const QString& a, const QString& b, const QString& c,
                               const QString& d, const QString& e) override {
        return act(__func__, option, a, b, c, d, e);
    }
    StatusText ecfStatusImp() override { return status(__func__); }
    StatusText ecfStatusCupom(int32_t option) override { return status(__func__, option); }
    // A form that asks position after position gets the queued texts in the order of its calls,
    // whatever positions it asks for. With two texts queued, a third call gets the standing text,
    // or an empty one if none is set.
    StatusText ecfStatusAliquotas(int32_t position) override { return status(__func__, position); }
    StatusText ecfStatusPayTypes(int32_t position) override { return status(__func__, position); }
    StatusText ecfStatusDocsNFs(int32_t position) override { return status(__func__, position); }
    StatusText ecfStatusVincs(int32_t position) override { return status(__func__, position); }
    StatusText ecfStatusUser(int32_t option) override { return status(__func__, option); }
    StatusText ecfStatusEquipo() override { return status(__func__); }
    StatusText ecfStatusTroco() override { return status(__func__); }
    StatusText ecfStatusNumItens() override { return status(__func__); }
    int32_t ecfCargaAliqSelect(const QString& position, const QString& nature,
                               const QString& rate) override {
        return act(__func__, position, nature, rate);
    }
    int32_t ecfPayPatterns(const QString& position, const QString& description) override {
        return act(__func__, position, description);
    }
    int32_t ecfProgNFComprov(const QString& a, const QString& b, const QString& c, const QString& d,
                             const QString& e, const QString& f, const QString& g,
                             const QString& h) override {
        return act(__func__, a, b, c, d, e, f, g, h);
    }
    // The numbers d and e stand without quotes among the quoted texts, so the record also shows
    // which type each argument had.
    int32_t ecfProgHeader30(const QString& a, const QString& b, const QString& c, int32_t d,
                            int32_t e, const QString& f, const QString& g,
                            const QString& h) override {
        return act(__func__, a, b, c, d, e, f, g, h);
    }
    int32_t ecfAcertaData(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                          int32_t second) override {
        return act(__func__, day, month, year, hour, minute, second);
    }
    int32_t ecfPrgCod(int32_t size) override { return act(__func__, size); }
    int32_t ecfCargaCodCripto(const QString& encoding) override { return act(__func__, encoding); }
    int32_t ecfGrava(const QString& a, const QString& b, const QString& c, const QString& d,
                     const QString& e) override {
        return act(__func__, a, b, c, d, e);
    }
    // Only recorded like the rest: the scripts and the earlier lines in calls stay as they are.
    int32_t ecfResetRAM() override { return act(__func__); }

private:
    // These two overloads decide how an argument looks in the record. A new parameter type should
    // get its own: a double, for example, would be converted to int32_t and lose its fraction.
    static QString argument(int32_t value) { return QString::number(value); }
    // Quotes and commas inside the text are not escaped, so a text a,b appears as "a,b" and is
    // told from two arguments only by the quotes.
    static QString argument(const QString& text) { return u'"' + text + u'"'; }

    // Builds the readable form of one call: each argument goes through the matching argument()
    // overload and the results are joined by commas without blanks. A number 2 and a text 07 give
    // (2,"07") after the name.
    template <class... Args> QString line(const char* function, const Args&... args) {
        QStringList parts;
        // With no arguments the fold below does nothing and parts stays empty, which leaves just
        // the brackets after the name.
        static_cast<void>(parts);
        (parts.append(argument(args)), ...);
        return QString::fromLatin1(function) + u'(' + parts.join(u',') + u')';
    }
    // The call is recorded before its answer is looked up, so it appears in calls whether or not
    // an answer was scripted.
    template <class... Args> int32_t act(const char* function, const Args&... args) {
        calls << line(function, args...);
        return nextResult(QString::fromLatin1(function));
    }
    // The counterpart of act() for queries. The bytes of the answer are wrapped in a StatusText
    // exactly as scripted, so a test can also give a cut or an overlong text.
    template <class... Args> StatusText status(const char* function, const Args&... args) {
        calls << line(function, args...);
        return StatusText(nextText(QString::fromLatin1(function)));
    }
    // Takes the oldest queued number and removes it, or gives 0 once the queue is empty. Numbers
    // have no standing answer, so a repeated failure must be queued once per call.
    int32_t nextResult(const QString& function);
    // Tries the queue first, then the standing text, then gives an empty text. Unlike a queued
    // text, the standing one is not used up.
    QByteArray nextText(const QString& function);

    // Looking up a name creates an empty queue for it, which behaves just like no script at all.
    std::map<QString, std::deque<int32_t>> m_results;
    std::map<QString, std::deque<QByteArray>> m_texts;
    // Holds one text per function; setting it again replaces the earlier one, so a test can change
    // the answer between two showings of a form.
    std::map<QString, QByteArray> m_standingTexts;
};
