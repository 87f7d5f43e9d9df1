#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The user's settings of one test live in a folder of their own, so a test never reads or
// changes the access code of the person running it.
class SettingsFolder {
public:
    SettingsFolder() {
        EXPECT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
