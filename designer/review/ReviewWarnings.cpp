/*
 * Collects the warnings Create can live with and joins them to the review. projectWarnings checks
 * the three header texts first. It then copies each question's texts and items into plain values
 * and, question by question, reports characters the handheld lacks, followed by the fit findings
 * of the compiled form. reviewWithWarnings runs the error review first and hands its trimmed
 * header to the warnings. reviewListEntries lays out the errors and then the warnings as list
 * lines, each with the place a double click leads to.
 */
#include "ReviewWarnings.h"

#include "CharacterRules.h"
#include "FitRules.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QHash>

#include <utility>

namespace tessaly {

namespace {

// Holds a question's texts copied out of the store, with its items in item-table order, so the
// checks below need no cursor.
struct QuestionTexts {
    QString title;
    QString question;
    QString type;
    QString columnName;
    QStringList items;
};

QList<QuestionTexts> questionTexts(clsDataSource& store)
{
    RecordTable& items = store.ChildRecordset();
    // The filter is cleared so recordCount covers every item, not only those of one question. This
    // is why the store is taken non-const.
    if (items.isFiltered())
        items.clearFilter();
    QHash<qint32, QStringList> itemsByOwner;
    for (int row = 0; row < items.recordCount(); ++row) {
        // Items are grouped by owner id. A question that owns none gets an empty list from value()
        // below.
        itemsByOwner[items.valueAt(row, clsDataSource::ItemOwnerId).toInt()].append(
            items.valueAt(row, clsDataSource::ItemText).toString());
    }

    const RecordTable& questions = store.Recordset();
    QList<QuestionTexts> texts;
    texts.reserve(questions.recordCount());
    for (int row = 0; row < questions.recordCount(); ++row) {
        texts.append({questions.valueAt(row, clsDataSource::Title).toString(),
            questions.valueAt(row, clsDataSource::Question).toString(),
            questions.valueAt(row, clsDataSource::Type).toString(),
            questions.valueAt(row, clsDataSource::ColumnName).toString(),
            itemsByOwner.value(questions.valueAt(row, clsDataSource::Id).toInt())});
    }
    return texts;
}

// Turns "the version" into "The version" so a field phrase can open a message. Every caller passes
// a non-empty phrase.
QString capitalizedField(QString field)
{
    field[0] = field[0].toUpper();
    return field;
}

void checkCharacters(QList<ReviewWarning>& warnings, ReviewWarning::Place place, int question, const QString& field,
    const QString& text, int item = -1)
{
    const QString lacking = charactersTheHandheldLacks(text);
    if (lacking.isEmpty())
        return;
    // A description holding one lacking character c gives "The description has characters the
    // handheld cannot show: “c”. Each becomes “?”."
    warnings.append({place, question,
        capitalizedField(field) + QStringLiteral(" has characters the handheld cannot show: ")
            + listedCharacters(lacking) + QStringLiteral(". Each becomes \u201c?\u201d."),
        item});
}

} // namespace

QList<ReviewWarning> projectWarnings(const ProjectHeader& header, clsDataSource& store)
{
    QList<ReviewWarning> warnings;
    // The header fields go first with question -1, so their warnings precede those of every
    // question.
    checkCharacters(
        warnings, ReviewWarning::Place::Description, -1, QStringLiteral("the description"), header.description);
    checkCharacters(warnings, ReviewWarning::Place::Version, -1, QStringLiteral("the version"), header.formVersion);
    checkCharacters(warnings, ReviewWarning::Place::DataFolder, -1, QStringLiteral("the data folder"), header.formPath);

    const QList<QuestionTexts> questions = questionTexts(store);
    for (int row = 0; row < questions.size(); ++row) {
        const QuestionTexts& q = questions.at(row);
        // Messages number questions from 1 while the warning keeps the 0-based row, so row 0 is
        // "question 1".
        const QString number = QString::number(row + 1);
        const auto place = ReviewWarning::Place::Question;
        checkCharacters(warnings, place, row, QStringLiteral("the title of question ") + number, q.title);
        checkCharacters(warnings, place, row, QStringLiteral("the column name of question ") + number, q.columnName);
        checkCharacters(warnings, place, row, QStringLiteral("the question text of question ") + number, q.question);
        for (qsizetype i = 0; i < q.items.size(); ++i) {
            checkCharacters(warnings, place, row, QStringLiteral("item %1 of question %2").arg(i + 1).arg(number),
                q.items.at(i), int(i));
        }

        // A list question without items is left to the errors. Its form is not compiled, since it
        // cannot be created.
        if (typeHasItems(q.type) && q.items.isEmpty())
            continue;
        const QuestionForm form = compileQuestionForm(row + 1, q.title, q.question, q.type, q.items);
        // A question whose form does not compile gets no fit findings, but its character warnings
        // above still stand.
        if (!form.ok)
            continue;
        for (const FitWarning& found : fitFindings(form.form, row + 1))
            warnings.append({place, row, found.message, found.item});
    }
    return warnings;
}

ReviewOutcome reviewWithWarnings(const ProjectHeader& header, clsDataSource& store)
{
    // as_const selects the overload that takes a const store. The warnings come after it and use
    // outcome.header, so they see the texts as the checks trimmed them.
    ReviewOutcome outcome = reviewProject(header, std::as_const(store));
    outcome.warnings = projectWarnings(outcome.header, store);
    return outcome;
}

QString warningEntry(const ReviewWarning& warning)
{
    return QStringLiteral("Warning\t\t") + warning.message;
}

QList<ReviewListEntry> reviewListEntries(const ReviewOutcome& outcome)
{
    QList<ReviewListEntry> entries;
    for (qsizetype index = 0; index < outcome.errorEntries.size(); ++index) {
        const QString& error = outcome.errorEntries.at(index);
        // errorRows holds one row per entry; value() falls back to -1 should the index be past its
        // end.
        entries.append({error, false, errorEntryTarget(error), outcome.errorRows.value(index, -1)});
    }
    for (const ReviewWarning& warning : outcome.warnings) {
        // Every warning starts out leading to the questions step with its question row and item.
        // The switch below sends the header-field warnings to their own fields instead.
        ReviewListEntry entry{
            warningEntry(warning), true, ErrorEntryTarget::QuestionsStep, warning.question, warning.item};
        switch (warning.place) {
        case ReviewWarning::Place::Question: break;
        case ReviewWarning::Place::Description: entry.target = ErrorEntryTarget::NameField; break;
        case ReviewWarning::Place::Version: entry.target = ErrorEntryTarget::VersionField; break;
        case ReviewWarning::Place::DataFolder: entry.target = ErrorEntryTarget::DataFolderField; break;
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace tessaly
