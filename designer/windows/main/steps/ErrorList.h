#pragma once

#include "main/state/ProjectState.h"
#include "Review.h"

#include <optional>

class QListWidget;

namespace tessaly {

// The error list of step 4: the entries of the last review shown to the user, each knowing where a
// double click on it leads, and the project as that review judged it.
class ErrorList {
public:
    // Where an entry leads: a field, or a question of the store (its row; -1 for step 2 as a whole),
    // for a warning with the item of the question it is about.
    struct Destination {
        ErrorEntryTarget target = ErrorEntryTarget::None;
        int question = -1;
        bool warning = false;
        int item = 0;
    };

    explicit ErrorList(QListWidget& list);

    // Errors first, then the warnings, which Create can live with and which are marked as such.
    void show(const ReviewOutcome& outcome, ProjectState reviewed);
    // Empty, and no project judged.
    void clear();
    // Whether `project` is still the one the shown review judged.
    bool holds(const ProjectState& project) const;
    // Where the selected entry leads; none without a selected entry.
    std::optional<Destination> chosen() const;

private:
    QListWidget& m_list;
    std::optional<ProjectState> m_reviewed;
};

} // namespace tessaly
