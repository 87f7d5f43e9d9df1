#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of a built program as a user starts it from a terminal, with what it printed.
struct ProgramRun {
    bool finished = false; // ended by itself within the time, not by a signal
    int status = -1;
    QString out;
    QString err;
};

// The environment of a terminal without a display: no X, no Wayland, no platform chosen.
inline QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Runs `program` to its end; `setUp` prepares the process further (environment, input).
template <typename SetUp>
ProgramRun runProgram(const QString& program, const QStringList& arguments, SetUp setUp) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(withoutDisplay());
    setUp(process);
    process.start();
    ProgramRun run;
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline ProgramRun runProgram(const QString& program, const QStringList& arguments) {
    return runProgram(program, arguments, [](QProcess&) {});
}
