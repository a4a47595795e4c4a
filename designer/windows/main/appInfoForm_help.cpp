/*
 * Opens help topics from the window's help file through myHelp, with problems told through the
 * platform's messages, and shows the About box.
 */
#include "appInfoForm.h"

#include "DialogRunner.h"
#include "frmAbout.h"
#include "myHelp.h"

// Help topics and the About box.

namespace tessaly {

void appInfoForm::linkLabel_Click(int helpContext)
{
    myHelp::openHelp(m_helpFile, myHelp::HH_HELP_CONTEXT, helpContext, m_platform.messages, this);
}

myHelp::HelpOpener appInfoForm::helpOpener()
{
    // Dialogs get this opener so that a topic opens over the dialog that asked for it, not over
    // the main window.
    return [this](QWidget& asking, int command, int data) {
        myHelp::openHelp(m_helpFile, command, data, m_platform.messages, &asking);
    };
}

void appInfoForm::mnuContents_Click()
{
    myHelp::openHelp(m_helpFile, myHelp::HH_DISPLAY_TOPIC, 0, m_platform.messages, this);
}

void appInfoForm::mnuTessaly_Designer_Click()
{
    // Made on first use and kept, so later showings reuse the same dialog.
    if (!m_about)
        m_about = std::make_unique<frmAbout>(m_platform.shell, this);
    m_dialogs.exec(*m_about);
}

void appInfoForm::closeHelpWindows()
{
    myHelp::closeAllHelpWindows();
}

} // namespace tessaly
