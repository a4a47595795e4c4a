#pragma once

#include "main/state/ProjectState.h"

namespace tessaly {

// What the window brings into sight once Undo or Redo has put a state of the project back.
struct ChangeSight {
    int step = -1; // the step tab to bring to the front; -1 leaves the steps alone
    int box = -1;  // the header box (HeaderFields::Box) to put the focus in; -1 for none
    int row = -1;  // the grid row to make current (the window keeps it within the rows there are); -1 for none
};

// Where one change of the project was made: the step that holds it, the header box whose text it
// changed, or the question it changed. The question is known by its Id, which stays with it
// wherever the rows move; its rows on either side say where to look once it is gone.
struct ChangePlace {
    enum Step { HeaderStep = 0, QuestionsStep = 1, DataFolderStep = 2 };

    int step = -1;
    int box = -1;
    qint32 question = -1; // -1 when no one question was changed
    int rowBefore = -1;   // the question's row before the change; -1 where it did not exist
    int rowAfter = -1;    // and after it

    // Found by comparing the project before and after the change.
    static ChangePlace between(const ProjectState& before, const ProjectState& after);

    // What to show with the state before (Undo) or after (Redo) the change. A question that does
    // not exist in that state leaves its neighbour current: the row where it stood.
    ChangeSight sightBefore() const { return sight(rowBefore, rowAfter); }
    ChangeSight sightAfter() const { return sight(rowAfter, rowBefore); }

private:
    ChangeSight sight(int row, int otherRow) const;
};

} // namespace tessaly
