#pragma once
// Moments of a start-up, in milliseconds since the launch: run.sh puts the launch time in
// CALVORA_BENCH_T0 (microseconds since the epoch, taken by the shell just before it starts the
// probe), so the loading of the program and its libraries before main() counts too. Each moment
// also gives the processor time the process has used so far ("name.cpu"), which other work on a
// busy machine disturbs much less than the wall time. Printed as one line of name=value pairs
// when the probe ends.
#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

class Stamps {
public:
    static Stamps& instance() {
        static Stamps stamps;
        return stamps;
    }
    // Records the first time only.
    void record(const char* name) {
        for (const auto& stamp : m_stamps) {
            if (stamp.first == name)
                return;
        }
        m_stamps.emplace_back(name, msSinceLaunch());
        m_stamps.emplace_back(std::string(name) + ".cpu", processorMs());
    }
    void print() const {
        for (const auto& [name, ms] : m_stamps)
            std::printf("%s=%.2f ", name.c_str(), ms);
        std::printf("\n");
        std::fflush(stdout);
    }

private:
    static double msSinceLaunch() {
        const double now = std::chrono::duration<double, std::micro>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        const QByteArray launch = qgetenv("CALVORA_BENCH_T0");
        return launch.isEmpty() ? 0 : (now - launch.toDouble()) / 1000.0;
    }
    static double processorMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    std::vector<std::pair<std::string, double>> m_stamps;
};

// Stamps "shown" when the first top-level window is shown (its show event).
class ShownStamp : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            Stamps::instance().record("shown");
        return false;
    }
};
