// What the viewer benches share: a child process that measures one start and prints its figures
// as "name=value" pairs, the spread of a set of runs, and what the process and machine report.
#pragma once

#include <QProcess>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchkit {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Now on the monotonic clock, which a child shares with its parent: passed to the child, it
// counts the child's own start-up (exec, loading the libraries) too.
inline qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

constexpr qint64 kMB = 1000 * 1000;

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when there is none.
inline long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t len = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, len, field) == 0 && line[len] == ':')
            return std::stol(line.substr(len + 1));
    }
    return -1;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Spread {
    double min, median, max;
};

inline Spread spread(const std::vector<double>& v) {
    if (v.empty())
        return {0, 0, 0};
    return {*std::min_element(v.begin(), v.end()), median(v),
            *std::max_element(v.begin(), v.end())};
}

inline double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    return one;
}

// Runs this program again as `--child FOLDER NOW` and reads the figures it prints; empty (and
// said on stdout) when the child fails.
inline std::map<std::string, double> runChild(const QString& self, const QString& folder,
                                              int timeoutMinutes) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(self, {QStringLiteral("--child"), folder, QString::number(nowNs())});
    process.waitForFinished(timeoutMinutes * 60 * 1000);
    std::map<std::string, double> figures;
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    for (const QString& pair : out.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            figures[pair.left(eq).toStdString()] = pair.mid(eq + 1).toDouble();
    }
    if (process.exitCode() != 0 || figures.empty())
        std::printf("  child failed: %s\n", qPrintable(out));
    return figures;
}

// One line of a set of runs: its label, then min, median and max over `scale`, then the unit.
inline void show(const char* label, const std::vector<double>& v, const char* unit,
                 double scale = 1) {
    const Spread s = spread(v);
    std::printf("  %-46s min %9.3f  median %9.3f  max %9.3f %s\n", label, s.min / scale,
                s.median / scale, s.max / scale, unit);
}

// The figures of `runs` child runs on the large file, each right after one on the small file:
// the large one's under their own names, the small one's under "baseline_", the ratio of their
// first screens, and the load average after each pair.
struct PairedRuns {
    std::map<std::string, std::vector<double>> figures;
    std::vector<double> ratios;
    std::vector<double> loads;
};

using Figures = std::map<std::string, double>;

// `each` sees every pair that both ran (the large one's figures, then the small one's).
inline PairedRuns pairedRuns(
    const QString& self, const QString& small, const QString& large, int runs, int timeoutMinutes,
    const std::function<void(int run, const Figures& large, const Figures& small)>& each = {}) {
    PairedRuns out;
    for (int run = 0; run < runs; ++run) {
        const Figures base = runChild(self, small, timeoutMinutes);
        const Figures mine = runChild(self, large, timeoutMinutes);
        out.loads.push_back(loadAverage());
        if (base.empty() || mine.empty())
            continue;
        out.ratios.push_back(mine.at("first_paint_ms") / base.at("first_paint_ms"));
        for (const auto& [key, value] : mine)
            out.figures[key].push_back(value);
        for (const auto& [key, value] : base)
            out.figures["baseline_" + key].push_back(value);
        if (each)
            each(run, mine, base);
    }
    return out;
}

} // namespace benchkit
