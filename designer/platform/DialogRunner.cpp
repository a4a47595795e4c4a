/*
 * Runs a dialog through the installed handler, else its own modal loop.
 */
#include "DialogRunner.h"

#include <QDialog>

namespace tessaly {

int DialogRunner::exec(QDialog& dialog)
{
    if (m_handler)
        return m_handler(dialog);
    return dialog.exec();
}

} // namespace tessaly
