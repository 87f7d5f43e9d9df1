/*
 * Drives the log window and its text area as an operator would, by activation, keys, wheel, mouse
 * and screen reader, and checks what is shown and what is asked of the outside world. The Window
 * fixture supplies a temporary current folder, a log found there by its relative name, and
 * recorders in place of the message box and the end of the program. A typical test writes the log,
 * makes the window active again, which loads it, and compares the view with displayLines() of the
 * same bytes. Two tests do without the fixture: one tries the default message and termination, the
 * other a bare LogView.
 */
#include "tests/support/activation.h"
#include "tests/support/popups.h"
#include "tests/viewer/breakssource.h"
#include "viewer/logline.h"
#include "viewer/logview.h"
#include "viewer/ostrelwindow.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using ostrel::LogView;

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One application for the whole run, gone before the process exits (Qt's own globals are
// torn down at exit in no fixed order).
class Application : public ::testing::Environment {
public:
    void SetUp() override {
        // Static, because QApplication keeps a reference to argc and uses argv for as long as it
        // lives, well after SetUp has returned.
        static int argc = 1;
        static char name[] = "viewer_tests";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }

private:
    std::unique_ptr<QApplication> app;
};

// Registered while globals are initialised, so it is in place before the tests run; GoogleTest
// takes ownership of the environment and deletes it.
const auto* const application = ::testing::AddGlobalTestEnvironment(new Application);

// A window in a working folder of its own, whose message boxes and termination are recorded.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        // The folder becomes current before the window exists, since the log is looked up by a
        // relative name. The lambdas below capture the fixture, so the window must not outlive it.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        OstrelWindow::Outside outside; // the log by its relative name
        outside.message = [this](QWidget*, const QString& text) { messages.push_back(text); };
        outside.terminate = [this](int status) { terminations.push_back(status); };
        form = std::make_unique<OstrelWindow>(outside);
        view = form->findChild<LogView*>(QStringLiteral("logView"));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        // The window goes first, while the recorders it calls are still there. The old folder is
        // restored before the destructor of `dir` removes the temporary one. GoogleTest runs this
        // even when an assertion stopped SetUp, and resetting an empty pointer does no harm.
        form.reset();
        QDir::setCurrent(previous);
    }

    // The operator comes back to Ostrel from another program: the window becomes active again.
    void comeBack() {
        // The other program must take the activation first: a window that is already active gets
        // no new activation, and so would not reload. A failed ASSERT leaves only this helper,
        // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(otherProgram.enter());
        ASSERT_TRUE(activate(form.get()));
    }
    // Replaces the log unless Append is passed instead of the default mode. The file is closed on
    // return, so its bytes are on their way out of Qt's buffer before the next activation reads
    // them.
    void writeLog(const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::Truncate) {
        QFile file(QStringLiteral("zul_xlog.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | mode));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    std::vector<QByteArray> shown() const {
        return view->document().lines(0, view->document().lineCount());
    }
    qint64 lastVisibleLine() const {
        return std::min(view->firstVisibleLine() + view->pageLines(),
                        view->document().lineCount()) -
               1;
    }
    // Lines count from 0 and end in CR LF: numberedLog(2) is "linha 0\r\nlinha 1\r\n", with no
    // unfinished line after it.
    static QByteArray numberedLog(int lines) {
        QByteArray log;
        for (int i = 0; i < lines; ++i)
            log += "linha " + QByteArray::number(i) + "\r\n";
        return log;
    }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<OstrelWindow> form;
    OtherProgram otherProgram;
    // Belongs to the form as its child, so it dangles once the form is replaced and must then be
    // looked up again.
    LogView* view = nullptr;
    std::vector<QString> messages;
    std::vector<int> terminations;
};

TEST_F(Window, IsTheBorderlessGreenWindowWithItsTextArea) {
    EXPECT_EQ(form->objectName(), QStringLiteral("ostrelWindow"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("fMarro"));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->pos(), QPoint(143, 115));
    EXPECT_EQ(form->size(), QSize(536, 348));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 255, 0));

    EXPECT_EQ(view->geometry(), QRect(6, 6, 525, 336));
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(0, 128, 0));
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(view->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(view->font().bold());
    EXPECT_EQ(view->font().pointSize(), 8);
    EXPECT_EQ(view->toolTip(), QStringLiteral("Clique para fechar"));
    // Nothing has been activated yet, so the log has not been looked for: the placeholder text is
    // still there, although the folder holds no log.
    EXPECT_EQ(shown(), std::vector<QByteArray>{"Memo1"});
}

TEST_F(Window, ActivationLoadsTheLogAndShowsItsEnd) {
    // Mixes what a log may hold: CR LF and bare LF line ends, a 450-character line, control
    // characters, a byte outside ASCII and a last line without a line end.
    const QByteArray log = numberedLog(300) + QByteArray(450, 'x') + "\n\t\x02\xE3 fim";
    writeLog(log);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(shown(), ostrel::displayLines(log));
    // The tab, the 0x02 byte and the 0xE3 byte each turn into one blank; with the real blank that
    // makes four before "fim".
    EXPECT_EQ(view->document().line(view->document().lineCount() - 1), QByteArray("    fim"));
    EXPECT_EQ(lastVisibleLine(), view->document().lineCount() - 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(terminations.empty());
}

// A line wider than the window brings the horizontal scroll bar, which takes the viewport's
// bottom: the last line must still show whole above it.
TEST_F(Window, TheLastLineShowsWholeAboveTheHorizontalScrollBar) {
    for (int extra = 0; extra < 3; ++extra) { // the line count decides where the last line falls
        SCOPED_TRACE(extra);
        writeLog(numberedLog(100 + extra) + QByteArray(190, 'w') + "\r\nfim\r\n");
        ASSERT_NO_FATAL_FAILURE(comeBack());
        QCoreApplication::processEvents(); // the scroll bars settle
        ASSERT_TRUE(view->horizontalScrollBar()->isVisible());
        const qint64 last = view->document().lineCount() - 1;
        // Only the start is compared, because the CR and the LF stay on the line as two trailing
        // blanks.
        EXPECT_TRUE(view->document().line(last).startsWith("fim"));
        const QRect lastLine = view->characterRect(last, 0);
        EXPECT_GE(lastLine.top(), 0);
        // QRect::bottom() is the last row inside the rectangle, so the lowest row allowed is the
        // height less one.
        EXPECT_LE(lastLine.bottom(), view->viewport()->height() - 1);
        EXPECT_TRUE(view->visibleText().contains(QStringLiteral("fim")));
        form->hide();
    }
}

TEST_F(Window, EveryActivationReloadsGrownOrShrunk) {
    // "metade" has no line end, so the bytes appended next continue that same line. A reload that
    // only added new lines would show it split in two.
    writeLog(numberedLog(10) + "metade");
    ASSERT_NO_FATAL_FAILURE(comeBack());
    writeLog(" e o resto\n" + numberedLog(50), QIODevice::Append);
    ASSERT_NO_FATAL_FAILURE(comeBack());
    EXPECT_EQ(shown(),
              ostrel::displayLines(numberedLog(10) + "metade e o resto\n" + numberedLog(50)));
    EXPECT_EQ(lastVisibleLine(), view->document().lineCount() - 1);
    writeLog("curto\n");
    ASSERT_NO_FATAL_FAILURE(comeBack());
    // The LF is kept as one trailing blank, hence "curto " and not "curto".
    EXPECT_EQ(shown(), std::vector<QByteArray>{"curto "});
    // An empty log is still a log: it shows no line at all, not one empty line, and brings no
    // message.
    writeLog(QByteArray());
    ASSERT_NO_FATAL_FAILURE(comeBack());
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Window, MissingLogIsReportedOnceAndEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(comeBack());
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Arquivo LOG não encontrado")});
    // Status 1 tells this end from the operator's click, which ends with 0. Here the termination
    // is only recorded, so the window lives on and can be activated again below.
    EXPECT_EQ(terminations, std::vector<int>{1});
    EXPECT_TRUE(shown().empty());
    // The activation that follows the closing of the box changes nothing.
    writeLog("agora existe\n");
    ASSERT_NO_FATAL_FAILURE(comeBack());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(terminations.size(), 1u);
}

// A FIFO (no writer) or a device at the log's name is no log: reported as a missing one, and
// at once. The guard lets go of an activation still blocked on the FIFO after two seconds, so
// the test fails instead of hanging.
TEST_F(Window, AFifoOrADeviceAtTheLogsNameIsReportedAsNoLog) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "/dev/zero");
        // The second round needs the name free, since neither mkfifo nor symlink replaces an
        // existing entry.
        QFile::remove(QStringLiteral("zul_xlog.txt"));
        ASSERT_EQ(fifo ? ::mkfifo("zul_xlog.txt", 0644) : ::symlink("/dev/zero", "zul_xlog.txt"),
                  0);
        messages.clear();
        terminations.clear();
        OstrelWindow::Outside outside;
        outside.message = [this](QWidget*, const QString& text) { messages.push_back(text); };
        outside.terminate = [this](int status) { terminations.push_back(status); };
        // A window reports a missing log only once, so each round needs a new one, and the view
        // must be fetched again from it.
        form = std::make_unique<OstrelWindow>(outside);
        view = form->findChild<LogView*>(QStringLiteral("logView"));
        std::atomic<bool> done{false};
        std::atomic<bool> blocked{false};
        std::thread guard([&] {
            // 200 waits of 10 ms make the two seconds; the flag is looked at before each, so a
            // quick activation does not hold up the test.
            for (int i = 0; i < 200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (!done) {
                blocked = true;
                // On Linux, opening a FIFO for both reading and writing does not wait for another
                // party and supplies the writer that a blocked reader is waiting for. Closing it
                // afterwards gives that reader an end of file.
                const int fd = ::open("zul_xlog.txt", O_RDWR | O_NONBLOCK);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (fd >= 0)
                    ::close(fd);
            }
        });
        ASSERT_NO_FATAL_FAILURE(comeBack());
        // Set before the join, as the guard leaves its loops only when it sees this flag.
        done = true;
        guard.join();
        EXPECT_FALSE(blocked);
        EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Arquivo LOG não encontrado")});
        EXPECT_EQ(terminations, std::vector<int>{1});
    }
}

TEST(WindowOutside, TheMessageIsABoxTitledOstrelAndTerminationEndsTheEventLoop) {
    const OstrelWindow::Outside outside = OstrelWindow::defaultOutside();
    EXPECT_EQ(outside.logPath, QStringLiteral("zul_xlog.txt"));
    QString title;
    QString text;
    // Answers the box once it is up, as the operator would.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    outside.message(nullptr, QStringLiteral("Arquivo LOG não encontrado"));
    EXPECT_EQ(title, QStringLiteral("Ostrel"));
    EXPECT_EQ(text, QStringLiteral("Arquivo LOG não encontrado"));

    // Asked for before the event loop runs, yet exec() must still return with this status.
    // QCoreApplication::exit() called directly would be lost here, as it does nothing without a
    // running loop. The second pair shows that the first status does not linger.
    outside.terminate(1);
    EXPECT_EQ(QApplication::exec(), 1);
    outside.terminate(0);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(Window, AClickOnTheTextEndsTheProgram) {
    writeLog(numberedLog(5));
    form->show();
    ASSERT_NO_FATAL_FAILURE(comeBack());
    // The other button must not close the window; only a left press and release, both on the text,
    // count as a click.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(terminations.empty());
    // Pressed on the text but released off it: no click.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(-30, 20));
    EXPECT_TRUE(terminations.empty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(terminations, std::vector<int>{0});
}

TEST_F(Window, ScrollsWithKeysAndWheel) {
    writeLog(numberedLog(400) + QByteArray(190, 'w') + "\n");
    form->show();
    ASSERT_NO_FATAL_FAILURE(comeBack());
    const qint64 page = view->pageLines();
    // The first line in sight when the end is shown: 401 lines with a page of 20 would give 381.
    // The check below leaves room for the paging steps, so that none of them is cut short by the
    // end.
    const qint64 lastTop = view->document().lineCount() - page;
    ASSERT_GT(lastTop, 3 * page);
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qint64 top;
    };
    // Each row starts where the one before left the view. With a page of 20 the first lines in
    // sight would be 0, 1, 21, 20, 0, 0, 381, 381: the second Up and the last Down find nowhere to
    // go and stay.
    const std::vector<Row> rows = {
        {Qt::Key_Home, Qt::ControlModifier, 0},
        {Qt::Key_Down, {}, 1},
        {Qt::Key_PageDown, {}, 1 + page},
        {Qt::Key_Up, {}, page},
        {Qt::Key_PageUp, {}, 0},
        {Qt::Key_Up, {}, 0},
        {Qt::Key_End, Qt::ControlModifier, lastTop},
        {Qt::Key_Down, {}, lastTop},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("key " + std::to_string(int(row.key)));
        QTest::keyClick(view, row.key, row.modifiers);
        EXPECT_EQ(view->firstVisibleLine(), row.top);
    }
    QScrollBar* h = view->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0); // the 190-character line is wider than the window
    // Without Ctrl, End and Home move sideways only; with Ctrl they go to the last and first
    // lines.
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(h->value(), h->maximum());
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(h->value(), 0);

    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    const QPointF at(50, 50);
    // An angle of -120 is one notch of an ordinary wheel turned towards the operator, which must
    // move the view down by the system's number of lines per notch.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(view->firstVisibleLine(), QApplication::wheelScrollLines());
}

// A large log: its end shows at once, and the scroll bar and the line count grow as indexing
// goes on, the lines in sight staying in sight.
TEST_F(Window, TheEndOfALargeLogShowsFirstAndTheScrollBarGrowsWithTheIndex) {
    const QByteArray log = numberedLog(3000);
    writeLog(log);
    ostrel::LogDocument& document = view->document();
    // These settings come before the first activation, because that is what loads the log and
    // starts its index.
    document.setWorkerThread(false); // indexed a step at a time by the test
    document.setBackgroundFrom(0);
    document.setBlockSize(2048);
    document.setEndLines(64);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
    const std::vector<QByteArray> full = ostrel::displayLines(log);
    // Proves that the index is still partial; otherwise the checks of the growing bar would have
    // nothing to watch.
    ASSERT_LT(document.lineCount(), 3000);
    EXPECT_EQ(lastVisibleLine(), document.lineCount() - 1);
    EXPECT_EQ(document.line(lastVisibleLine()), full.back());
    EXPECT_TRUE(view->visibleText().endsWith(QLatin1StringView(full.back())));

    // A few lines up, among the lines of the end: they stay in sight as lines come in above.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Up);
    const QByteArray top = document.line(view->firstVisibleLine());
    // Three lines above the last page: with 3000 lines and a page of 20 this is index 2977 of the
    // full log.
    EXPECT_EQ(top, full[full.size() - std::size_t(view->pageLines()) - 3]);
    ASSERT_TRUE(document.indexStep());
    QCoreApplication::processEvents();
    // Lines are compared by their bytes, since the number of the line in sight changes when others
    // are added above it.
    EXPECT_EQ(document.line(view->firstVisibleLine()), top);

    // Back at the end, the view has to follow it through every remaining step.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QScrollBar* v = view->verticalScrollBar();
    int maximum = v->maximum();
    qint64 lines = document.lineCount();
    int grew = 0;
    bool more = true;
    while (more) {
        // The result is tested only at the loop's next turn, so the checks below also cover the
        // step that finishes the index.
        more = document.indexStep();
        QCoreApplication::processEvents();
        EXPECT_GE(v->maximum(), maximum);
        EXPECT_GE(document.lineCount(), lines);
        // Counts the steps that lengthened the bar, as the comparison adds 1 or 0. More than five
        // shows that it grew gradually and not in one jump.
        grew += v->maximum() > maximum;
        maximum = v->maximum();
        lines = document.lineCount();
        EXPECT_EQ(lastVisibleLine(), lines - 1);
        EXPECT_EQ(v->value(), v->maximum());
    }
    EXPECT_GT(grew, 5);
    EXPECT_EQ(shown(), full);
    EXPECT_EQ(v->maximum(), 3000 - view->pageLines());
    EXPECT_EQ(document.line(lastVisibleLine()), full.back());
}

// More lines than the scroll bar's int counts: every line can still be reached, the last one
// included.
TEST(LogViewSize, ScrollsThroughMoreLinesThanTheScrollBarCounts) {
    LogView area;
    area.resize(525, 336);
    // 2^30 + 12345 is 1,073,754,169 lines, computed in 64 bits from the start.
    const qint64 lines = (qint64(1) << 30) + 12345;
    LogView* view = &area;
    view->document().load(std::make_unique<BreaksSource>(lines));
    // The index is complete before the view is told of the change, so the line count checked below
    // is already final.
    view->document().finishIndexing();
    view->documentChanged();
    area.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(view->document().lineCount(), lines);
    const qint64 page = view->pageLines();
    QScrollBar* v = view->verticalScrollBar();
    view->scrollToEnd();
    EXPECT_EQ(view->firstVisibleLine(), lines - page);
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(view, Qt::Key_Up);
    // A key must move by exactly one line even at this size, whereas the drag below is held only
    // to within four lines.
    EXPECT_EQ(view->firstVisibleLine(), lines - page - 1);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->firstVisibleLine(), 0);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(view->firstVisibleLine(), page);
    // The operator drags the scroll bar's handle to the middle of its groove.
    QStyleOptionSlider handle;
    handle.initFrom(v);
    handle.orientation = v->orientation();
    handle.minimum = v->minimum();
    handle.maximum = v->maximum();
    handle.sliderPosition = handle.sliderValue = v->value();
    handle.pageStep = v->pageStep();
    handle.singleStep = v->singleStep();
    const QPoint grip =
        v->style()
            ->subControlRect(QStyle::CC_ScrollBar, &handle, QStyle::SC_ScrollBarSlider, v)
            .center();
    // The press must land on the handle itself, as a press on the groove pages instead of starting
    // a drag.
    QTest::mousePress(v, Qt::LeftButton, {}, grip);
    QTest::mouseMove(v, QPoint(grip.x(), v->height() / 2));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(grip.x(), v->height() / 2));
    // Makes sure that the drag ended in the middle half. At either end the proportion checked
    // below would hold without proving anything.
    ASSERT_GT(v->value(), v->maximum() / 4);
    // Divided before it is multiplied, so that three quarters of a large maximum cannot overflow
    // an int.
    ASSERT_LT(v->value(), v->maximum() / 4 * 3);
    // The line in sight must be the same share of the last possible top line as the value is of
    // the maximum: half the maximum means half of `lines - page`.
    EXPECT_NEAR(double(view->firstVisibleLine()), double(lines - page) * v->value() / v->maximum(),
                4.0);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->firstVisibleLine(), lines - page);
    // The last `page` lines, each a blank.
    QStringList blanks;
    for (qint64 i = 0; i < page; ++i)
        blanks << QStringLiteral(" ");
    EXPECT_EQ(view->visibleText(), blanks.join(QLatin1Char('\n')));
}

TEST_F(Window, DrawsWhiteTextOnGreen) {
    writeLog("HHHHHHHHHHHHHHHHHHHH\n");
    form->show();
    ASSERT_NO_FATAL_FAILURE(comeBack());
    const QImage image = view->viewport()->grab().toImage();
    const QColor green(0, 128, 0);
    // One short line of text leaves this corner bare, so it shows the plain background.
    EXPECT_EQ(image.pixelColor(image.width() - 5, image.height() - 5), green);
    int white = 0;
    // Covers the first line of text with its 2-pixel margin, across the width of the 20 letters.
    // Only pure white counts, as smoothed edges blend with the green.
    for (int y = 0; y < view->lineHeight() + 2; ++y) {
        for (int x = 0; x < 20 * view->characterWidth(); ++x)
            white += image.pixelColor(x, y) == QColor(255, 255, 255);
    }
    EXPECT_GT(white, 20);
}

// Only what is in sight of a long line is laid out; it lands where the whole line would have
// put it, wherever the operator has moved sideways.
TEST_F(Window, LongLinesMovedSidewaysLookAsTheWholeLinesDrawn) {
    QByteArray log;
    // The characters run from '!' to 'z' with no blank among them, and neighbours differ: row 0
    // starts '!', '(', '/'. A text drawn one column off would therefore not match.
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 450; ++column)
            log += char('!' + (column * 7 + row) % 90);
        log += "\n";
    }
    writeLog(log);
    form->show();
    ASSERT_NO_FATAL_FAILURE(comeBack());
    QScrollBar* sideways = view->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    // The whole of each line in sight, drawn over the view's own background.
    auto wholeLines = [&](const QImage& shown) {
        // Same size and format as the grabbed image, so that the two can be compared as a whole.
        QImage image(shown.size(), shown.format());
        image.fill(shown.pixelColor(shown.width() - 1, shown.height() - 1));
        QPainter painter(&image);
        painter.setFont(view->font());
        painter.setPen(view->palette().color(QPalette::Text));
        // drawText() takes the baseline, not the top of the text, hence the ascent.
        const int y = 2 + view->fontMetrics().ascent(); // the text's margin is 2 pixels
        // One line more than the page, for the line that may show only in part at the bottom.
        const std::vector<QByteArray> lines =
            view->document().lines(view->firstVisibleLine(), view->pageLines() + 1);
        // The whole line is drawn shifted left by the scroll value: at 100 it starts at x = -98,
        // and the image cuts off what falls outside.
        for (std::size_t row = 0; row < lines.size(); ++row)
            painter.drawText(2 - sideways->value(), y + int(row) * view->lineHeight(),
                             QString::fromLatin1(lines[row]));
        return image;
    };
    // The moves add up: one step right and then 23 more make 24, and the last one steps back from
    // the far end.
    const struct {
        const char* where;
        Qt::Key key;
        int presses;
    } moves[] = {
        {"the start", Qt::Key_Home, 1},
        {"one step right", Qt::Key_Right, 1},
        {"many steps right", Qt::Key_Right, 23},
        {"the end", Qt::Key_End, 1},
        {"a step back from the end", Qt::Key_Left, 1},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.where);
        for (int i = 0; i < move.presses; ++i)
            QTest::keyClick(view, move.key);
        const QImage shown = view->viewport()->grab().toImage();
        EXPECT_EQ(shown, wholeLines(shown)) << "at " << sideways->value();
    }
}

TEST_F(Window, ScreenReadersReadTheLinesThroughTheTextInterface) {
    const QByteArray log = numberedLog(200) + "\xE3ltima palavra";
    writeLog(log);
    form->show();
    ASSERT_NO_FATAL_FAILURE(comeBack());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().multiLine);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);

    // The text a reader should get: the displayed lines with a "\n" between them and none after
    // the last.
    QString joined;
    for (const QByteArray& line : ostrel::displayLines(log))
        joined += (joined.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromLatin1(line);
    ASSERT_EQ(text->characterCount(), joined.size());
    EXPECT_EQ(text->text(0, text->characterCount()), joined);
    // The interface takes a start and an end, mid() a start and a length: 5 to 40 is 35
    // characters.
    EXPECT_EQ(text->text(5, 40), joined.mid(5, 35));

    struct Row {
        int offset;
        QAccessible::TextBoundaryType boundary;
        QString at;
        QString after;
    };
    // The blank after the 7 keeps lines such as "linha 70" from matching.
    const int line7 = int(joined.indexOf(QStringLiteral("linha 7 ")));
    const int last = int(joined.lastIndexOf(QLatin1Char('\n'))) + 1;
    // A line's text takes in its two trailing blanks and the separator, so "linha 7  \n" has 10
    // characters and offset 8 is still within it. The blank between words is a unit of its own,
    // and nothing follows the last line.
    const std::vector<Row> rows = {
        {line7 + 2, QAccessible::LineBoundary, "linha 7  \n", "linha 8  \n"},
        {line7 + 8, QAccessible::LineBoundary, "linha 7  \n", "linha 8  \n"},
        {line7 + 2, QAccessible::CharBoundary, "n", "h"},
        {line7 + 2, QAccessible::WordBoundary, "linha", " "},
        {last + 3, QAccessible::WordBoundary, "ltima", " "},
        {last + 3, QAccessible::LineBoundary, " ltima palavra", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offset);
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->textAtOffset(row.offset, row.boundary, &start, &end), row.at);
        // The offsets handed back must enclose the very text returned, with the end just past its
        // last character.
        EXPECT_EQ(joined.mid(start, end - start), row.at);
        EXPECT_EQ(text->textAfterOffset(row.offset, row.boundary, &start, &end), row.after);
    }
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textBeforeOffset(line7 + 2, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("linha 6  \n"));
    // Offset 1 is on the first line, which has no line before it.
    EXPECT_EQ(text->textBeforeOffset(1, QAccessible::LineBoundary, &start, &end), QString());

    // Reading starts at the first line in sight; moving the reading point scrolls.
    EXPECT_EQ(text->cursorPosition(),
              view->document().lineCharacterStart(view->firstVisibleLine()));
    text->setCursorPosition(line7);
    EXPECT_LE(view->firstVisibleLine(), 7);
    EXPECT_GT(view->firstVisibleLine() + view->pageLines(), 7);
    // A round trip from offset to rectangle and back. It follows the scrolling because the
    // rectangle has to be in sight.
    for (const int offset : {line7, line7 + 4}) {
        const QRect rect = text->characterRect(offset);
        ASSERT_TRUE(rect.isValid());
        EXPECT_EQ(text->offsetAtPoint(rect.center()), offset);
    }
    EXPECT_EQ(text->selectionCount(), 0);
    // The value read out is only what is in sight, not the whole log.
    EXPECT_EQ(accessible->text(QAccessible::Value), view->visibleText());
}

} // namespace
