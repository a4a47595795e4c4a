#include "appInfoForm.h"

#include "HandheldForm.h"
#include "HandheldPreview.h"
#include "PreviewPanel.h"
#include "Twips.h"
#include "TryFormWindow.h"

#include <QPushButton>

// Try the Form: the project's questions run as the handheld runs them, from step 2 and step 4.

namespace tessaly {

namespace {

// On the steps' bottom row, left of Back and Next, where the page has room.
constexpr int tryFormTop = 6600;
constexpr int tryFormHeight = 495;
constexpr int tryFormWidth = 1695;
constexpr int tryFormLeftStep2 = 1200; // under the question grid
constexpr int tryFormLeftStep4 = 240;  // under the error list

} // namespace

void appInfoForm::buildTryFormButton(QWidget* page, int step)
{
    QPushButton* button = makePictureButton(page, step == 1 ? "cmdTryForm2" : "cmdTryForm4",
                                            QStringLiteral("Run the questions as the handheld will"));
    button->setText(QStringLiteral("Try the Form…"));
    placeTwips(button, step == 1 ? tryFormLeftStep2 : tryFormLeftStep4, tryFormTop, tryFormWidth, tryFormHeight);
    (step == 1 ? cmdTryForm2 : cmdTryForm4) = button;
}

void appInfoForm::cmdTryForm_Click()
{
    // One window at a time: an open one comes to the front as it is (it says when the project has
    // changed since its run began); a new one draws at the handheld view's zoom.
    for (TryFormWindow* open : findChildren<TryFormWindow*>()) {
        if (!open->isVisible())
            continue;
        open->projectChanged(handheldQuestions(*m_questionStore));
        open->raise();
        open->activateWindow();
        return;
    }
    const int zoom = picPalm && picPalm->handheld() ? picPalm->handheld()->zoom() : 2;
    auto* window = new TryFormWindow(handheldQuestions(*m_questionStore), m_dialogs, this, zoom);
    window->adjustSize();
    window->move(frameGeometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

void appInfoForm::tellTryFormOfChanges()
{
    for (TryFormWindow* open : findChildren<TryFormWindow*>())
        if (open->isVisible())
            open->projectChanged(handheldQuestions(*m_questionStore));
}

} // namespace tessaly
