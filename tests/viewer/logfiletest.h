// A protocol log in a temporary folder of its own, written and read back by the test.
#ifndef OSTREL_TESTS_LOGFILETEST_H
#define OSTREL_TESTS_LOGFILETEST_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("zul_xlog.txt"));
    }

    // Replaces the log (or the file `to`) with `bytes`.
    void write(const QByteArray& bytes, const QString& to = QString()) {
        QFile file(to.isEmpty() ? path : to);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void append(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray content() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
};

#endif
