#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh, empty working directory for one test; the previous one is restored afterwards.
class WorkingDirectory {
public:
    WorkingDirectory() : m_previous(QDir::currentPath()) {
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    static void write(const QString& name, const QByteArray& contents) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }
    static QByteArray read(const QString& name) {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }
    // Something that is there under the name but is no file that can be read or replaced.
    static void blockWithDirectory(const QString& name) {
        ASSERT_TRUE(QDir::current().mkpath(name + QStringLiteral("/keep")));
    }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};
