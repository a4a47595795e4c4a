#include "appInfoForm.h"

#include "HandheldPreview.h"
#include "HeaderFields.h"
#include "PlainText.h"
#include "PreviewPanel.h"
#include "Review.h"
#include "ReviewWarnings.h"
#include "clsDataSource.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <utility>

// The review of the whole project and the way from an error-list entry to its field.

namespace tessaly {

namespace {

// What an error-list line keeps besides its text: where a double click leads.
constexpr int targetRole = Qt::UserRole;
constexpr int questionRole = Qt::UserRole + 1;
constexpr int warningRole = Qt::UserRole + 2;
constexpr int itemRole = Qt::UserRole + 3;

} // namespace

void appInfoForm::reviewForm(bool show)
{
    // The warnings need every form compiled; a silent review (start-up, Open) only sets the marks.
    const ReviewOutcome outcome = show ? reviewWithWarnings(headerFromFields(), *m_questionStore)
                                       : reviewProject(headerFromFields(), std::as_const(*m_questionStore));
    m_fields->show(outcome.header);

    judgeStep(0, !outcome.step1Failed);
    judgeStep(1, !outcome.step2Failed);
    judgeStep(2, !outcome.step3Failed);
    lstError->clear();

    cmdCreateForm->setEnabled(outcome.createAllowed);
    judgeStep(3, outcome.createAllowed);
    m_reviewedProject.reset();
    if (!show)
        return;
    // Errors first, then the warnings, which Create can live with and which are marked as such.
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, lstError);
    for (const ReviewListEntry& entry : reviewListEntries(outcome)) {
        auto* item = new QListWidgetItem(entry.text, lstError);
        item->setData(targetRole, static_cast<int>(entry.target));
        item->setData(questionRole, entry.question);
        item->setData(warningRole, entry.warning);
        item->setData(itemRole, entry.item);
        if (entry.warning) {
            item->setIcon(warningIcon);
            // The message after the kind and its two tabs; the quoted text may hold tabs of its own.
            item->setToolTip(plainToolTip(entry.text.section(QStringLiteral("\t\t"), 1, -1)));
        }
    }
    // What was reviewed, with the boxes as the review left them: while the project stays so, the
    // list and Create keep this outcome when the user looks elsewhere and comes back.
    m_reviewedProject = projectState();
    m_platform.messages.showMessage(reviewSummaryBox(outcome));
}

// Whether the project is still the one the last shown review judged.
bool appInfoForm::reviewStillHolds() const
{
    return m_reviewedProject && m_reviewedProject->sameProject(projectState());
}

void appInfoForm::cmdReviewForm_Click()
{
    reviewForm(true);
}

void appInfoForm::lstError_DblClick()
{
    QListWidgetItem* selected = lstError->currentItem();
    if (!selected || !selected->isSelected())
        return;
    const QVariant target = selected->data(targetRole);
    switch (target.isValid() ? static_cast<ErrorEntryTarget>(target.toInt()) : errorEntryTarget(selected->text())) {
    case ErrorEntryTarget::NameField:
        SSTab1->setCurrentIndex(0);
        txtAppName->setFocus();
        break;
    case ErrorEntryTarget::VersionField:
        SSTab1->setCurrentIndex(0);
        txtAppVersion->setFocus();
        break;
    case ErrorEntryTarget::QuestionsStep: {
        const QVariant row = selected->data(questionRole);
        const int question = row.isValid() ? row.toInt() : -1;
        if (selected->data(warningRole).toBool() && question >= 0) {
            // A warning is about how the handheld shows the question: show it there.
            showQuestion(question);
            picPalm->handheld()->showHandheldView();
            picPalm->handheld()->showItem(selected->data(itemRole).toInt());
        } else if (question >= 0) {
            // An error about a question: its row, ready for Edit.
            showQuestion(question);
        } else
            SSTab1->setCurrentIndex(1);
        break;
    }
    case ErrorEntryTarget::DataFolderField:
        SSTab1->setCurrentIndex(2);
        txt3_appDir->setFocus();
        break;
    case ErrorEntryTarget::None:
        break;
    }
}

void appInfoForm::showQuestion(int row)
{
    SSTab1->setCurrentIndex(1);
    if (row < 0 || row >= DataGrid1->model()->rowCount())
        return;
    const int column = std::max(0, DataGrid1->currentIndex().column());
    DataGrid1->setCurrentIndex(DataGrid1->model()->index(row, column));
    DataGrid1->scrollTo(DataGrid1->currentIndex());
    DataGrid1->setFocus();
}

} // namespace tessaly
