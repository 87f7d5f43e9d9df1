#include "tools/accesscode.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>

namespace accesscode {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
const QString SettingKey = QStringLiteral("TechnicalOperations/AccessCode");

QByteArray derive(const QString& code, const QByteArray& salt, int iterations) {
    return pbkdf2Sha256(code.toUtf8(), salt, iterations, KeyBytes);
}

QString format(const QByteArray& salt, int iterations, const QByteArray& key) {
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(u'$');
}

// Every byte is looked at whatever the first difference, so the time tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Calvora"),
                     QStringLiteral("calvora"));
}

} // namespace

// RFC 8018, section 5.2, with HMAC-SHA256 as the pseudorandom function. Written here rather than
// taken from QtNetwork's QPasswordDigestor: that library (and Kerberos and libproxy behind it)
// would be loaded at every start of the program for this one function.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    if (iterations < 1 || length < 1)
        return {};
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password);
    QByteArray key;
    for (quint32 block = 1; key.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        hmac.reset();
        hmac.addData(salt);
        hmac.addData(index, sizeof index);
        QByteArray u = hmac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t.at(j) ^ u.at(j));
        }
        key.append(t);
    }
    key.truncate(length);
    return key;
}

QString makeRecord(const QString& code, int iterations) {
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return format(salt, iterations, derive(code, salt, iterations));
}

bool matches(const QString& record, const QString& typed) {
    const QStringList parts = record.split(u'$');
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (!ok || iterations < 1 || salt.isEmpty() || key.size() != KeyBytes)
        return false;
    return sameBytes(derive(typed, salt, iterations), key);
}

QString defaultRecord() {
    return QStringLiteral("pbkdf2-sha256$100000$PJpR0H4rSPahxeCNkrf0Ew==$"
                          "9lAFdqN9mvj/AD43xX37gi6GX6I21BqBvsuE2RmVhH0=");
}

QString storedRecord() {
    return settings().value(SettingKey, defaultRecord()).toString();
}

bool store(const QString& code, int iterations) {
    QSettings setting = settings();
    // The digest is for the owner's eyes only: the file is made owner-only before it holds it (the
    // settings are written through a file beside it that takes the permissions of the one it
    // replaces) and again after, for a file that an older version left readable to all.
    const QString path = setting.fileName();
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile create(path);
        if (create.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            create.close();
    }
    QFile::setPermissions(path, ownerOnly);
    setting.setValue(SettingKey, makeRecord(code, iterations));
    setting.sync();
    return setting.status() == QSettings::NoError && QFile::setPermissions(path, ownerOnly);
}

} // namespace accesscode
