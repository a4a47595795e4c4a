/*
 * Copies the project header and each question entry into a plain PaperForm, numbering the
 * questions from 1 in the order questionEntries returns them.
 */
#include "PaperFormSource.h"

#include "ProjectHeader.h"
#include "QuestionEntries.h"

namespace tessaly {

PaperForm paperForm(const ProjectHeader& header, const clsDataSource& store)
{
    PaperForm form;
    form.name = header.formName;
    form.version = header.formVersion;
    form.description = header.description;
    const QList<Question> entries = questionEntries(store);
    form.questions.reserve(entries.size());
    int number = 0;
    for (const Question& entry : entries) {
        PaperQuestion question;
        // Pre-increment, so the first question is 1, the second 2, and so on.
        question.number = ++number;
        question.type = entry.type;
        question.title = entry.title;
        question.text = entry.question;
        question.columnName = entry.columnName;
        question.items = entry.items;
        form.questions.append(std::move(question));
    }
    return form;
}

} // namespace tessaly
