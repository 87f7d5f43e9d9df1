/*
 * Drives the ScriptDialog form by keys and button presses and checks what a run leaves behind: the
 * recorded printer calls, the recorded messages and the log text. The Script fixture registers a
 * StandIn for each programming dialog; these write into the printer's call list, so one list gives
 * the order of both. A test opens the form, ticks steps, queues the printer's answers and then
 * starts the run; the checks follow the press directly. Queued answers are used up in order, so a
 * second run needs its own.
 */
#include "tests/support/assistive.h"
#include "tests/support/formfixture.h"
#include "tests/support/workdir.h"
#include "tools/scriptdialog.h"

#include <QAccessible>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// Stands for a programming dialog: the operator looks at it and closes it with its button. It
// writes its showing into the printer's call list, so the order of events can be checked.
class StandIn : public Form {
public:
    StandIn(const QString& className, QStringList& calls) : m_className(className), m_calls(calls) {
        auto* layout = new QVBoxLayout(this);
        m_close = new QPushButton(QStringLiteral("Fechar"), this);
        layout->addWidget(m_close);
        connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    }
    std::function<void()> whileShown; // runs while the script waits for this dialog
    bool vanish = false;              // destroys itself instead of being closed

protected:
    void showEvent(QShowEvent* event) override {
        Form::showEvent(event);
        m_calls << QStringLiteral("show %1").arg(m_className);
        // The zero timer puts this off until the event loop turns, when the script is already
        // waiting for the dialog; a click inside showEvent would hide it while it is still being
        // shown. With the dialog as context, Qt drops the call if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (whileShown)
                whileShown();
            if (vanish)
                deleteLater();
            else
                QTest::mouseClick(m_close, Qt::LeftButton);
        });
    }

private:
    QString m_className;
    QStringList& m_calls;
    QPushButton* m_close;
};

// The order is that of steps 0 to 4 in the list, and standIn(step) indexes by it: standIn(2) is
// TaxRateDialog. Moving a name breaks the tests that pair a step with its dialog.
const char* const ProgrammingDialogs[] = {"DateTimeDialog", "HeaderDialog", "TaxRateDialog",
                                          "PaymentTypeDialog", "NonFiscalDocumentDialog"};

// The record of shown dialogs puts the kind, here message, before the text. activate() removes
// only an exact match, so a changed wording stays in the record and fails the tests that expect it
// empty.
const QString Intervention = QString::fromUtf8(
    "message: Caso o ECF esteja em intervenção técnica, retire-o desta condição agora.");

QByteArray payType(bool active) {
    return QByteArray("0") + (active ? "S" : "N") + "0000000000000,00Dinheiro        ";
}

// A non-fiscal document answer: active flag at 2, linked flag at 27, link kind at 28-29.
QByteArray document(char active, char linked, const char* kind) {
    // Positions count from 1: the leading 0 is 1, the active flag 2 and the 24 dots fill 3 to 26,
    // so the linked flag falls on 27 and a two-character kind on 28 and 29.
    QByteArray text = "0" + QByteArray(1, active) + QByteArray(24, '.');
    return text + QByteArray(1, linked) + kind + "SANGRIA";
}

struct Script : FormFixture<ScriptDialog> {
    std::vector<std::unique_ptr<StandIn>> standIns;

    Script() {
        for (const char* name : ProgrammingDialogs) {
            standIns.push_back(std::make_unique<StandIn>(name, printer.calls));
            registry.add(name, standIns.back().get());
        }
        dialogs.confirmAnswers.clear();
    }
    StandIn* standIn(int step) { return standIns.at(std::size_t(step)).get(); }

    // Queues 21 answers, one for each position of the payment scan, the first count of them
    // active. One run takes the whole set, so it has to be queued again before another run.
    void payTypesActive(int count) {
        for (int i = 0; i < 21; ++i)
            printer.willAnswer("ecfStatusPayTypes", payType(i < count));
    }
    // The positions given active, the others not.
    void payTypesActive(const QVector<int>& positions) {
        for (int i = 0; i < 21; ++i)
            printer.willAnswer("ecfStatusPayTypes", payType(positions.contains(i)));
    }
    // Ticks steps as the operator does: to the step with the arrow keys, then Space.
    void tick(std::initializer_list<int> steps) {
        auto* list = child<QListWidget>("stepsList");
        ASSERT_NO_FATAL_FAILURE(tabTo(list));
        for (int step : steps) {
            SCOPED_TRACE(step);
            // Home makes each step independent of the row the last one ended on: step 4 is Home
            // and four times Down. Space toggles, so a step given twice would end unticked and
            // fail the check below.
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < step; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Space);
            ASSERT_EQ(list->item(step)->checkState(), Qt::Checked);
        }
    }
    // Presses start and, when the run is over, takes one intervention message out of the record so
    // that tests can expect it empty. A missing message goes unnoticed here; tests that care about
    // it use press() and look at the record themselves.
    void activate() {
        press("startButton");
        // The message about the intervention is the one question of every run.
        dialogs.shown.removeOne(Intervention);
    }
    // The log without its times.
    QStringList log() {
        QStringList lines;
        const QString text = child<QPlainTextEdit>("logText")->toPlainText();
        if (text.isEmpty())
            return lines;
        // Cuts at the first colon that has a space after it, which passes over the colons inside
        // the time: 10:20:30: Leitura X becomes ": Leitura X".
        for (const QString& line : text.split(u'\n'))
            lines << line.mid(line.indexOf(QStringLiteral(": ")));
        return lines;
    }
    QStringList callsOf(const QString& function) {
        // The anchor and the opening bracket make the whole function name match, so a longer name
        // that begins alike is left out. The calls keep their order, so tests can index them.
        return printer.calls.filter(QRegularExpression(QStringLiteral("^") + function + "\\("));
    }
    // Goes through the form because mapTo and mapFrom work only between a widget and its ancestor.
    // The marker's geometry is relative to its parent, so the result compares with markerCentre()
    // as long as that parent is markerColumn.
    int markerRowCentre(int row) {
        auto* list = child<QListWidget>("stepsList");
        const QRect rect = list->visualItemRect(list->item(row));
        const QPoint inForm = list->viewport()->mapTo(&form, rect.center());
        return child<QWidget>("markerColumn")->mapFrom(&form, inForm).y();
    }
    int markerCentre() { return child<QFrame>("stepMarker")->geometry().center().y(); }
};

QString sale(const char* price, int taxIndex) {
    return QStringLiteral(
               R"(ecfVendaItem3d("1234567890123","Descrevendo o produto","001,000","%1",%2,"PC","2"))")
        .arg(price)
        .arg(taxIndex);
}

QStringList scans() {
    QStringList calls;
    for (int i = 0; i < 21; ++i)
        calls << QStringLiteral("ecfStatusPayTypes(%1)").arg(i);
    for (int i = 0; i < 20; ++i)
        calls << QStringLiteral("ecfStatusDocsNFs(%1)").arg(i);
    return calls;
}

} // namespace

TEST(Script, DesignValues) {
    Script f;
    EXPECT_EQ(f.form.objectName(), "scriptDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Roteiro de intervenção"));
    auto* list = f.child<QListWidget>("stepsList");
    ASSERT_EQ(list->count(), 18);
    EXPECT_EQ(list->item(0)->text(), "Acertar Data e Hora");
    EXPECT_EQ(list->item(12)->text(), "Emitir todos comprovantes simples");
    EXPECT_EQ(list->item(17)->text(), QString::fromUtf8("Leitura da Memória Fiscal"));
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked) << i;
    // The form is not open yet, so isVisible() would be false for any child; isVisibleTo asks
    // whether the marker would show along with the form.
    EXPECT_FALSE(f.child<QFrame>("stepMarker")->isVisibleTo(&f.form));
    EXPECT_TRUE(f.child<QPlainTextEdit>("logText")->isReadOnly());
    EXPECT_EQ(f.child<QToolButton>("saveLogButton")->toolTip(), "Salvar LOG");
}

TEST(Script, WithNoStepTickedTheScansAndTheClosingLineFeedStillRun) {
    Script f;
    f.open();
    f.press("startButton");
    EXPECT_EQ(f.dialogs.shown, QStringList({Intervention}));
    EXPECT_EQ(f.printer.calls, scans() + QStringList({"ecfLineFeed(1,7)"}));
    EXPECT_EQ(f.log(), QStringList({": Verificando pagamentos", ": Pesquisando CNFs...",
                                    ": Processo terminado"}));
    EXPECT_EQ(f.child<QProgressBar>("scanProgress")->value(), 200);
    EXPECT_TRUE(f.child<QFrame>("stepMarker")->isVisible());
    EXPECT_NEAR(f.markerCentre(), f.markerRowCentre(0), 1);
    EXPECT_TRUE(f.child<QPushButton>("startButton")->isEnabled());

    // The log starts afresh with each run, its lines led by the time.
    f.press("startButton");
    // Three lines again and not six: the second run has cleared the log of the first.
    EXPECT_EQ(f.log().size(), 3);
    const QString first = f.child<QPlainTextEdit>("logText")->toPlainText().section(u'\n', 0, 0);
    EXPECT_TRUE(first.endsWith(": Verificando pagamentos"));
    EXPECT_TRUE(first.at(0).isDigit()) << first.toStdString();

    f.press("closeButton"); // Fechar
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_FALSE(f.child<QFrame>("stepMarker")->isVisibleTo(&f.form));
}

TEST(Script, TheProgrammingDialogsAreWaitedForInTurn) {
    Script f;
    f.open();
    f.tick({0, 1, 2, 3, 4});
    // Both start at values that the checks below reject, so the test fails if the callback never
    // runs.
    int markerDuringTaxRates = -1;
    bool activeDuringWait = true;
    f.standIn(2)->whileShown = [&] {
        markerDuringTaxRates = f.markerCentre();
        activeDuringWait = f.child<QPushButton>("startButton")->isEnabled();
    };
    f.activate();
    EXPECT_EQ(f.printer.calls.mid(0, 5),
              QStringList({"show DateTimeDialog", "show HeaderDialog", "show TaxRateDialog",
                           "show PaymentTypeDialog", "show NonFiscalDocumentDialog"}));
    EXPECT_EQ(f.log().mid(0, 5),
              QStringList({": Ajustando data e hora", QString::fromUtf8(": Programando usuário"),
                           QString::fromUtf8(": Programando alíquotas"), ": Programando pagamentos",
                           QString::fromUtf8(": Programando comprovantes não fiscais")}));
    EXPECT_NEAR(markerDuringTaxRates, f.markerRowCentre(2), 1);
    EXPECT_FALSE(activeDuringWait); // no second run while the first one waits
    EXPECT_EQ(f.printer.calls.last(), "ecfLineFeed(1,7)");
    for (auto& standIn : f.standIns)
        EXPECT_FALSE(standIn->isVisible());
}

TEST(Script, ADialogThatGoesAwayWhileWaitedForEndsTheRun) {
    Script f;
    f.open();
    f.tick({0, 1});
    // The dialog deletes itself, so the fixture must give up ownership or it would be deleted
    // twice. From here on standIn(0) is null.
    StandIn* vanishing = f.standIns[0].release(); // it deletes itself
    vanishing->vanish = true;
    // Uses press() because activate() would take the intervention message out of the record and so
    // hide that a run which should have ended went on to show it.
    f.press("startButton");
    EXPECT_EQ(f.printer.calls, QStringList({"show DateTimeDialog"}));
    EXPECT_EQ(f.log(), QStringList({": Ajustando data e hora"}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(f.child<QPushButton>("startButton")->isEnabled());
    f.registry.add("DateTimeDialog", nullptr);
}

TEST(Script, TheCompleteReceiptPaysItsTotalOverTheActiveTypes) {
    // The amount is the total of 39 shared over the active types: 39 / 3 = 13, 39 / 2 = 19,5 sent
    // as 20, and 39 / 1 = 39. It is checked at positions 0 and 20; position 20 is inactive in
    // these cases and is sent the share all the same.
    struct {
        int active;
        const char* amount;
    } const cases[] = {{3, "13"}, {2, "20"}, {1, "39"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        Script f;
        f.open();
        f.tick({6});
        f.payTypesActive(c.active);
        // The first payment is accepted and the second refused with 72, so position 1 is the one
        // missing from the log, while all 21 calls still go out.
        f.printer.willReturn("ecfPagamento", 0);
        f.printer.willReturn("ecfPagamento", 72); // a refused payment is passed over quietly
        f.activate();
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        const QStringList sales = f.callsOf("ecfVendaItem3d");
        ASSERT_EQ(sales.size(), 19);
        EXPECT_EQ(sales[0], sale("1", 0));
        EXPECT_EQ(sales[16], sale("1", 16));
        EXPECT_EQ(sales[17], sale("10", 17));
        EXPECT_EQ(sales[18], sale("10", 18));
        const QStringList payments = f.callsOf("ecfPagamento");
        ASSERT_EQ(payments.size(), 21);
        EXPECT_EQ(payments[0], QStringLiteral(R"(ecfPagamento(0,"00","%1",2))").arg(c.amount));
        EXPECT_EQ(payments[20], QStringLiteral(R"(ecfPagamento(0,"20","%1",2))").arg(c.amount));
        const QStringList log = f.log();
        EXPECT_EQ(log.filter("Venda de item").size(), 19);
        EXPECT_EQ(log.filter("Pagamento (").size(), 20);
        EXPECT_FALSE(log.contains(": Pagamento (1)"));
        EXPECT_TRUE(log.contains(": Pagamento (20)"));
        const QStringList lines = f.callsOf("ecfImpLinha");
        // Two lines for each of the 20 accepted payments and eight commercial lines make 48.
        EXPECT_EQ(lines.size(), 2 * 20 + 8);
        EXPECT_EQ(lines[0], R"(ecfImpLinha("Descricao complementar"))");
        EXPECT_EQ(lines[1], R"(ecfImpLinha("Interacao de pagamento n.: 0"))");
        EXPECT_EQ(lines.last(), R"(ecfImpLinha("Linha comercial ou promocional n. 8"))");
        EXPECT_EQ(f.callsOf("ecfFimTransVinc"),
                  QStringList({R"(ecfFimTransVinc("Calvora4","00"))"}));
        EXPECT_EQ(f.callsOf("ecfImpCab"), QStringList({"ecfImpCab(0)"}));
        EXPECT_EQ(log.mid(0, 3), QStringList({": Verificando pagamentos", ": Print Header",
                                              ": Venda de item (0)"}));
    }
}

// Shares rounded to the nearest cent can fall short of the total (39 over 6 is 6,5, rounded to
// the even 6, and 6 x 6 leaves 3 unpaid): the last active position takes what the others leave.
TEST(Script, TheLastActivePositionMakesUpTheRunningTotal) {
    const auto count = [](int n) {
        QVector<int> positions;
        for (int i = 0; i < n; ++i)
            positions << i;
        return positions;
    };
    // Here share goes to each position but the last active one, inactive positions included, and
    // last is 39 less the shares of the other active ones. Twelve types: 39 / 12 = 3,25, sent as
    // 3, and 39 - 11 x 3 = 6. Four types: 39 / 4 = 9,75, sent as 10, and 39 - 3 x 10 = 9.
    struct {
        const char* name;
        QVector<int> active;
        const char* share;
        const char* last;
    } const cases[] = {
        {"six types", count(6), "6", "9"},
        {"nine types", count(9), "4", "7"},
        {"twelve types", count(12), "3", "6"},
        {"three types, even", count(3), "13", "13"},
        {"two types, rounded up", count(2), "20", "19"},
        {"gaps", {1, 4, 9}, "13", "13"},
        {"gaps, uneven", {0, 7, 11, 19}, "10", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script f;
        f.open();
        f.tick({6});
        f.payTypesActive(c.active);
        f.activate();
        QStringList expected;
        for (int k = 0; k < 21; ++k) {
            const bool last = k == c.active.last();
            expected << QStringLiteral(R"(ecfPagamento(0,"%1","%2",2))")
                            .arg(k, 2, 10, QChar(u'0'))
                            .arg(QString::fromLatin1(last ? c.last : c.share));
        }
        const QStringList sent = f.callsOf("ecfPagamento");
        EXPECT_EQ(sent, expected);
        // What the active positions were sent adds up to the running total of the 19 sales.
        int paid = 0;
        for (qsizetype k = 0; k < sent.size(); ++k) {
            // Inactive positions are sent the share too but do not count towards the total. Split
            // at the quotes, ecfPagamento(0,"07","10",2) has 07 as section 1 and the amount 10 as
            // section 3.
            if (c.active.contains(int(k)))
                paid += sent.at(k).section(u'"', 3, 3).toInt();
        }
        EXPECT_EQ(paid, 39);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
    }
}

// The log's lines are the time in the long time format of the operator's language, then the
// text; the zone that the format may name is not part of them.
TEST(Script, LogLinesAreTheTimeThenTheText) {
    struct {
        QLocale locale;
        const char* pattern;
    } const cases[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), R"(^\d\d:\d\d:\d\d: )"},
        {QLocale(QLocale::English, QLocale::UnitedStates), R"(^\d{1,2}:\d\d:\d\d (AM|PM): )"},
        {QLocale::c(), R"(^\d\d:\d\d:\d\d: )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Set before the form is built, since a widget can take its locale at construction. It is
        // put back before the first ASSERT, whose early return would otherwise leave the changed
        // locale to the tests that follow.
        QLocale::setDefault(c.locale);
        Script f;
        f.open();
        f.press("startButton");
        QLocale::setDefault(QLocale::system());
        const QStringList lines = f.child<QPlainTextEdit>("logText")->toPlainText().split(u'\n');
        ASSERT_EQ(lines.size(), 3);
        // The patterns want the colon and space right after the seconds or AM/PM, so a zone name
        // in between fails the match.
        const QRegularExpression timeThenText(QString::fromLatin1(c.pattern));
        for (const QString& line : lines)
            EXPECT_TRUE(timeThenText.match(line).hasMatch()) << line.toStdString();
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral(": Processo terminado")));
    }
}

TEST(Script, TheRunningTotalCarriesOverFromStepToStep) {
    // Four steps of 39 give 156, so the items that step 7 cancels stay in the total. With three
    // active types the last payment, position 20, is inactive and gets the plain rounded share,
    // not the balance.
    struct {
        std::initializer_list<int> steps;
        const char* lastAmount;
    } const cases[] = {
        {{6, 9}, "26"},       // 78 / 3
        {{6, 7, 8, 9}, "52"}, // 156 / 3
        {{10}, "38"},         // 115 / 3 = 38,33
    };
    for (const auto& c : cases) {
        Script f;
        f.open();
        f.tick(c.steps);
        f.payTypesActive(3);
        f.activate();
        EXPECT_EQ(f.callsOf("ecfPagamento").last(),
                  QStringLiteral(R"(ecfPagamento(0,"20","%1",2))").arg(c.lastAmount));
    }
}

TEST(Script, ItemCancellationCancelsEverySoldItemPlusOne) {
    Script f;
    f.open();
    f.tick({7});
    f.payTypesActive(1);
    // Two cancellations are accepted and the third is refused with 135, so item 2 is the one
    // missing from the log. The rest still go out: numbering starts at 0000, so 19 sold items and
    // one more end at 0019.
    f.printer.willReturn("ecfCancItemDef", 0);
    f.printer.willReturn("ecfCancItemDef", 0);
    f.printer.willReturn("ecfCancItemDef", 135);
    f.activate();
    const QStringList cancellations = f.callsOf("ecfCancItemDef");
    ASSERT_EQ(cancellations.size(), 20);
    EXPECT_EQ(cancellations.first(), R"(ecfCancItemDef("0000","IGNORE MENSAGEM"))");
    EXPECT_EQ(cancellations[9], R"(ecfCancItemDef("0009","IGNORE MENSAGEM"))");
    EXPECT_EQ(cancellations.last(), R"(ecfCancItemDef("0019","IGNORE MENSAGEM"))");
    const QStringList log = f.log();
    EXPECT_TRUE(log.contains(": Canc. item (0)"));
    EXPECT_FALSE(log.contains(": Canc. item (2)"));
    EXPECT_TRUE(log.contains(": Canc. item (19)"));
    EXPECT_TRUE(f.callsOf("ecfPagamento").isEmpty());
    EXPECT_EQ(f.callsOf("ecfFimTransVinc").size(), 1);
}

TEST(Script, RefusedHeadersCutTheirStepsAsEachStepSays) {
    // What is left of each step once its header is refused: 6, 10 and 11 stop there, 9 sells
    // nothing but still cancels the document, and 7 and 8 sell all 19 items and then close, each
    // with its own call. No case sends a payment.
    struct {
        int step;
        int sales;
        QStringList closing;
    } const cases[] = {
        {6, 0, {}},
        {7, 19, {R"(ecfFimTransVinc("Calvora4","00"))"}},
        {8, 19, {R"(ecfCancVenda("Calvora4"))"}},
        {9, 0, {R"(ecfCancDoc("Calvora4"))"}},
        {10, 0, {}},
        {11, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Script f;
        f.open();
        f.tick({c.step});
        f.payTypesActive(1);
        f.printer.willReturn("ecfImpCab", 9);
        f.activate();
        EXPECT_EQ(f.dialogs.shown, QStringList({"errorReportNonWaiting: 9"}));
        EXPECT_EQ(f.callsOf("ecfVendaItem3d").size(), c.sales);
        EXPECT_TRUE(f.callsOf("ecfPagamento").isEmpty());
        EXPECT_EQ(f.callsOf("ecfFimTransVinc") + f.callsOf("ecfCancVenda") +
                      f.callsOf("ecfCancDoc"),
                  c.closing);
        EXPECT_EQ(f.log().last(), ": Processo terminado");
    }
}

TEST(Script, DiscountsAndSurcharge) {
    Script f;
    f.open();
    f.tick({10, 11});
    f.payTypesActive(1);
    f.activate();
    EXPECT_EQ(f.callsOf("ecfDescItem").size(), 19);
    EXPECT_EQ(f.callsOf("ecfDescItem").first(), R"(ecfDescItem(0,"Descrevendo o produto","2"))");
    EXPECT_EQ(f.callsOf("ecfCancAcresDescSubTotal"),
              QStringList({R"(ecfCancAcresDescSubTotal(0,0,"Descrevendo o produto","8"))",
                           R"(ecfCancAcresDescSubTotal(1,0,"Descrevendo o produto","2"))"}));
    const QStringList sales = f.callsOf("ecfVendaItem3d");
    EXPECT_EQ(sales[0], sale("5", 0));
    EXPECT_EQ(sales[18], sale("10", 18));
    EXPECT_EQ(f.callsOf("ecfPagamento")[0], R"(ecfPagamento(0,"00","115",2))");
    // Step 10 makes 21 payments, at indexes 0 to 20, so index 21 is the first payment of step 11.
    // Its amount is the total of both steps, 115 + 115 = 230.
    EXPECT_EQ(f.callsOf("ecfPagamento")[21], R"(ecfPagamento(0,"00","230",2))");
}

TEST(Script, WithoutAnActivePaymentTypeThePaymentsAreLeftOutAndSaid) {
    Script f;
    f.open();
    f.tick({6});
    // An unreadable answer at each position leaves no type active, and so no number to divide the
    // total by. The run must say so, send no payment and still close the receipt.
    f.printer.alwaysAnswer("ecfStatusPayTypes", "Erro: 001");
    f.activate();
    EXPECT_TRUE(f.callsOf("ecfPagamento").isEmpty());
    EXPECT_TRUE(f.log().contains(
        QString::fromUtf8(": Nenhuma forma de pagamento ativa; pagamentos não efetuados")));
    EXPECT_EQ(f.callsOf("ecfFimTransVinc").size(), 1);
}

TEST(Script, EveryProgrammedDocumentIsIssued) {
    Script f;
    f.open();
    f.tick({12, 13});
    f.payTypesActive(1);
    // Answers go to the positions in scan order. Only five are queued for the 20 positions; the
    // others get the printer's default answer, which the expected calls show is taken as no
    // document.
    f.printer.willAnswer("ecfStatusDocsNFs", document('S', 'N', "99")); // 0 simple
    f.printer.willAnswer("ecfStatusDocsNFs", document('N', 'N', "99")); // 1 inactive
    f.printer.willAnswer("ecfStatusDocsNFs", "Erro: 002");              // 2 unreadable
    f.printer.willAnswer("ecfStatusDocsNFs", document('S', 'S', "02")); // 3 linked to payment 02
    f.printer.willAnswer("ecfStatusDocsNFs", document('S', 'S', "99")); // 4 linked to the receipt
    // One answer for each linked document. The last six digits of the first, 123456, go into
    // ecfInicCNFVinculado; the unreadable second gives 000000 and its document is still issued.
    f.printer.willAnswer("ecfStatusCupom", "00000123456");
    f.printer.willAnswer("ecfStatusCupom", "Erro: 004");
    f.activate();
    const QStringList calls = f.printer.calls;
    const qsizetype simple = calls.indexOf(R"(ecfVendaItem78("Descrevendo o produto","11",0))");
    // A call that is not found has index -1, which would make the positions computed from it
    // meaningless.
    ASSERT_GT(simple, 0);
    EXPECT_EQ(
        calls.mid(simple - 2, 5),
        QStringList({"ecfImpCab(0)", "ecfInicCupomNFiscal(1)",
                     R"(ecfVendaItem78("Descrevendo o produto","11",0))",
                     R"(ecfPagamento(0,"00","11",0))", R"(ecfFimTransVinc("Calvora4","00"))"}));
    EXPECT_EQ(f.callsOf("ecfVendaItem78").size(), 1);

    // The simple document takes the five calls from simple - 2 to simple + 2, so the linked ones
    // begin at simple + 3.
    const qsizetype linked = simple + 3;
    // Each linked document first needs a receipt to be linked to. Document 3 names payment 02, so
    // its receipt is paid with 02 and closed with 00; document 4, of kind 99, has its receipt paid
    // with 00 and closed with 01.
    EXPECT_EQ(
        calls.mid(linked),
        QStringList({"ecfImpCab(0)", sale("10", 0), R"(ecfPagamento(0,"02","10",2))",
                     "ecfStatusCupom(1)", R"(ecfFimTransVinc("Calvora4","00"))", "ecfLineFeed(1,4)",
                     "ecfImpCab(0)", R"(ecfInicCNFVinculado("123456","03","10"))",
                     R"(ecfFimTransVinc("Calvora4","00"))", "ecfImpCab(0)", sale("10", 0),
                     R"(ecfPagamento(0,"00","10",2))", "ecfStatusCupom(1)",
                     R"(ecfFimTransVinc("Calvora4","01"))", "ecfLineFeed(1,4)", "ecfImpCab(0)",
                     R"(ecfInicCNFVinculado("000000","04","10"))",
                     R"(ecfFimTransVinc("Calvora4","00"))", "ecfLineFeed(1,7)"}));
    const QStringList log = f.log();
    EXPECT_EQ(log.filter("CNFs simples").size(), 1);
    EXPECT_EQ(log.filter("Emitindo vinculado").size(), 2);

    // A position that cannot be read keeps what the last scan found: the simple document 0 is
    // issued again beside the new simple document 1; the linked ones are no longer programmed.
    f.printer.calls.clear();
    f.payTypesActive(1);
    f.printer.willAnswer("ecfStatusDocsNFs", "Erro: 002");
    f.printer.willAnswer("ecfStatusDocsNFs", document('S', 'N', "99"));
    f.activate();
    EXPECT_EQ(f.callsOf("ecfVendaItem78"),
              QStringList({R"(ecfVendaItem78("Descrevendo o produto","11",0))",
                           R"(ecfVendaItem78("Descrevendo o produto","11",1))"}));
    EXPECT_TRUE(f.callsOf("ecfInicCNFVinculado").isEmpty());
    EXPECT_TRUE(f.log().filter("CNFs vinculados").isEmpty());
}

TEST(Script, ReadingsReductionAndFiscalMemory) {
    Script f;
    f.open();
    f.tick({5, 14, 15, 16, 17});
    // Steps 5, 14 and 16 send Leitura X in that order, so the refusal with 15 falls on step 16. It
    // is reported, and the run still goes on to step 17.
    f.printer.willReturn("ecfLeituraX", 0);
    f.printer.willReturn("ecfLeituraX", 0);
    f.printer.willReturn("ecfLeituraX", 15);
    f.activate();
    EXPECT_EQ(f.printer.calls.filter(QRegularExpression("^ecf(Leit|Red)")),
              QStringList({R"(ecfLeituraX("Calvora4"))", R"(ecfLeituraX("Calvora4"))",
                           R"(ecfReducaoZ("Calvora4"))", R"(ecfLeituraX("Calvora4"))",
                           R"(ecfLeitMemFisc(2," "," ",1,9999," "))"}));
    EXPECT_EQ(f.dialogs.shown, QStringList({"errorReportNonWaiting: 15",
                                            QString::fromUtf8("message: Operação concluída.")}));
    // The scans have fixed places among the steps: step 5 comes before both, steps 14 to 16 after
    // them. Step 17 leaves no line in the log.
    EXPECT_EQ(f.log(), QStringList({": Imprimindo Leitura X", ": Verificando pagamentos",
                                    ": Pesquisando CNFs...", ": Leitura X", ": Reducao Z",
                                    ": Leitura X", ": Processo terminado"}));

    // A refused step 17 shows its error in place of the closing message. The readings succeed this
    // time, as their queued results were used up by the first run.
    f.printer.willReturn("ecfLeitMemFisc", 42);
    f.dialogs.shown.clear();
    f.activate();
    EXPECT_EQ(f.dialogs.shown, QStringList({"errorReportNonWaiting: 42"}));
}

TEST(Script, TheLogIsSavedWithWindowsLineEnds) {
    WorkingDirectory folder;
    Script f;
    f.open();
    f.dialogs.saveAnswers.push_back("vazio.txt");
    f.press("saveLogButton");
    EXPECT_EQ(f.dialogs.shown, QStringList({"save: Salvar LOG|Arquivos LOG (*.txt)|operLOG.txt"}));
    EXPECT_EQ(WorkingDirectory::read("vazio.txt"), QByteArray()); // an empty log, an empty file

    f.press("startButton");
    f.dialogs.saveAnswers.push_back("roteiro");
    f.press("saveLogButton");
    const QByteArray saved = WorkingDirectory::read("roteiro.txt");
    const QList<QByteArray> lines = saved.split('\n');
    // Three log lines, each ended by CR LF: splitting at LF leaves the CR on each line and an
    // empty fourth part after the last one.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(": Verificando pagamentos\r"));
    EXPECT_TRUE(lines[2].endsWith(": Processo terminado\r"));
    EXPECT_TRUE(lines[3].isEmpty());

    // A save that cannot be made says so and keeps the log and the earlier file.
    f.dialogs.shown.clear();
    // A directory that already has this name keeps a file from being written there.
    WorkingDirectory::blockWithDirectory("bloqueado.txt");
    f.dialogs.saveAnswers.push_back("bloqueado.txt");
    f.press("saveLogButton");
    EXPECT_EQ(f.dialogs.shown.last(),
              QString::fromUtf8("errorMessage: Erro de E/S: não foi possível gravar o arquivo "
                                "bloqueado.txt."));
    EXPECT_EQ(f.log().size(), 3);

    // Cancelling the save dialog writes nothing.
    f.dialogs.saveAnswers.push_back(QString());
    f.press("saveLogButton");
    EXPECT_EQ(WorkingDirectory::read("roteiro.txt"), saved);
}

// The picture button has no caption: a reader hears its name, and its Press saves as a click does.
TEST(Script, TheLogButtonIsNamedAndPressedForAReader) {
    WorkingDirectory folder;
    Script f;
    f.open();
    auto* save = f.child<QToolButton>("saveLogButton");
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(save);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Name), "Salvar LOG");
    f.dialogs.saveAnswers.push_back("lido.txt");
    ASSERT_TRUE(pressByReader(save));
    // The press may take effect only when the event loop runs, so this waits for the save dialog's
    // record. Its answer has to be queued before the press.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.dialogs.shown.isEmpty(); }));
    EXPECT_EQ(f.dialogs.shown, QStringList({"save: Salvar LOG|Arquivos LOG (*.txt)|operLOG.txt"}));
}

namespace {

// Keeps the program's quit request from reaching the test's application, once the script has
// seen it.
class QuitEater : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Quit; }
};

} // namespace

TEST(Script, ClosingTheProgramDuringAWaitStopsTheRun) {
    Script f;
    f.open();
    f.tick({0, 1, 5});
    QuitEater eater;
    qApp->installEventFilter(&eater); // before the script's own watch, so it is asked last
    f.standIn(0)->whileShown = [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit); // what closing the main window sends
    };
    f.press("startButton");
    qApp->removeEventFilter(&eater);
    EXPECT_EQ(f.printer.calls, QStringList({"show DateTimeDialog"}));
    EXPECT_EQ(f.log(), QStringList({": Ajustando data e hora"}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(f.child<QPushButton>("startButton")->isEnabled());

    // The next run is a whole one again.
    f.standIn(0)->whileShown = nullptr;
    // The callback had to be cleared first: the eater is no longer installed, so another quit
    // event would reach the test's application. Steps 0, 1 and 5 are still ticked from before.
    f.press("startButton");
    EXPECT_EQ(f.log().last(), ": Processo terminado");
}
