#include "appInfoForm.h"

// Help topics and the About box.

namespace tessaly {

void appInfoForm::linkLabel_Click(int helpContext)
{
    Q_UNUSED(helpContext);
}

void appInfoForm::mnuContents_Click()
{
}

void appInfoForm::mnuTessaly_Designer_Click()
{
}

void appInfoForm::closeHelpWindows()
{
}

} // namespace tessaly
