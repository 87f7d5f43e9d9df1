// Measures Ostrel on generated protocol logs of 10 MB and 100 MB. Each measurement runs in a
// child process of its own, so that its peak memory is its own:
//   first    process start -> the first screen of the log painted, then re-activations
//   baseline the same with a one-line log, for the memory the program needs anyway
// The log is read with pread into a small buffer, never mapped, so the resident set counts no
// page of the log: peak RSS is the memory the program itself needs.

#include "viewer/logdocument.h"
#include "viewer/logview.h"
#include "viewer/marro.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
// When the parent asked for this process: the monotonic clock is the same in both, so start-up
// (exec, loading the libraries) is counted too.
Clock::time_point processStart = Clock::now();

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A protocol log as the driver writes it: timestamped lines of 40 to 400 characters with
// commands and their arguments (accented letters in Windows-1252), hex dumps of the frames
// sent and received, tabs, and CR LF line ends.
void generateLog(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    quint64 seed = 0x0571e1u + quint64(size);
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
    out.reserve(1 << 20);
    qint64 written = 0;
    quint32 ms = 0;
    while (written < size) {
        const int target = 40 + int(next() % 361); // 40..400, line end included
        ms += 7 + next() % 500;
        QByteArray line = QStringLiteral("2026-12-15 %1:%2:%3.%4 ")
                              .arg(8 + ms / 3600000 % 12, 2, 10, QLatin1Char('0'))
                              .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                              .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                              .arg(ms % 1000, 3, 10, QLatin1Char('0'))
                              .toLatin1();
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
        line += "\r\n";
        out += line;
        written += line.size();
        if (out.size() >= (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    file.write(out);
}

QString ensureLog(const QString& folder, const QString& name, qint64 size) {
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    if (QFileInfo(path).size() < size) {
        const auto start = Clock::now();
        generateLog(path, size);
        std::printf("generated %s (%.0f ms)\n", qPrintable(path), msSince(start));
    }
    return path;
}

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t len = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, len, field) == 0 && line[len] == ':')
            return std::stol(line.substr(len + 1));
    }
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One run of the program in this process, from its start to the first screen of the log.
int child(const QString& folder, bool withReactivation) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toLocal8Bit());
    int argc = 1;
    char name[] = "ostrel";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QDir::setCurrent(folder);

    TfMarro::Outside outside;
    outside.message = [](QWidget*, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    };
    outside.terminate = [](int) {};
    TfMarro form(outside);
    ostrel::LogView* memo = form.memo();

    // Painted with the log loaded: the first screen the operator sees.
    struct PaintWatch : QObject {
        ostrel::LogView* memo;
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && memo->document().lineCount() > 1)
                painted = true;
            return false;
        }
    } watch;
    watch.memo = memo;
    memo->viewport()->installEventFilter(&watch);
    form.show();
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!watch.painted && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double firstPaint = msSince(processStart);
    const long peakAfterLoad = statusKb("VmHWM");

    std::printf("lines=%lld bytes=%lld first_paint_ms=%.1f", memo->document().lineCount(),
                memo->document().byteCount(), firstPaint);
    if (withReactivation) {
        std::vector<double> unchanged;
        for (int i = 0; i < 30; ++i) {
            const auto start = Clock::now();
            form.FormActivate();
            memo->repaint();
            unchanged.push_back(msSince(start));
        }
        // The driver writes on: 1 MB more, then back to the original size.
        const QString path = QStringLiteral("zul_xlog.txt");
        const qint64 size = QFileInfo(path).size();
        QFile file(path);
        file.open(QIODevice::Append);
        QByteArray more;
        while (more.size() < (1 << 20))
            more +=
                "2026-12-15 23:59:59.999 RX\t06 15 1B 46 0D 0A 30 31 32 33 34 35 36 37 38 39\r\n";
        file.write(more);
        file.close();
        auto start = Clock::now();
        form.FormActivate();
        memo->repaint();
        const double grown = msSince(start);
        QFile::resize(path, size);
        start = Clock::now();
        form.FormActivate();
        memo->repaint();
        const double shrunk = msSince(start);

        std::vector<double> index;
        for (int i = 0; i < 5; ++i) {
            ostrel::LogDocument document;
            start = Clock::now();
            document.reload(path);
            index.push_back(msSince(start));
        }
        std::printf(" reactivate_unchanged_median_ms=%.3f reactivate_unchanged_max_ms=%.3f"
                    " reactivate_grown_1MB_ms=%.2f reactivate_shrunk_full_ms=%.1f"
                    " index_only_median_ms=%.1f",
                    median(unchanged), *std::max_element(unchanged.begin(), unchanged.end()), grown,
                    shrunk, median(index));
    }
    std::printf(" peak_rss_after_first_paint_kb=%ld peak_rss_kb=%ld rss_anon_kb=%ld"
                " rss_file_kb=%ld\n",
                peakAfterLoad, statusKb("VmHWM"), statusKb("RssAnon"), statusKb("RssFile"));
    return watch.painted ? 0 : 1;
}

QString runChild(const QString& self, const QString& mode, const QString& folder) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto now = Clock::now().time_since_epoch();
    process.start(
        self, {QStringLiteral("--child"), mode, folder,
               QString::number(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())});
    process.waitForFinished(120000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        processStart = Clock::time_point(std::chrono::nanoseconds(std::stoll(argv[4])));
        return child(QString::fromLocal8Bit(argv[3]), std::strcmp(argv[2], "first") == 0);
    }

    QCoreApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir::currentPath() + QStringLiteral("/ostrel-bench-logs");
    const QString self = QCoreApplication::applicationFilePath();

    const QString tiny = root + QStringLiteral("/tiny");
    QDir().mkpath(tiny);
    {
        QFile file(tiny + QStringLiteral("/zul_xlog.txt"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(
            "2026-12-15 08:00:00.000 CALL\tecfImpCab(0)\r\n2026-12-15 08:00:00.010 RX\t06\r\n");
    }
    for (const int mb : {10, 100}) {
        const QString folder = root + QStringLiteral("/%1MB").arg(mb);
        ensureLog(folder, QStringLiteral("zul_xlog.txt"), qint64(mb) * 1000 * 1000);
    }
    // Bad input: one line of 50 MB, and 100 MB of nothing but line breaks (the most lines,
    // hence the largest index, a log of that size can have).
    const struct {
        const char* folder;
        qint64 size;
        char fill;
    } odd[] = {{"50MB-one-line", 50 * 1000 * 1000, 'x'}, {"100MB-breaks", 100 * 1000 * 1000, '\n'}};
    for (const auto& log : odd) {
        const QString folder = root + QLatin1Char('/') + QLatin1String(log.folder);
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/zul_xlog.txt"));
        if (file.size() != log.size && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QByteArray block(1000 * 1000, log.fill);
            for (qint64 done = 0; done < log.size; done += block.size())
                file.write(block);
        }
    }
    std::printf("nproc=%ld\n", sysconf(_SC_NPROCESSORS_ONLN));
    // Warm the page cache, as on a machine where the driver has just written the log.
    for (int round = 0; round < 2; ++round) {
        for (const char* which : {"10MB", "100MB", "50MB-one-line", "100MB-breaks"}) {
            runChild(self, QStringLiteral("first"), root + QLatin1Char('/') + which);
        }
        runChild(self, QStringLiteral("baseline"), tiny);
    }
    // Every figure of every run, by log: "100MB" -> "first_paint_ms" -> one value per run.
    std::map<std::string, std::map<std::string, std::vector<double>>> figures;
    auto record = [&](const char* which, const QString& line) {
        for (const QString& pair : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            if (eq > 0)
                figures[which][pair.left(eq).toStdString()].push_back(pair.mid(eq + 1).toDouble());
        }
    };
    const int runs = 5;
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d\n", run);
        const QString baseline = runChild(self, QStringLiteral("baseline"), tiny);
        std::printf("  baseline (2-line log): %s\n", qPrintable(baseline));
        record("baseline", baseline);
        for (const char* which : {"10MB", "100MB", "50MB-one-line", "100MB-breaks"}) {
            const QString line =
                runChild(self, QStringLiteral("first"), root + QLatin1Char('/') + which);
            std::printf("  %s: %s\n", which, qPrintable(line));
            record(which, line);
        }
    }
    auto med = [&](const char* which, const char* key) { return median(figures[which][key]); };
    std::printf("\nmedians of %d runs (target in brackets)\n", runs);
    for (const char* which : {"baseline", "10MB", "100MB", "50MB-one-line", "100MB-breaks"}) {
        std::printf("  %-14s first screen %7.1f ms%s  peak RSS %6.1f MB (%+.1f MB over the "
                    "2-line log)",
                    which, med(which, "first_paint_ms"),
                    std::strcmp(which, "100MB") == 0 ? " [<= 150]" : "",
                    med(which, "peak_rss_after_first_paint_kb") / 1024,
                    (med(which, "peak_rss_after_first_paint_kb") -
                     med("baseline", "peak_rss_after_first_paint_kb")) /
                        1024);
        if (std::strcmp(which, "baseline") != 0)
            std::printf("  re-activation unchanged %.2f ms%s, grown 1 MB %.1f ms, index alone "
                        "%.1f ms",
                        med(which, "reactivate_unchanged_median_ms"),
                        std::strcmp(which, "100MB") == 0 ? " [<= 10]" : "",
                        med(which, "reactivate_grown_1MB_ms"), med(which, "index_only_median_ms"));
        std::printf("\n");
    }
    std::printf("  peak memory target for 100MB: <= 40 MB\n");
    return 0;
}
