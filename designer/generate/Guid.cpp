/*
 * Makes GUID text in registry form from QUuid, and strips a GUID text down to its hexadecimal
 * digits.
 */
#include "Guid.h"

#include <QUuid>

namespace tessaly {

QString CreateGUID()
{
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return QString();
    return uuid.toString(QUuid::WithBraces).toUpper();
}

QString guidDigits(const QString& guid)
{
    QString digits = guid;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return digits;
}

} // namespace tessaly
