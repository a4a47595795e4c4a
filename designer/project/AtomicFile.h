#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// Writes `bytes` to `path`, replacing any file there only once the new one is complete: on failure
// the old file is untouched, no half-written file is left and the reason is in `*errorDescription`.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* errorDescription);

} // namespace tessaly
