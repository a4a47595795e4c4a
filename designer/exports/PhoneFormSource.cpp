/*
 * Copies the header's name, version and description, and each question, into a PhoneForm,
 * resolving each question's type name to an AnswerType. The first unknown type stops the whole
 * conversion, with an error giving that question's order, title and type name.
 */
#include "PhoneFormSource.h"

#include "PhoneMapping.h"
#include "ProjectHeader.h"
#include "Question.h"

namespace tessaly::phone {

std::optional<PhoneForm> phoneFormFrom(const ProjectHeader& header, const QList<Question>& questions, QString* error)
{
    PhoneForm form;
    form.name = header.formName;
    form.version = header.formVersion;
    form.description = header.description;
    form.questions.reserve(questions.size());
    for (const Question& entry : questions) {
        const std::optional<AnswerType> type = answerTypeNamed(entry.type);
        if (!type) {
            if (error)
                *error = QStringLiteral("question %1 (\"%2\") has the type \"%3\", which is none of the ten "
                                        "answer types")
                             .arg(entry.order)
                             .arg(entry.title, entry.type);
            return std::nullopt;
        }
        PhoneQuestion question;
        question.type = *type;
        question.typeName = entry.type;
        question.title = entry.title;
        question.text = entry.question;
        question.columnName = entry.columnName;
        // Items are copied only for types whose choices come from items; every other type keeps an
        // empty list.
        if (phoneMapping(*type).choices == ChoiceSource::Items)
            question.items = entry.items;
        form.questions.append(question);
    }
    return form;
}

} // namespace tessaly::phone
