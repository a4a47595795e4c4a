// Any bytes as the project to import from: importing its questions into a project that already holds
// them (so that every column name clashes), saving, reading back and exporting the list as CSV must
// never crash, and every step must keep what the one before it produced.
#include "Blanks.h"
#include "DesignerState.h"
#include "ProjectFile.h"
#include "QuestionImport.h"
#include "QuestionListExport.h"
#include "QuestionRules.h"
#include "ScriptedPlatform.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

using namespace tessaly;

struct World {
    DesignerState state;
    clsDataSource store{state};
    ProjectHeader header;
    ScriptedPlatform platform;
    bool ok = false;

    explicit World(const QByteArray& bytes)
    {
        store.GetDataMember(QString());
        ok = readProjectBytes(bytes, header, store, state, platform);
    }
};

// Names the broken expectation by its line before stopping, so a crash file explains itself.
void checkAt(bool condition, int line)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_question_import.cpp:%d: expectation failed\n", line);
    std::abort();
}
#define check(condition) checkAt((condition), __LINE__)

// The cells of an RFC 4180 text with a byte-order mark and CR LF record ends; nothing when it is not one.
std::optional<QList<QStringList>> csvRecords(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> records;
    QStringList record;
    qsizetype i = 0;
    while (i < text.size()) {
        QString cell;
        if (text[i] == u'"') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == u'"') {
                    if (i + 1 < text.size() && text[i + 1] == u'"') {
                        cell += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
                if (text[i] == u'"')
                    return std::nullopt;
                cell += text[i++];
            }
        }
        record.append(cell);
        if (i < text.size() && text[i] == u',') {
            ++i;
            continue;
        }
        if (text.mid(i, 2) != QLatin1String("\r\n"))
            return std::nullopt;
        i += 2;
        records.append(record);
        record.clear();
    }
    return records;
}

// The cell the export must write for `text`, by the rule it documents.
QString expectedCell(const QString& text)
{
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    World source(bytes);
    if (!source.ok)
        return 0;
    World target(bytes);
    check(target.ok);

    const QList<Question> offered = questionEntries(source.store);
    const QList<Question> chosen = offered.mid(0, questionRoomLeft(target.store));
    const int before = target.store.RecordCount();
    const ImportOutcome outcome = importQuestions(target.store, chosen);
    check(!outcome.refused);
    check(outcome.imported + outcome.skipped.size() == chosen.size());
    check(target.store.RecordCount() == before + outcome.imported);
    check(outcome.renamed.size() <= outcome.imported);

    // What came in keeps the editors' rules, carries a name no other question has, and an Id that
    // the counter has passed.
    const QList<Question> entries = questionEntries(target.store);
    for (const Question& entry : entries)
        check(entry.id < target.state.MaxId || entry.id == std::numeric_limits<qint32>::max());
    for (qsizetype row = before; row < entries.size(); ++row) {
        const Question& entry = entries.at(row);
        check(brokenQuestionRule(entry).isEmpty());
        for (qsizetype other = 0; other < entries.size(); ++other)
            check(other == row || trimBlanks(entries.at(other).columnName) != entry.columnName);
    }

    // Saved and read back, the project holds exactly what was imported; from the second save on
    // nothing changes (the first may still drop a blank-only first title).
    const QByteArray saved = projectFileBytes(target.header, target.store, target.state);
    World reread(saved);
    check(reread.ok);
    const QList<Question> readEntries = questionEntries(reread.store);
    check(readEntries.size() == entries.size());
    for (qsizetype row = before; row < entries.size(); ++row) {
        const Question& want = entries.at(row);
        const Question& got = readEntries.at(row);
        check(got.title == want.title && got.question == want.question && got.type == want.type
            && got.columnName == want.columnName && got.items == want.items);
    }
    const QByteArray again = projectFileBytes(reread.header, reread.store, reread.state);
    World third(again);
    check(third.ok && projectFileBytes(third.header, third.store, third.state) == again);

    // The list reads back as one record per question, every cell as the export's rule makes it.
    const std::optional<QList<QStringList>> records = csvRecords(questionListCsv(readEntries));
    check(records.has_value());
    check(records->size() == readEntries.size() + 1);
    for (qsizetype row = 0; row < readEntries.size(); ++row) {
        const Question& entry = readEntries.at(row);
        const QStringList want{expectedCell(QString::number(entry.order)), expectedCell(entry.title),
            expectedCell(entry.question), expectedCell(entry.type), expectedCell(entry.columnName),
            expectedCell(entry.items.join(u'\n'))};
        check(records->at(row + 1) == want);
    }
    return 0;
}
