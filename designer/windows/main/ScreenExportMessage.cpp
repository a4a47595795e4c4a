/*
 * Picks the wording of the export failure box from how many pictures were written and whether the
 * problems share one reason.
 */
#include "main/ScreenExportMessage.h"

#include "ScreenExport.h"

#include <QDir>

namespace tessaly {

MessageText screenExportFailure(const ScreenExportResult& result, int questionCount, const QString& folder)
{
    const QString where = QDir::toNativeSeparators(folder);
    // For example, 130 questions with 2 pictures written gives 128 failed.
    const auto failed = questionCount - static_cast<int>(result.written.size());
    // A shared reason among two or more problems wins over the other cases, even when some
    // pictures were written.
    if (const QString reason = sharedReason(result.problems); result.problems.size() > 1 && !reason.isEmpty()) {
        return listedInShort(
            QStringLiteral("%1 pictures could not be written into %2: %3").arg(failed).arg(where, reason),
            result.problems);
    }
    if (!result.written.isEmpty()) {
        return listedInShort(QStringLiteral("%1 of %2 pictures were written to %3; these were not:")
                                 .arg(result.written.size())
                                 .arg(questionCount)
                                 .arg(where),
            result.problems);
    }
    // A single problem with nothing written is shown alone, with no details.
    if (result.problems.size() == 1)
        return {result.problems.first(), QString()};
    return listedInShort(QStringLiteral("No picture could be written into %1:").arg(where), result.problems);
}

} // namespace tessaly
