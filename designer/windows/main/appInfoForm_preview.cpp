/*
 * Redraws the preview panel from the question store, then calls tellTryFormOfChanges.
 */
#include "appInfoForm.h"

#include "PreviewPanel.h"

namespace tessaly {

void appInfoForm::RefreshPreview()
{
    picPalm->refresh(*m_questionStore);
    tellTryFormOfChanges();
}

} // namespace tessaly
