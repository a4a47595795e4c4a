#pragma once

#include <QString>

namespace tessaly {

// Something the review found that Create can live with but the author should know: a text the
// handheld cuts or cannot show. Warnings follow the errors in the error list and never disable Create.
struct ReviewWarning {
    // What the warning is about: a question, or one of the project's own fields.
    enum class Place { Question, Description, Version, DataFolder };
    Place place = Place::Question;
    int question = -1; // the question's row in store order (0 is the first) when place is Question
    QString message;
    int item = -1; // for a warning about one of the question's items: its index (0 is the first)

    bool operator==(const ReviewWarning& other) const = default;
};

} // namespace tessaly
