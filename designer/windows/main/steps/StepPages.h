#pragma once

#include "main/steps/StepPage.h"

class QListWidget;
class QTableView;

namespace tessaly {

class MessageService;
class PreviewPanel;

// Step 1: the form's name, version and description.
class InfoStep : public StepPage {
    Q_OBJECT
public:
    explicit InfoStep(QWidget* parent = nullptr);
};

// Step 2: the question grid with its buttons and the question preview.
class QuestionsStep : public StepPage {
    Q_OBJECT
public:
    explicit QuestionsStep(MessageService& messages, QWidget* parent = nullptr);
    void placeLinks() override;
    // The grid takes what the window gains; the preview's column widens into it as far as the
    // handheld view wants.
    void layout(const StepArea& area) override;
    // Back and Next, and the preview with its caption and its choice of view.
    QRect keptWhole() const override;
};

// Step 3: the folder the unloaded data goes to.
class DataStep : public StepPage {
    Q_OBJECT
public:
    explicit DataStep(QWidget* parent = nullptr);
};

// Step 4: the review with its error list, and Create.
class CompleteStep : public StepPage {
    Q_OBJECT
public:
    explicit CompleteStep(QWidget* parent = nullptr);
    void placeLinks() override;
    // The error list takes what the window gains; Create keeps to its right.
    void layout(const StepArea& area) override;

private:
    void alignErrorColumns();
};

} // namespace tessaly
