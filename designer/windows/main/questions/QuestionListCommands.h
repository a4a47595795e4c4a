#pragma once

#include <QString>
#include <functional>

namespace tessaly {

class clsDataSource;
class MessageService;
struct DesignerState;

// The commands of the question list on step 2 and the question grid's event handling. Each one is
// a complete command: an error raised inside is shown in a critical box and goes no further.
//
// The store is reached through `store` at each use, because `clearGrid` replaces it.
class QuestionListCommands {
public:
    struct Hooks {
        std::function<void()> clearGrid;      // binds the grid to a fresh, empty store
        std::function<void()> refreshPreview; // redraws the preview from the current question
    };

    QuestionListCommands(
        std::function<clsDataSource&()> store, DesignerState& state, MessageService& messages, Hooks hooks);

    // Add and Edit: refuse as the list's limits say, otherwise run the editor (when given) and
    // redraw the preview once it closes.
    void addQuestion(const std::function<void()>& openWizard);
    void editQuestion(const std::function<void()>& openProperties);

    void deleteQuestion();
    void duplicateQuestion();
    void moveQuestionUp();
    void moveQuestionDown();

    // The grid's change of current cell; `userMovedRow` when the user moved it to another row.
    void gridRowColChange(bool userMovedRow);

private:
    void runCommand(const std::function<void()>& command);
    void warn(const QString& text);
    bool selectionMissing(clsDataSource& store);
    bool questionLimitReached(clsDataSource& store);
    void moveQuestion(int step);
    void copyItems(clsDataSource& store, int fromId, int toId);

    std::function<clsDataSource&()> m_store;
    DesignerState& m_state;
    MessageService& m_messages;
    Hooks m_hooks;
};

} // namespace tessaly
