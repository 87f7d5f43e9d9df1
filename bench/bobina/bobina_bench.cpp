// Measures Bobina against its goals:
//   first screen  process start -> the first screen of a roll painted, for rolls of the sizes
//                 asked (default 30 KB, 1 GB, 10 GB), each next to a two-line roll in the same
//                 round; peak resident memory at the first screen and once indexing ended
//   latency       another process prints receipts through libtarvik; from the library's answer
//                 to the last call of a receipt to the paint that shows all its lines
//   idle          processor time of the window while nothing prints
// Each first-screen measurement runs in a child process of its own. Rolls are real receipts
// printed by the virtual printer, repeated to the size asked; they are removed after their runs.
//
// Run: bobina_bench [--sizes-mb 0.03,1000,10000] [--runs R] [--prints N] [--folder F]
//      (Release build, quiet machine)

#include "bench/support/childfigures.h"
#include "bobina/bobinawindow.h"
#include "bobina/paper.h"
#include "bobina/rollview.h"
#include "viewer/logdocument.h"

#include <tarvik.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace benchkit;

Clock::time_point processStart = Clock::now();

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
           usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

int receipt(const char* description) {
    if (int r = ecfImpCab(0))
        return r;
    if (int r = ecfVendaItem3d("1", description, "1", "1000", 0, "UN", "2"))
        return r;
    if (int r = ecfPagamento(0, "00", "1000", 0))
        return r;
    return ecfFimTransVinc("OPERADOR", "00");
}

// The printing process: a receipt per line read, answered with the time of the library's
// answer to its last call.
int printer(const char* folder) {
    if (chdir(folder) != 0)
        return 2;
    std::string line;
    while (std::getline(std::cin, line)) {
        const int r = receipt(line.c_str());
        std::printf("%s %lld\n", r ? "erro" : "ok", static_cast<long long>(nowNs()));
        std::fflush(stdout);
    }
    return 0;
}

void setUpChildEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// One start of the program in this process: from its start to the first screen of the roll,
// then the end of indexing.
int child(const QString& folder) {
    setUpChildEnvironment();
    int argc = 1;
    char name[] = "bobina";
    char* argv[] = {name, nullptr};
    // As the program does: the end of the roll read while the window system starts up.
    ostrel::LogDocument::readEndAhead(QDir(folder).filePath(QLatin1String(bobina::kRollName)));
    QApplication app(argc, argv);
    const double appReady = msSince(processStart);
    bobina::BobinaWindow window(folder);
    const double windowReady = msSince(processStart);
    bool painted = false;
    QObject::connect(window.view(), &bobina::RollView::painted,
                     [&](qint64 lines) { painted = painted || lines > 1; });
    window.show();
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (!painted && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double firstPaint = msSince(processStart);
    const long peakAtFirstPaint = statusKb("VmHWM");
    while (window.view()->document().indexing() &&
           Clock::now() < deadline + std::chrono::minutes(10))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    const double indexed = msSince(processStart);
    std::printf("app_ms=%.2f window_ms=%.2f first_paint_ms=%.2f index_done_ms=%.1f "
                "lines=%lld peak_rss_first_paint_kb=%ld peak_rss_kb=%ld\n",
                appReady, windowReady, firstPaint, indexed,
                static_cast<long long>(window.view()->lineCount()), peakAtFirstPaint,
                statusKb("VmHWM"));
    return painted ? 0 : 1;
}

// Real receipts, printed by the virtual printer in a folder of their own.
QByteArray receiptPattern(const QString& folder) {
    QDir().mkpath(folder);
    QProcess print;
    print.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print"), folder});
    print.waitForStarted();
    const char* items[] = {"ARROZ AGULHINHA 5KG", "FEIJ\xC3O CARIOCA 1KG",
                           "A\xC7\xDA"
                           "CAR",
                           "CAF\xC9 TORRADO 500G", "P\xC3O FRANC\xCAS"};
    for (int i = 0; i < 40; ++i) {
        print.write(items[i % 5]);
        print.write("\n");
    }
    print.closeWriteChannel();
    print.waitForFinished(120000);
    QFile roll(QDir(folder).filePath(QLatin1String(bobina::kRollName)));
    if (!roll.open(QIODevice::ReadOnly))
        qFatal("the printer printed nothing");
    return roll.readAll();
}

void writeRoll(const QString& path, qint64 size, const QByteArray& pattern) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        qFatal("cannot write %s", qPrintable(path));
    QByteArray block;
    while (block.size() < 8 * (1 << 20))
        block += pattern;
    for (qint64 done = 0; done < size;) {
        const qint64 count = std::min<qint64>(block.size(), size - done);
        if (::write(fd, block.constData(), std::size_t(count)) != count)
            qFatal("write failed");
        done += count;
    }
    ::close(fd);
}

// Receipts printed by another process while the window shows the roll: from the library's
// answer to the paint showing all of the receipt's lines; then the window's processor time
// while nothing prints.
void latency(const QString& folder, int prints) {
    QDir().mkpath(folder);
    int argc = 1;
    char name[] = "bobina";
    char* argv[] = {name, nullptr};
    setUpChildEnvironment();
    QApplication app(argc, argv);
    bobina::BobinaWindow window(folder);
    struct Paint {
        qint64 ns;
        qint64 bytes;
    };
    std::vector<Paint> paints;
    QObject::connect(window.view(), &bobina::RollView::painted, [&](qint64) {
        paints.push_back({nowNs(), window.view()->document().byteCount()});
    });
    window.show();
    QProcess print;
    print.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print"), folder});
    print.waitForStarted();
    const QString roll = QDir(folder).filePath(QLatin1String(bobina::kRollName));
    // Waits in the event loop, asleep, until the condition holds after a paint or an answer of
    // the printer (a loop of processEvents would spin and keep a processor busy).
    const auto waitUntil = [&](const std::function<bool()>& done, int timeoutMs) {
        QEventLoop loop;
        const auto check = [&] {
            if (done())
                loop.quit();
        };
        const auto c1 = QObject::connect(window.view(), &bobina::RollView::painted, &loop, check,
                                         Qt::QueuedConnection);
        const auto c2 = QObject::connect(&print, &QProcess::readyReadStandardOutput, &loop, check,
                                         Qt::QueuedConnection);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (!done())
            loop.exec();
        QObject::disconnect(c1);
        QObject::disconnect(c2);
    };
    std::vector<double> took;
    for (int i = 0; i < prints; ++i) {
        paints.clear();
        print.write("ARROZ\n");
        waitUntil([&] { return print.canReadLine(); }, 10000);
        const QByteArray answer = print.readLine().trimmed();
        const qint64 answered = answer.mid(answer.indexOf(' ') + 1).toLongLong();
        const qint64 size = QFileInfo(roll).size();
        auto shown = [&] {
            for (const Paint& p : paints) {
                if (p.bytes >= size)
                    return p.ns;
            }
            return qint64(-1);
        };
        waitUntil([&] { return shown() >= 0; }, 10000);
        if (shown() >= 0)
            took.push_back(double(shown() - answered) / 1e6);
        // A pause between receipts, as between customers (and so that each is measured alone).
        waitUntil([] { return false; }, 30);
    }
    print.closeWriteChannel();
    print.waitForFinished();
    std::printf("\nlive: %d receipts printed by another process (%zu measured)\n", prints,
                took.size());
    // The library writes a printout to the roll before it flushes its journal and answers, so a
    // receipt's lines may be drawn before the answer (a negative time).
    show("answer to last call -> lines drawn [median <= 20]", took, "ms");
    // Idle: the event loop runs, nothing prints.
    const double before = cpuMs();
    waitUntil([] { return false; }, 3000);
    std::printf("  %-46s %.3f ms in 3 s\n", "processor time while nothing prints [0]",
                cpuMs() - before);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--print") == 0)
        return printer(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        processStart = Clock::time_point(std::chrono::nanoseconds(std::stoll(argv[3])));
        return child(QString::fromLocal8Bit(argv[2]));
    }
    std::vector<double> sizesMb = {0.03, 1000, 10000};
    int runs = 5;
    int prints = 50;
    QString root = QDir::tempPath();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sizes-mb") == 0) {
            sizesMb.clear();
            for (const QString& s : QString::fromLatin1(argv[i + 1]).split(QLatin1Char(',')))
                sizesMb.push_back(s.toDouble());
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::stoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--prints") == 0) {
            prints = std::stoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--folder") == 0) {
            root = QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    QTemporaryDir temp(root + QStringLiteral("/bobina-bench-XXXXXX"));
    if (!temp.isValid())
        qFatal("cannot make a folder in %s", qPrintable(root));
    if (prints > 0) {
        const pid_t pid = fork(); // the live run has its QApplication to itself
        if (pid == 0)
            _exit((latency(temp.filePath(QStringLiteral("live")), prints), std::fflush(stdout), 0));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QByteArray pattern = receiptPattern(temp.filePath(QStringLiteral("pattern")));
    const QString tiny = temp.filePath(QStringLiteral("tiny"));
    const QString big = temp.filePath(QStringLiteral("big"));
    QDir().mkpath(tiny);
    QDir().mkpath(big);
    {
        QFile file(QDir(tiny).filePath(QLatin1String(bobina::kRollName)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the two-line roll");
        file.write(pattern.left(pattern.indexOf('\n', pattern.indexOf('\n') + 1) + 1));
    }
    std::printf("\nnproc=%ld runs=%d load average at start %.2f; receipts of %lld bytes\n",
                sysconf(_SC_NPROCESSORS_ONLN), runs, loadAverage(),
                static_cast<long long>(pattern.size() / 40));
    const QString roll = QDir(big).filePath(QLatin1String(bobina::kRollName));
    for (const double mb : sizesMb) {
        const qint64 size = qint64(mb * kMB);
        struct statvfs disk;
        if (::statvfs(QFile::encodeName(root).constData(), &disk) == 0 &&
            qint64(disk.f_bavail) * qint64(disk.f_frsize) < size + 2 * 1024 * kMB) {
            std::printf("\nskipped %.0f MB: not enough free space\n", mb);
            continue;
        }
        const auto start = Clock::now();
        writeRoll(roll, size, pattern);
        std::printf("\nroll of %.3f MB (generated in %.1f s)\n", double(size) / kMB,
                    msSince(start) / 1000);
        runChild(self, tiny, 20); // warm-up of the program's own files
        PairedRuns paired = pairedRuns(self, tiny, big, runs, 20);
        auto& figures = paired.figures;
        const std::vector<double>& ratios = paired.ratios;
        show("ratio first screen / 2-line roll [<= 1.3]", ratios, "");
        show("first screen", figures["first_paint_ms"], "ms");
        show("2-line roll first screen", figures["baseline_first_paint_ms"], "ms");
        show("indexing done (from process start)", figures["index_done_ms"], "ms");
        show("peak RSS at first screen", figures["peak_rss_first_paint_kb"], "MB", 1024);
        show("peak RSS after indexing [< 40 at 10 GB]", figures["peak_rss_kb"], "MB", 1024);
        show("2-line roll peak RSS", figures["baseline_peak_rss_kb"], "MB", 1024);
        std::printf("  load average now %.2f\n", loadAverage());
        QFile::remove(roll);
    }
    return 0;
}
