#include "bobina/bobinawindow.h"
#include "bobina/paper.h"
#include "bobina/picture.h"
#include "bobina/rollview.h"
#include "tests/bobina/readerevents.h"
#include "tests/support/indexinghold.h"
#include "tests/support/workdir.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace bobina {
namespace {

// Another program prints a receipt on the folder's virtual printer.
void printReceipt(const QString& folder, const QString& description) {
    QProcess client;
    client.start(QStringLiteral(BOBINA_PRINT_PATH), {folder, description});
    ASSERT_TRUE(client.waitForFinished(30000));
    ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
}

QString rollPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kRollName));
}

// The roll's lines as the file holds them, read here without Bobina.
QStringList rollLines(const QString& folder) {
    QFile file(rollPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray& bytes : file.readAll().split('\n'))
        lines << paperText(bytes);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line break
    return lines;
}

QStringList viewLines(const RollView& view) {
    QStringList lines;
    for (qint64 i = 0; i < view.lineCount(); ++i)
        lines << view.lineText(i);
    return lines;
}

// Waits, running the event loop, until the window shows exactly the roll's lines.
void waitUntilShown(const BobinaWindow& window) {
    const QString folder = QFileInfo(window.rollPath()).path();
    const bool shown =
        QTest::qWaitFor([&] { return viewLines(*window.view()) == rollLines(folder); }, 10000);
    ASSERT_TRUE(shown) << "shown " << window.view()->lineCount() << " lines, the roll has "
                       << rollLines(folder).size();
}

class BobinaWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<BobinaWindow>(folder());
        window->resize(520, 360);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QString folder() const { return QDir::currentPath(); }
    RollView& view() { return *window->view(); }

    WorkingDirectory dir;
    std::unique_ptr<BobinaWindow> window;
};

TEST_F(BobinaWindowTest, AReceiptPrintedByAnotherProgramAppearsWithoutInput) {
    EXPECT_TRUE(window->stateText().startsWith(QStringLiteral("Aguardando a primeira impressão")))
        << window->stateText().toStdString();
    qint64 paintedLines = -1;
    QObject::connect(&view(), &RollView::painted, [&](qint64 lines) { paintedLines = lines; });
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("AÇÚCAR CRISTAL")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    EXPECT_TRUE(window->stateText().isEmpty());
    EXPECT_TRUE(viewLines(view()).join('\n').contains(QStringLiteral("AÇÚCAR CRISTAL")));
    // Drawn, and the newest line in sight at the bottom.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paintedLines == view().lineCount(); }, 5000));
    EXPECT_TRUE(view().following());
    EXPECT_EQ(view().firstVisibleLine() + view().pageLines(), view().lineCount());

    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    EXPECT_EQ(view().firstVisibleLine() + view().pageLines(), view().lineCount());
    EXPECT_TRUE(QTest::qWaitFor([&] { return paintedLines == view().lineCount(); }, 5000));
}

TEST_F(BobinaWindowTest, AScrollUpStopsTheFollowingAndCountsTheNewLines) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_End);
    for (int i = 0; i < view().pageLines() + 2; ++i)
        QTest::keyClick(&view(), Qt::Key_Up);
    ASSERT_FALSE(view().following());
    const qint64 top = view().firstVisibleLine();
    const qint64 before = view().lineCount();
    auto* newLines = window->findChild<QPushButton*>(QStringLiteral("newLines"));
    ASSERT_TRUE(newLines);
    EXPECT_FALSE(newLines->isVisible());

    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    EXPECT_EQ(view().firstVisibleLine(), top);
    EXPECT_FALSE(view().following());
    EXPECT_EQ(view().newLines(), view().lineCount() - before);
    EXPECT_TRUE(newLines->isVisible());
    EXPECT_EQ(newLines->text(), QStringLiteral("%1 linhas novas ▼").arg(view().newLines()));

    // The count of new lines takes the operator back to the end, and the view follows again.
    QTest::mouseClick(newLines, Qt::LeftButton);
    EXPECT_TRUE(view().following());
    EXPECT_EQ(view().newLines(), 0);
    EXPECT_FALSE(newLines->isVisible());
}

TEST_F(BobinaWindowTest, ARollWhoseTailIsReplacedByLongerPaperIsReadAgain) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    const qint64 printed = QFileInfo(rollPath(folder())).size();
    // Lines written on the roll by hand, shown, then taken off again, and the next receipt
    // printed where they were: the roll ends longer than it was, with other bytes in their place.
    {
        QFile roll(rollPath(folder()));
        ASSERT_TRUE(roll.open(QIODevice::Append));
        roll.write(QByteArray("ESCRITO A MAO NA BOBINA\r\n").repeated(30));
    }
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    ASSERT_TRUE(viewLines(view()).contains(QStringLiteral("ESCRITO A MAO NA BOBINA")));
    ASSERT_EQ(::truncate(QFile::encodeName(rollPath(folder())).constData(), printed), 0);

    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO")));
    ASSERT_GT(QFileInfo(rollPath(folder())).size(), printed + 30 * 25);
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    EXPECT_FALSE(viewLines(view()).contains(QStringLiteral("ESCRITO A MAO NA BOBINA")));
    EXPECT_EQ(view().firstVisibleLine() + view().pageLines(), view().lineCount());
}

// The lines of the n-th document of the roll (0-based), found here by its opening ruled line.
QStringList documentLines(const QStringList& lines, int n) {
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].size() >= 40 && lines[i].count(QLatin1Char('=')) == lines[i].size())
            starts << i;
    }
    const qsizetype first = starts.value(n);
    const qsizetype end = n + 1 < starts.size() ? starts[n + 1] : lines.size();
    return lines.mid(first, end - first);
}

// Types a text as a keyboard does, accented letters included (QTest::keyClicks knows only
// ASCII).
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Answers the modal dialog that `trigger` opens: types `text` into its line edit and presses
// Enter, as the operator does.
void answerDialog(const std::function<void()>& trigger, const QString& text) {
    bool answered = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit)
            edit = dialog->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // what the dialog put there goes
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        answered = !dialog->isVisible();
        if (!answered)
            dialog->close(); // a test that fails, not one that hangs
    });
    QWidget* window = QApplication::activeWindow();
    trigger();
    ASSERT_TRUE(answered);
    // The keys go to the window again once it is active again (as the window manager makes
    // it; the offscreen platform has none).
    if (window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
}

TEST_F(BobinaWindowTest, GoesToADocumentByItsCooAndSavesItAsPaper) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO PRETO")));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("CAFÉ")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    view().setFocus();
    ASSERT_NO_FATAL_FAILURE(answerDialog(
        [&] { QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier); }, QStringLiteral("2")));
    const QStringList lines = rollLines(folder());
    const QStringList second = documentLines(lines, 1);
    ASSERT_TRUE(second.join('\n').contains(QStringLiteral("FEIJÃO PRETO")));
    EXPECT_EQ(view().lineText(view().cursorLine()), second.first());
    EXPECT_EQ(documentLines(lines, 0).size() + 0, view().cursorLine());

    // The dialog opens in the roll's folder.
    const QString png = QDir(folder()).filePath(QStringLiteral("cupom.png"));
    ASSERT_NO_FATAL_FAILURE(
        answerDialog([&] { QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier); },
                     QStringLiteral("cupom.png")));
    QImage saved(png);
    ASSERT_FALSE(saved.isNull());
    std::vector<PaperLine> paper;
    for (const QString& text : second)
        paper.push_back({text});
    const QImage expected = paperImage(paper, 48, paperFont());
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == expected);

    // The same document as a PDF: one page, as wide as the paper.
    ASSERT_NO_FATAL_FAILURE(
        answerDialog([&] { QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier); },
                     QStringLiteral("cupom.pdf")));
    const QByteArray pdf =
        WorkingDirectory::read(QDir(folder()).filePath(QStringLiteral("cupom.pdf")));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              1)
        << pdf.left(2000).toStdString();
}

TEST_F(BobinaWindowTest, FindsTextAndMovesBetweenDocuments) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO")));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("feijão carioca")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    const QStringList lines = rollLines(folder());
    const qint64 first = lines.indexOf(QRegularExpression(QStringLiteral(".*FEIJÃO.*")));
    const qint64 last = lines.lastIndexOf(QRegularExpression(QStringLiteral(".*feijão.*")));
    ASSERT_GE(first, 0);
    ASSERT_GT(last, first);

    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Home);
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    auto* findText = window->findChild<QLineEdit*>(QStringLiteral("findText"));
    ASSERT_TRUE(findText && findText->hasFocus());
    typeText(findText, QStringLiteral("Feijão"));
    QTest::keyClick(findText, Qt::Key_Return);
    EXPECT_EQ(view().cursorLine(), first);
    QTest::keyClick(findText, Qt::Key_F3);
    EXPECT_EQ(view().cursorLine(), last);
    QTest::keyClick(findText, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(view().cursorLine(), first);

    // Ctrl+Down and Ctrl+Up go from header to header.
    const QStringList doc0 = documentLines(lines, 0);
    const QStringList doc1 = documentLines(lines, 1);
    QTest::keyClick(findText, Qt::Key_Escape);
    ASSERT_TRUE(view().hasFocus());
    QTest::keyClick(&view(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(view().cursorLine(), doc0.size());
    QTest::keyClick(&view(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(view().cursorLine(), doc0.size() + doc1.size());
    QTest::keyClick(&view(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(view().cursorLine(), doc0.size());
}

TEST_F(BobinaWindowTest, JumpsKeepTheCutLineAndTheLinesAroundWhatWasReachedInSight) {
    for (const QString& item : {QStringLiteral("ARROZ"), QStringLiteral("FEIJÃO"),
                                QStringLiteral("CAFÉ"), QStringLiteral("AÇÚCAR")})
        ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), item));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    const QStringList lines = rollLines(folder());
    const qint64 doc0 = documentLines(lines, 0).size();
    const qint64 doc1 = documentLines(lines, 1).size();
    ASSERT_GT(view().pageLines(), 2 * kContextLines + 1);
    ASSERT_GT(doc0, view().pageLines()) << "a jump that needs no scroll: the case is not exercised";
    // Lines in sight above and below the cursor.
    const auto above = [&] { return view().cursorLine() - view().firstVisibleLine(); };
    const auto below = [&] {
        return view().firstVisibleLine() + view().pageLines() - 1 - view().cursorLine();
    };

    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Home);
    QTest::keyClick(&view(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(view().cursorLine(), doc0);
    EXPECT_EQ(above(), kContextLines); // the cut line and the end of the document before
    QTest::keyClick(&view(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(view().cursorLine(), doc0 + doc1);
    EXPECT_EQ(above(), kContextLines);
    QTest::keyClick(&view(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(view().cursorLine(), doc0);
    EXPECT_EQ(above(), kContextLines);

    QTest::keyClick(&view(), Qt::Key_End);
    ASSERT_NO_FATAL_FAILURE(answerDialog(
        [&] { QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier); }, QStringLiteral("2")));
    EXPECT_EQ(view().cursorLine(), doc0);
    EXPECT_EQ(above(), kContextLines);

    // A text found below: not on the last row in sight, a few lines after it in sight too.
    QTest::keyClick(&view(), Qt::Key_Home);
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    auto* findText = window->findChild<QLineEdit*>(QStringLiteral("findText"));
    ASSERT_TRUE(findText);
    typeText(findText, QStringLiteral("café"));
    QTest::keyClick(findText, Qt::Key_Return);
    EXPECT_EQ(view().cursorLine(), lines.indexOf(QRegularExpression(QStringLiteral(".*CAFÉ.*"))));
    EXPECT_EQ(below(), kContextLines);
    // And above, found backwards: not on the first row.
    QTest::keyClick(findText, Qt::Key_Escape);
    QTest::keyClick(&view(), Qt::Key_End);
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(findText, Qt::Key_A, Qt::ControlModifier);
    typeText(findText, QStringLiteral("arroz"));
    QTest::keyClick(findText, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(view().cursorLine(), lines.indexOf(QRegularExpression(QStringLiteral(".*ARROZ.*"))));
    EXPECT_EQ(above(), kContextLines);
}

TEST_F(BobinaWindowTest, TheGoToCooBoxShowsItsWholeCaptionAndLabel) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        looked = true;
        QLabel* label = dialog->findChild<QLabel*>();
        ASSERT_TRUE(label);
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        // A window manager's title bar: the caption in a bold font beside the window's icon
        // and its buttons (as wide as the bar is high each).
        QFont bold = dialog->font();
        bold.setBold(true);
        const int bar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ir para o documento"));
        EXPECT_GE(dialog->width(),
                  QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 4 * bar);
        dialog->reject();
    });
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(looked);
}

TEST_F(BobinaWindowTest, CopiesTheDocumentUnderTheCursorAsText) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("AÇÚCAR")));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("PÃO")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    const QStringList lines = rollLines(folder());
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Home);
    QTest::keyClick(&view(), Qt::Key_Down);
    QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
    QString expected;
    for (QString line : documentLines(lines, 0)) {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        expected += line + QLatin1Char('\n');
    }
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->text(), expected);
    EXPECT_EQ(QString::fromUtf8(mime->data(QStringLiteral("text/plain;charset=utf-8"))), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("AÇÚCAR")));
    EXPECT_FALSE(expected.contains(QStringLiteral("PÃO")));
}

// A long document (a report of thousands of lines) is looked back through a stretch at a time:
// where a stretch begins inside its header, the document still starts at the header's first line.
TEST_F(BobinaWindowTest, ALongDocumentStartsAtItsHeaderWhereverTheLookBackBegins) {
    const auto header = [](int coo) {
        return QByteArray("================================================\r\n"
                          "                  LOJA EXEMPLO\r\n"
                          "CNPJ 11.222.333/0001-81          IE 123.456.789\r\n"
                          "------------------------------------------------\r\n"
                          "15/12/26 10:11:12                     COO:") +
               QByteArray::number(coo).rightJustified(6, '0') + "\r\n";
    };
    // The second document's header is on lines 100 to 104 and its last line is line 2162: looked
    // back from there, a stretch of 2048 lines begins on line 115, and the lines read before it
    // for its headers begin on line 101, inside this header.
    QByteArray roll = header(1);
    for (int i = 5; i < 100; ++i)
        roll += "ITEM " + QByteArray::number(i) + "\r\n";
    roll += header(2);
    for (int i = 105; i <= 2162; ++i)
        roll += "LINHA " + QByteArray::number(i) + "\r\n";
    WorkingDirectory::write(QLatin1String(kRollName), roll);
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    ASSERT_EQ(view().lineCount(), 2163);

    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_End);
    ASSERT_EQ(view().cursorLine(), 2162);
    QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    const QStringList copied = mime->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 2163 - 100);
    EXPECT_EQ(copied.front(), QString(48, QLatin1Char('=')));
    EXPECT_EQ(copied.back(), QStringLiteral("LINHA 2162"));
}

TEST_F(BobinaWindowTest, AScreenReaderReadsTheLineUnderTheCursorAndItsCoo) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    const QStringList lines = rollLines(folder());
    const qint64 item = lines.indexOf(QRegularExpression(QStringLiteral(".*FEIJÃO.*")));
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_End);
    while (view().cursorLine() > item)
        QTest::keyClick(&view(), Qt::Key_Up);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->text(QAccessible::Value), lines[item].trimmed());
    EXPECT_TRUE(
        reader->text(QAccessible::Description).startsWith(QStringLiteral("Documento COO 000002")))
        << reader->text(QAccessible::Description).toStdString();
    EXPECT_TRUE(reader->state().readOnly);
}

QString withoutTrailingBlanks(QString line) {
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

// The line a screen reader reads where the view's caret is, through the text interface.
QString lineAtCaret(QAccessibleTextInterface* text) {
    int start = 0;
    int end = 0;
    QString line =
        text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    if (line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    return line;
}

TEST_F(BobinaWindowTest, AScreenReaderIsGivenTheLinesInSightWithTheCaretOnTheCursorsLine) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    const QStringList lines = rollLines(folder());
    const qint64 item = lines.indexOf(QRegularExpression(QStringLiteral(".*FEIJÃO.*")));
    ASSERT_GT(item, 0);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view());
    ASSERT_TRUE(reader);
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_TRUE(text) << "the roll offers no text to read";
    ReaderEvents heard(&view());
    const QString before = text->text(0, text->characterCount());

    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_End);
    while (view().cursorLine() > item)
        QTest::keyClick(&view(), Qt::Key_Up);
    EXPECT_EQ(lineAtCaret(text), withoutTrailingBlanks(lines[item]));
    EXPECT_EQ(heard.lastCaret(), text->cursorPosition());
    // The text is the lines in sight, as the paper shows them.
    QStringList inSight;
    for (qint64 i = view().firstVisibleLine();
         i < std::min<qint64>(lines.size(), view().firstVisibleLine() + view().pageLines()); ++i)
        inSight << withoutTrailingBlanks(lines[i]);
    EXPECT_EQ(text->text(0, text->characterCount()), inSight.join('\n'));

    // Each key moves the caret the reader follows; whatever scrolls is told as it goes.
    QTest::keyClick(&view(), Qt::Key_Down);
    EXPECT_EQ(lineAtCaret(text), withoutTrailingBlanks(lines[item + 1]));
    EXPECT_EQ(heard.lastCaret(), text->cursorPosition());
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End}) {
        SCOPED_TRACE(key);
        QTest::keyClick(&view(), key);
        EXPECT_EQ(lineAtCaret(text), withoutTrailingBlanks(lines[view().cursorLine()]));
        EXPECT_EQ(heard.lastCaret(), text->cursorPosition());
        EXPECT_EQ(heard.applyTo(before), text->text(0, text->characterCount()));
    }
    // A text found: the caret on it.
    QTest::keyClick(&view(), Qt::Key_Home);
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    auto* findText = window->findChild<QLineEdit*>(QStringLiteral("findText"));
    ASSERT_TRUE(findText);
    typeText(findText, QStringLiteral("feijão"));
    QTest::keyClick(findText, Qt::Key_Return);
    ASSERT_EQ(view().cursorLine(), item);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end),
              QStringLiteral("FEIJÃO"));
}

TEST_F(BobinaWindowTest, NewPaperIsToldToAScreenReaderAsItComes) {
    window->resize(520, 720); // a whole receipt in sight
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    const qsizetype before = rollLines(folder()).size();
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(&view())->textInterface();
    ASSERT_TRUE(text) << "the roll offers no text to read";
    const QString heardBefore = text->text(0, text->characterCount());
    ReaderEvents heard(&view());

    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(*window));
    ASSERT_TRUE(view().following());
    const QStringList lines = rollLines(folder());
    // The new lines were inserted, in order, after what was there: read as they come, as a
    // terminal's reader reads its output (however many readings of the roll they came in).
    ASSERT_GT(view().pageLines(), lines.size() - before);
    QStringList expected;
    for (const QString& line : lines.mid(before))
        expected << withoutTrailingBlanks(line);
    EXPECT_EQ(heard.inserted(), QLatin1Char('\n') + expected.join('\n'));
    EXPECT_EQ(heard.count(QAccessible::TextUpdated), 0);
    EXPECT_EQ(heard.applyTo(heardBefore), text->text(0, text->characterCount()));
    EXPECT_EQ(lineAtCaret(text), withoutTrailingBlanks(lines.last()));
    EXPECT_EQ(heard.lastCaret(), text->cursorPosition());
}

TEST_F(BobinaWindowTest, BadRollsAreToldAndNeverHang) {
    const QString roll = rollPath(folder());
    // A FIFO at the roll's name: opening it to read would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(roll).constData(), 0600), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->stateText().contains(QStringLiteral("não é um arquivo comum")); },
        5000))
        << window->stateText().toStdString();
    ASSERT_TRUE(QFile::remove(roll));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->stateText().startsWith(QStringLiteral("Aguardando")); }, 5000));
    // A folder there.
    ASSERT_TRUE(QDir(folder()).mkdir(kRollName));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->stateText().contains(QStringLiteral("não é um arquivo comum")); },
        5000));
    ASSERT_TRUE(QDir(folder()).rmdir(kRollName));
    // Empty, then with bytes the paper shows as blanks.
    WorkingDirectory::write(roll, QByteArray());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->stateText().contains(QStringLiteral("vazia")); }, 5000));
    WorkingDirectory::write(roll, QByteArray("A\x01"
                                             "B\x81"
                                             "C\xC7\r\nsem fim"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view().lineCount() == 2; }, 5000));
    EXPECT_EQ(view().lineText(0), QStringLiteral("A B CÇ"));
    EXPECT_EQ(view().lineText(1), QStringLiteral("sem fim"));
    EXPECT_TRUE(window->stateText().isEmpty());
    // Cut short while shown.
    ASSERT_EQ(::truncate(QFile::encodeName(roll).constData(), 3), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view().lineCount() == 1; }, 5000));
    EXPECT_EQ(view().lineText(0), QStringLiteral("A B"));
}

TEST(BobinaWindowFolder, AFolderThatGoesAwayIsToldAndItsReturnIsSeen) {
    WorkingDirectory dir;
    const QString folder = QDir::current().filePath(QStringLiteral("caixa"));
    ASSERT_TRUE(QDir().mkdir(folder));
    BobinaWindow window(folder);
    window.show();
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder, QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(window));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.stateText().startsWith(QStringLiteral("A pasta")); }, 5000))
        << window.stateText().toStdString();
    EXPECT_EQ(window.view()->lineCount(), 0);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder, QStringLiteral("FEIJÃO")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(window));
    EXPECT_TRUE(window.stateText().isEmpty());
}

// Whether a colour is on the screen in the window, as last drawn (no drawing asked for here).
bool onScreen(QWidget& window, const QColor& colour) {
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

// The window is shown, then given the keyboard (a window manager maps a window before it
// activates it), then loses it and gets it again: the cursor's line is drawn in the colour of
// where the keyboard is each time, without a key pressed.
TEST(BobinaWindowStart, TheCursorsLineIsDrawnFocusedOnceTheWindowIsActiveWithoutAKey) {
    WorkingDirectory dir;
    WorkingDirectory::write(QLatin1String(kRollName), QByteArray("ARROZ\r\nFEIJAO\r\n"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    BobinaWindow window(QDir::currentPath());
    window.resize(520, 360);
    window.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(window, kCursorUnfocused); }, 3000));
    EXPECT_FALSE(onScreen(window, kCursorFocused));

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.view()->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(window, kCursorFocused); }, 3000));
    EXPECT_FALSE(onScreen(window, kCursorUnfocused));
}

// Whether this process holds a file open, by the name the kernel gives its descriptor.
bool holdsOpen(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd :
         fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == canonical)
            return true;
    }
    return false;
}

// The folder renamed away and made again, as an operator starting a fresh printer does: the
// folder's watch follows the renamed folder, so nothing tells of the new one but a look at the
// roll's name.
TEST(BobinaWindowFolder, AFolderRenamedAwayAndMadeAgainShowsTheNewRoll) {
    WorkingDirectory dir;
    const QString folder = QDir::current().filePath(QStringLiteral("caixa"));
    const QString old = QDir::current().filePath(QStringLiteral("caixa_antiga"));
    ASSERT_TRUE(QDir().mkdir(folder));
    BobinaWindow window(folder);
    window.show();
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder, QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(window));
    ASSERT_TRUE(QDir().rename(folder, old));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.stateText().startsWith(QStringLiteral("Aguardando")); }, 5000))
        << window.stateText().toStdString();
    EXPECT_FALSE(holdsOpen(rollPath(old)));

    ASSERT_NO_FATAL_FAILURE(printReceipt(folder, QStringLiteral("FEIJÃO")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(window));
    EXPECT_TRUE(viewLines(*window.view()).join('\n').contains(QStringLiteral("FEIJÃO")));
    EXPECT_FALSE(viewLines(*window.view()).join('\n').contains(QStringLiteral("ARROZ")));
    EXPECT_TRUE(holdsOpen(rollPath(folder)));
    EXPECT_FALSE(holdsOpen(rollPath(old)));
    // And it goes on: the next receipt in the new folder comes out too.
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder, QStringLiteral("CAFÉ")));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown(window));
}

} // namespace
} // namespace bobina

namespace bobina {
namespace {

// A roll too long to read at once opens on its last lines while the rest is indexed behind
// them: when the index is done, the cursor and the status are still on the last line.
TEST_F(BobinaWindowTest, ALongRollIndexedBehindTheWindowKeepsTheCursorOnItsLastLine) {
    window.reset();
    {
        QFile roll(rollPath(folder()));
        ASSERT_TRUE(roll.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 200000; ++i)
            roll.write(QStringLiteral("LINHA %1 DA BOBINA LONGA\r\n").arg(i).toLatin1());
    }
    IndexingHold hold;
    window = std::make_unique<BobinaWindow>(folder());
    window->resize(520, 360);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(view().document().indexing()) << "read at once: the case is not exercised";
    ASSERT_LT(view().lineCount(), 200000);
    EXPECT_EQ(view().cursorLine(), view().lineCount() - 1);
    hold.release();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view().lineCount() == 200000 && !view().document().indexing(); }, 120000));
    QCoreApplication::processEvents();
    EXPECT_EQ(view().cursorLine(), 199999);
    EXPECT_EQ(view().lineText(view().cursorLine()), QStringLiteral("LINHA 200000 DA BOBINA LONGA"));
    EXPECT_TRUE(view().following());
    const auto* position = window->findChild<QLabel*>(QStringLiteral("position"));
    ASSERT_TRUE(position);
    EXPECT_EQ(position->text(), QStringLiteral("Linha 200000 de 200000"));
}

// While the middle of a long roll is still being indexed, the newest document, in the lines of
// its end, is found by its COO: the search starts from the file's end, not from the bytes shown.
TEST_F(BobinaWindowTest, TheNewestDocumentIsFoundByItsCooWhileTheRollIsIndexed) {
    window.reset();
    {
        QFile roll(rollPath(folder()));
        ASSERT_TRUE(roll.open(QIODevice::WriteOnly));
        roll.write(QByteArray("LINHA LIVRE SEM NADA\r\n").repeated(2000000));
    }
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("CAFÉ")));
    const QStringList lines = rollLines(folder());
    const qsizetype cooLine = lines.indexOf(QRegularExpression(QStringLiteral(".*COO:\\d{6}.*")));
    ASSERT_GT(cooLine, 0);
    const QString coo = lines[cooLine].mid(lines[cooLine].indexOf(QStringLiteral("COO:")) + 4, 6);
    const QStringList document = documentLines(lines, 0);
    const qsizetype documentStart = lines.indexOf(document.first());

    IndexingHold hold;
    window = std::make_unique<BobinaWindow>(folder());
    window->resize(520, 360);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().lineCount() > 0; }, 10000));
    ASSERT_TRUE(view().document().indexing()) << "indexed at once: the case is not exercised";
    view().setFocus();
    ASSERT_NO_FATAL_FAILURE(
        answerDialog([&] { QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier); }, coo));
    hold.release();
    // Counted from the end, which stays where it is while the middle comes in.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view().lineCount() - view().cursorLine() == lines.size() - documentStart; },
        120000))
        << window->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(view().lineText(view().cursorLine()), document.first());
}

TEST_F(BobinaWindowTest, ALongSearchRunsBesideTheWindow) {
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("ARROZ")));
    ASSERT_NO_FATAL_FAILURE(printReceipt(folder(), QStringLiteral("FEIJÃO")));
    {
        // Many MB after the receipts: searching back to them takes more than one step.
        QFile roll(rollPath(folder()));
        ASSERT_TRUE(roll.open(QIODevice::Append));
        roll.write(QByteArray("LINHA LIVRE SEM NADA\r\n").repeated(400000));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return view().document().byteCount() == QFileInfo(rollPath(folder())).size() &&
                   !view().document().indexing();
        },
        20000));
    const QStringList lines = rollLines(folder());
    const qint64 item = lines.indexOf(QRegularExpression(QStringLiteral(".*FEIJÃO.*")));
    ASSERT_GT(item, 0);

    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_End);
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    auto* findText = window->findChild<QLineEdit*>(QStringLiteral("findText"));
    ASSERT_TRUE(findText);
    typeText(findText, QStringLiteral("feijão"));
    QTest::keyClick(findText, Qt::Key_F3, Qt::ShiftModifier);
    // The key is handled at once; the answer comes once the search is done.
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(QStringLiteral("Procurando")));
    EXPECT_NE(view().cursorLine(), item);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view().cursorLine() == item; }, 20000))
        << view().cursorLine();
    QTest::keyClick(findText, Qt::Key_Escape);

    QTest::keyClick(&view(), Qt::Key_End);
    ASSERT_NO_FATAL_FAILURE(answerDialog(
        [&] { QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier); }, QStringLiteral("1")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view().cursorLine() == 0; }, 20000))
        << view().cursorLine();
}

} // namespace
} // namespace bobina
