/*
 * Builds the question list from the store's questions, clearing the items of each question whose
 * type owns none.
 */
#include "QuestionEntries.h"

#include "basShared.h"

namespace tessaly {

QList<Question> questionEntries(const clsDataSource& store)
{
    QList<Question> questions = projectQuestions(store);
    for (Question& question : questions) {
        if (!typeHasItems(question.type))
            question.items.clear();
    }
    return questions;
}

} // namespace tessaly
