#pragma once

#include "viewer/bytesource.h"

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>

namespace bobina {

// Looks for `pattern` in the bytes [0, size) of `source`, letter case ignored (foldCase), block
// by block so that a roll of any size costs only a block of memory. Forward: the first match
// starting at or after `from`; backward: the last match starting before `from`. Returns its
// offset, or -1 (none, a read error, or `cancel` set meanwhile).
qint64 findInRoll(const ostrel::ByteSource& source, qint64 size, QByteArrayView pattern,
                  qint64 from, bool forward, const std::atomic<bool>* cancel = nullptr);

// The same pattern with its case folded: what findInRoll compares.
QByteArray foldedPattern(QByteArrayView pattern);

} // namespace bobina
