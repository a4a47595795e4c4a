/*
 * Gives the question under the store's cursor, or none when no record is current.
 */
#include "handheld/CurrentQuestion.h"

#include "clsDataSource.h"

namespace tessaly {

std::optional<Question> currentHandheldQuestion(clsDataSource& store)
{
    if (store.RecordCount() == 0 || store.Eof() || store.Bof())
        return std::nullopt;
    return handheldQuestionAtCursor(store);
}

} // namespace tessaly
