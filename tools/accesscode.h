#pragma once

#include <QByteArray>
#include <QString>

// The access code of the technical operations. It is kept only as a salted PBKDF2-HMAC-SHA256
// digest ("pbkdf2-sha256$iterations$salt$key", salt and key in Base64), never in the clear; until
// a technician sets one, the code is "vultiro".
namespace accesscode {

// The longest code the operator can type into the dialog.
constexpr int MaxLength = 10;
// The work factor of a new digest; a digest keeps its own, so it can be raised later.
constexpr int Iterations = 100000;

// PBKDF2 with HMAC-SHA256: `length` bytes of key from the password and the salt; empty for no
// iterations or no length.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length);
// A digest of the code with a fresh random salt.
QString makeRecord(const QString& code, int iterations = Iterations);
// Whether the typed code is the one of the digest; the keys are compared in constant time. A
// digest that cannot be read matches nothing.
bool matches(const QString& record, const QString& typed);
// The digest of the code the program comes with.
QString defaultRecord();

// The setting in the user's configuration (QSettings, organisation "Calvora").
QString storedRecord();
// Replaces the stored code; false when the setting could not be written.
bool store(const QString& code, int iterations = Iterations);

} // namespace accesscode
