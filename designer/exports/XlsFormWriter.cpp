/*
 * Builds an XLSForm workbook from a PhoneFormPlan by writing it with libxlsxwriter into a private
 * temporary folder and reading the finished file back as bytes. Sheet wraps one worksheet: it
 * writes the header row when constructed, then appends rows in order and keeps the first error it
 * meets. writeSurvey and writeChoices turn the plan's questions into rows, and both look up each
 * question's PhoneMapping. xlsformBytes creates the sheets in the order survey, choices, settings,
 * checks each one, closes the workbook and returns the file's contents.
 */
#include "XlsFormWriter.h"

#include "PhoneFormPlan.h"
#include "PhoneMapping.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace tessaly::phone {

namespace {

// The workbook's creation time, fixed: libxlsxwriter would write the current one, and the same
// project must give the same bytes. 2000-01-01T00:00:00Z.
constexpr time_t fixedCreationTime = 946684800;

// Rows are written strictly top to bottom: m_row only grows, so no row is revisited, and the first
// row is the header given to the constructor.
class Sheet {
public:
    Sheet(lxw_workbook* workbook, const char* name, std::initializer_list<const char*> columns)
        : m_sheet(workbook_add_worksheet(workbook, name))
    {
        // A failed worksheet still constructs: the header call below returns at once, so does
        // every later row, and valid() reports the failure once writing is done.
        if (!m_sheet)
            m_error = LXW_ERROR_MEMORY_MALLOC_FAILED;
        QStringList header;
        for (const char* column : columns)
            header << QLatin1String(column);
        row(header);
    }

    bool valid() const { return m_sheet != nullptr && m_error == LXW_NO_ERROR; }
    lxw_error error() const { return m_error; }

    // Empty cells are left out, as a spreadsheet leaves them.
    void row(const QStringList& cells)
    {
        if (!m_sheet)
            return;
        for (qsizetype column = 0; column < cells.size(); ++column) {
            // The column index still advances past a skipped cell, so later cells stay under their
            // own headers; the begin_group row's empty hint leaves "field-list" in column 4,
            // appearance.
            if (cells.at(column).isEmpty())
                continue;
            const lxw_error result = worksheet_write_string(
                m_sheet, lxw_row_t(m_row), lxw_col_t(column), cells.at(column).toUtf8().constData(), nullptr);
            // Only the first failing write is kept, and the remaining cells and rows are still
            // attempted.
            if (result != LXW_NO_ERROR && m_error == LXW_NO_ERROR)
                m_error = result;
        }
        ++m_row;
    }

private:
    lxw_worksheet* m_sheet;
    lxw_error m_error = LXW_NO_ERROR;
    quint32 m_row = 0;
};

// A choice question's type is the mapping's type, a space and the question's list name, so type T
// with list L gives "T L"; other questions use the type as it stands.
QString selectType(const PhoneMapping& mapping, const PlannedQuestion& question)
{
    QString type = QLatin1String(mapping.xlsType);
    if (mapping.choices != ChoiceSource::None)
        type += QLatin1Char(' ') + question.listName;
    return type;
}

void writeSurvey(Sheet& survey, const PhoneFormPlan& plan)
{
    // The note row is written only when the plan names one, and its text goes in the label column.
    if (!plan.noteName.isEmpty())
        survey.row({QStringLiteral("note"), plan.noteName, plan.noteText});
    for (const PlannedQuestion& question : plan.questions) {
        const PhoneMapping& mapping = phoneMapping(question.type);
        // Each question becomes three rows: the group that makes it one screen, the question
        // itself, and end_group.
        survey.row({QStringLiteral("begin_group"), question.screenName, question.screenLabel, QString(),
            QStringLiteral("field-list")});
        survey.row({selectType(mapping, question), question.name, question.label, QString::fromUtf8(mapping.hint),
            QLatin1String(mapping.appearance), QLatin1String(mapping.constraint)});
        survey.row({QStringLiteral("end_group")});
    }
}

void writeChoices(Sheet& choices, const PhoneFormPlan& plan)
{
    // The shared yes/no choices are written once, under the list name of the first yes/no question
    // met; later yes/no questions add no rows.
    bool yesNoWritten = false;
    for (const PlannedQuestion& question : plan.questions) {
        const ChoiceSource source = phoneMapping(question.type).choices;
        if (source == ChoiceSource::YesNo && !yesNoWritten) {
            for (const PhoneChoice& choice : plan.yesNoChoices)
                choices.row({question.listName, choice.value, choice.label});
            yesNoWritten = true;
        } else if (source == ChoiceSource::Items) {
            // Each Items question writes its own choices under its own list name, in the plan's
            // question order.
            for (const PhoneChoice& choice : question.choices)
                choices.row({question.listName, choice.value, choice.label});
        }
    }
}

} // namespace

std::optional<QByteArray> xlsformBytes(const PhoneFormPlan& plan, QString* error)
{
    // libxlsxwriter writes only to a file (and keeps its own working files beside): both go to a
    // folder private to this call.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder for the workbook: ") + folder.errorString();
        return std::nullopt;
    }
    const QByteArray workbookPath = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("form.xlsx")));
    // Kept as a named, non-const array because options.tmpdir is a plain char pointer into it.
    QByteArray workFolder = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = workFolder.data();
    lxw_error closeResult = LXW_NO_ERROR;
    {
        lxw_workbook* workbook = workbook_new_opt(workbookPath.constData(), &options);
        if (!workbook) {
            if (error)
                *error = QStringLiteral("the workbook could not be started");
            return std::nullopt;
        }
        // Only the creation time is set; every other property stays zero-initialised.
        lxw_doc_properties properties{};
        properties.created = fixedCreationTime;
        workbook_set_properties(workbook, &properties);

        Sheet survey(workbook, "survey", {"type", "name", "label", "hint", "appearance", "constraint"});
        writeSurvey(survey, plan);
        Sheet choices(workbook, "choices", {"list_name", "name", "label"});
        writeChoices(choices, plan);
        Sheet settings(workbook, "settings", {"form_title", "form_id", "version"});
        settings.row({plan.title, plan.formId, plan.version});

        // Sheets are checked in order, so the error reported is that of the first one that failed.
        // The workbook is still closed on that path so that libxlsxwriter frees it, and whatever
        // file that writes is removed with the temporary folder.
        for (const Sheet* sheet : {&survey, &choices, &settings}) {
            if (!sheet->valid()) {
                workbook_close(workbook);
                if (error)
                    *error = QStringLiteral("the workbook could not be filled: ")
                        + QString::fromUtf8(lxw_strerror(sheet->error()));
                return std::nullopt;
            }
        }
        // Closing is the step that writes form.xlsx. Its result is checked after the block, once
        // the Sheet objects are gone, since they hold pointers into the closed workbook.
        closeResult = workbook_close(workbook);
    }
    if (closeResult != LXW_NO_ERROR) {
        if (error)
            *error
                = QStringLiteral("the workbook could not be written: ") + QString::fromUtf8(lxw_strerror(closeResult));
        return std::nullopt;
    }
    QFile file(QFile::decodeName(workbookPath));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("the workbook could not be read back: ") + file.errorString();
        return std::nullopt;
    }
    // The file is read while the QTemporaryDir is still in scope, because that object deletes the
    // folder and the file when this function returns.
    return file.readAll();
}

} // namespace tessaly::phone
