#include "appInfoForm.h"

#include "HeaderFields.h"

#include "Review.h"
#include "clsDataSource.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

// The review of the whole project and the way from an error-list entry to its field.

namespace tessaly {

void appInfoForm::reviewForm(bool show)
{
    const ReviewOutcome outcome = reviewProject(headerFromFields(), *m_questionStore);
    m_fields->show(outcome.header);

    setStepMark(0, outcome.step1Failed ? StepMark::Empty : StepMark::Ticked);
    setStepMark(1, outcome.step2Failed ? StepMark::Empty : StepMark::Ticked);
    setStepMark(2, outcome.step3Failed ? StepMark::Empty : StepMark::Ticked);
    lstError->clear();

    cmdCreateForm->setEnabled(outcome.createAllowed);
    setStepMark(3, outcome.createAllowed ? StepMark::Ticked : StepMark::Empty);
    if (!show)
        return;
    if (!outcome.createAllowed)
        lstError->addItems(outcome.errorEntries);
    m_platform.messages.showMessage(reviewSummaryBox(outcome));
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
    switch (errorEntryTarget(selected->text())) {
    case ErrorEntryTarget::NameField:
        SSTab1->setCurrentIndex(0);
        txtAppName->setFocus();
        break;
    case ErrorEntryTarget::VersionField:
        SSTab1->setCurrentIndex(0);
        txtAppVersion->setFocus();
        break;
    case ErrorEntryTarget::QuestionsStep:
        SSTab1->setCurrentIndex(1);
        break;
    case ErrorEntryTarget::DataFolderField:
        SSTab1->setCurrentIndex(2);
        txt3_appDir->setFocus();
        break;
    case ErrorEntryTarget::None:
        break;
    }
}

} // namespace tessaly
