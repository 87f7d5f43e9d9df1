// Measures Ostrel's first screen on generated protocol logs of any size (default 1 GB, up to
// 10 GB), against the same program showing a two-line log. Each measurement runs in a child
// process of its own, so that its start-up and peak memory are its own:
//   shape    process start -> the first screen of the log painted, re-activations while
//            indexing and after it, the end of indexing, peak resident memory
//   baseline the same with a two-line log, in the same round
// Shapes: timestamped protocol lines, bare line breaks (the most lines a log of that size can
// have), one line of 50 MB, and protocol lines ending in a line of 50 MB (the longest read
// backwards before the first screen). Logs are generated one at a time in a temporary folder
// and removed after their runs.
//
// Run: ostrel_bench [--size-mb N] [--runs R] [--warm 0|1] [--folder F]   (Release build, quiet)

#include "bench/support/childfigures.h"
#include "viewer/logdocument.h"
#include "viewer/logview.h"
#include "viewer/ostrelwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using namespace benchkit;

// When the parent asked for this process: the monotonic clock is the same in both, so start-up
// (exec, loading the libraries) is counted too.
Clock::time_point processStart = Clock::now();

// Lines as the driver writes them: timestamp, a call with its arguments (accented letters in
// Windows-1252) or a hex dump of a frame, tabs, 40 to 400 characters, CR LF. About 1 MB of
// them, ending with a line end, repeated to any size.
QByteArray protocolPattern() {
    quint64 seed = 0x0571e1u;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return quint32(seed >> 33);
    };
    static const char* const calls[] = {"ecfVendaItem3d(\"0001\",\"Caf\xE9 expresso \xE0 "
                                        "moda\",\"001,000\",\"0350\",0,\"UN\",\"T01\")",
                                        "ecfPagamento(0,\"00\",\"1230\",0)",
                                        "ecfStatusImp() -> \"00000000000000\"",
                                        "ecfImpCab(0)",
                                        "ecfLeituraX(\"Jo\xE3o\")",
                                        "ecfFimTransVinc(\"Opera\xE7\xE3o\",\"1\")"};
    QByteArray out;
    quint32 ms = 0;
    while (out.size() < (1 << 20)) {
        const int target = 40 + int(next() % 361);
        ms += 7 + next() % 500;
        char stamp[40];
        std::snprintf(stamp, sizeof stamp, "2026-12-15 %02u:%02u:%02u.%03u ", 8 + ms / 3600000 % 12,
                      ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
        QByteArray line = stamp;
        const quint32 kind = next() % 3;
        if (kind == 0) {
            line += "CALL\t";
            line += calls[next() % (sizeof calls / sizeof *calls)];
        } else {
            line += kind == 1 ? "TX\t" : "RX\t";
            while (line.size() < target - 2) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X ", next() % 256);
                line += hex;
            }
        }
        line.truncate(std::max(0, target - 2));
        while (line.size() < target - 2)
            line += ' ';
        out += line + "\r\n";
    }
    return out;
}

// Writes `size` bytes: `pattern` over and over, then `tail` bytes of `tailFill`.
void writeLog(const QString& path, qint64 size, const QByteArray& pattern, qint64 tail = 0,
              char tailFill = 'x') {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        qFatal("cannot write %s", qPrintable(path));
    QByteArray block;
    while (block.size() < 8 * (1 << 20))
        block += pattern;
    auto put = [fd](const char* data, qint64 count) {
        while (count > 0) {
            const ssize_t done = ::write(fd, data, std::size_t(count));
            if (done <= 0)
                qFatal("write failed");
            data += done;
            count -= done;
        }
    };
    for (qint64 done = 0; done < size - tail;) {
        const qint64 count = std::min<qint64>(block.size(), size - tail - done);
        put(block.constData(), count);
        done += count;
    }
    const QByteArray fill(8 * (1 << 20), tailFill);
    for (qint64 done = 0; done < tail;) {
        const qint64 count = std::min<qint64>(fill.size(), tail - done);
        put(fill.constData(), count);
        done += count;
    }
    ::close(fd);
}

// One run of the program in this process, from its start to the first screen of the log, then
// re-activations and the end of indexing.
int child(const QString& folder) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toLocal8Bit());
    int argc = 1;
    char name[] = "ostrel";
    char* argv[] = {name, nullptr};
    // As the program does: the end of the log read while the window system starts up.
    QDir::setCurrent(folder);
    ostrel::LogDocument::readEndAhead(QStringLiteral("zul_xlog.txt"));
    QApplication app(argc, argv);
    const double appReady = msSince(processStart);

    OstrelWindow::Outside outside;
    outside.message = [](QWidget*, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    };
    outside.terminate = [](int) {};
    OstrelWindow window(outside);
    ostrel::LogView* view = window.logView();
    const double windowReady = msSince(processStart);

    // Painted with the log loaded: the first screen the operator sees.
    struct PaintWatch : QObject {
        ostrel::LogView* view;
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && view->document().lineCount() > 1)
                painted = true;
            return false;
        }
    } watch;
    watch.view = view;
    view->viewport()->installEventFilter(&watch);
    window.show();
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!watch.painted && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double firstPaint = msSince(processStart);
    const long peakAtFirstPaint = statusKb("VmHWM");
    const qint64 linesAtFirstPaint = view->document().lineCount();
    const QString lastLine = QString::fromLatin1(view->document().line(linesAtFirstPaint - 1));

    auto reactivate = [&](int times) {
        std::vector<double> took;
        for (int i = 0; i < times; ++i) {
            const auto start = Clock::now();
            window.onActivation();
            took.push_back(msSince(start));
        }
        return took;
    };
    const bool indexingAtPaint = view->document().indexing();
    const std::vector<double> whileIndexing = reactivate(indexingAtPaint ? 5 : 0);
    while (view->document().indexing())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    const double indexed = msSince(processStart);
    const std::vector<double> afterIndexing = reactivate(30);
    const bool sameEnd =
        QString::fromLatin1(view->document().line(view->document().lineCount() - 1)) == lastLine;

    // The end read alone, as at a first activation (its worker stopped at once).
    std::vector<double> endRead;
    for (int i = 0; i < 5; ++i) {
        ostrel::LogDocument document;
        const auto start = Clock::now();
        document.reload(QStringLiteral("zul_xlog.txt"));
        endRead.push_back(msSince(start));
    }

    std::printf("app_ms=%.2f window_ms=%.2f first_paint_ms=%.2f lines_at_first_paint=%lld "
                "end_read_ms=%.3f index_done_ms=%.1f lines=%lld same_last_line=%d",
                appReady, windowReady, firstPaint, linesAtFirstPaint, median(endRead), indexed,
                view->document().lineCount(), int(sameEnd));
    if (!whileIndexing.empty())
        std::printf(
            " reactivate_while_indexing_median_ms=%.4f reactivate_while_indexing_max_ms=%.4f",
            median(whileIndexing), *std::max_element(whileIndexing.begin(), whileIndexing.end()));
    std::printf(" reactivate_unchanged_median_ms=%.4f reactivate_unchanged_max_ms=%.4f"
                " peak_rss_first_paint_kb=%ld peak_rss_kb=%ld\n",
                median(afterIndexing),
                *std::max_element(afterIndexing.begin(), afterIndexing.end()), peakAtFirstPaint,
                statusKb("VmHWM"));
    return watch.painted ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        processStart = Clock::time_point(std::chrono::nanoseconds(std::stoll(argv[3])));
        return child(QString::fromLocal8Bit(argv[2]));
    }

    QCoreApplication app(argc, argv);
    qint64 sizeMb = 1000;
    int runs = 5;
    bool warm = true;
    QString root = QDir::tempPath();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size-mb") == 0)
            sizeMb = std::stoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--warm") == 0)
            warm = std::strcmp(argv[i + 1], "0") != 0;
        else if (std::strcmp(argv[i], "--folder") == 0)
            root = QString::fromLocal8Bit(argv[i + 1]);
    }
    const qint64 size = sizeMb * kMB;
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(root).constData(), &disk) == 0 &&
        qint64(disk.f_bavail) * qint64(disk.f_frsize) < size + 2 * 1024 * kMB) {
        std::fprintf(stderr, "not enough free space in %s for a log of %lld MB\n", qPrintable(root),
                     sizeMb);
        return 1;
    }
    QTemporaryDir temp(root + QStringLiteral("/ostrel-bench-XXXXXX"));
    if (!temp.isValid())
        qFatal("cannot make a folder in %s", qPrintable(root));
    const QString self = QCoreApplication::applicationFilePath();
    // A runtime folder of the children's own, as a desktop session gives.
    const QString runtime = temp.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QString tiny = temp.filePath(QStringLiteral("tiny"));
    const QString big = temp.filePath(QStringLiteral("big"));
    QDir().mkpath(tiny);
    QDir().mkpath(big);
    {
        QFile file(tiny + QStringLiteral("/zul_xlog.txt"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the two-line log");
        file.write(
            "2026-12-15 08:00:00.000 CALL\tecfImpCab(0)\r\n2026-12-15 08:00:00.010 RX\t06\r\n");
    }
    std::printf("nproc=%ld size=%lld MB runs=%d load average at start %.2f\n",
                sysconf(_SC_NPROCESSORS_ONLN), sizeMb, runs, loadAverage());

    const QByteArray protocol = protocolPattern();
    const struct {
        const char* name;
        qint64 size;
        QByteArray pattern;
        qint64 tail;
    } shapes[] = {
        {"protocol lines, 30 KB (indexed at once; scroll bars)", 30000, protocol, 0},
        {"protocol lines", size, protocol, 0},
        {"bare line breaks", size, QByteArray(1 << 20, '\n'), 0},
        {"one 50 MB line", 50 * kMB, QByteArray(1 << 20, 'x'), 0},
        {"protocol + 50 MB last line", size, protocol, 50 * kMB},
    };
    const QString log = big + QStringLiteral("/zul_xlog.txt");
    for (const auto& shape : shapes) {
        auto start = Clock::now();
        writeLog(log, shape.size, shape.pattern, shape.tail);
        std::printf("\n%s, %.3f MB (generated in %.1f s)\n", shape.name, double(shape.size) / kMB,
                    msSince(start) / 1000);
        // Warm the page cache, as on a machine where the driver has just written the log (a log
        // just generated mostly is; --warm 0 spares a run that indexes 10 GB).
        if (warm)
            runChild(self, big, 15);
        runChild(self, tiny, 15);
        PairedRuns paired = pairedRuns(
            self, tiny, big, runs, 15, [](int run, const Figures& mine, const Figures& base) {
                std::printf("  run %d: first screen %.1f ms, 2-line log %.1f ms, ratio "
                            "%.3f, index done %.0f ms, peak RSS %.1f MB\n",
                            run + 1, mine.at("first_paint_ms"), base.at("first_paint_ms"),
                            mine.at("first_paint_ms") / base.at("first_paint_ms"),
                            mine.at("index_done_ms"), mine.at("peak_rss_kb") / 1024);
            });
        auto& figures = paired.figures;
        const std::vector<double>& ratios = paired.ratios;
        const std::vector<double>& loads = paired.loads;
        show("ratio first screen / 2-line log [<= 1.3]", ratios, "");
        show("first screen", figures["first_paint_ms"], "ms");
        show("2-line log first screen", figures["baseline_first_paint_ms"], "ms");
        show("  parts: QApplication made", figures["app_ms"], "ms");
        show("  parts: window made", figures["window_ms"], "ms");
        show("  parts: end read backwards (reload alone)", figures["end_read_ms"], "ms");
        show("  2-line log: QApplication made", figures["baseline_app_ms"], "ms");
        show("  2-line log: window made", figures["baseline_window_ms"], "ms");
        show("lines at first screen", figures["lines_at_first_paint"], "");
        show("indexing done (from process start)", figures["index_done_ms"], "ms");
        show("re-activation unchanged while indexing [< 1]",
             figures["reactivate_while_indexing_median_ms"], "ms");
        show("re-activation unchanged, worst of 30 [< 1]", figures["reactivate_unchanged_max_ms"],
             "ms");
        show("peak RSS at first screen", figures["peak_rss_first_paint_kb"], "MB", 1024);
        show("peak RSS after indexing [< 40]", figures["peak_rss_kb"], "MB", 1024);
        show("2-line log peak RSS", figures["baseline_peak_rss_kb"], "MB", 1024);
        show("last line unchanged by indexing (1 = yes)", figures["same_last_line"], "");
        show("load average (1 min) during the runs", loads, "");
        QFile::remove(log);
    }
    return 0;
}
