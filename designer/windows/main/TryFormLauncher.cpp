/*
 * Keeps at most one Try the Form window, tracked through a QPointer that clears when the window
 * deletes itself. open either updates the open window or creates, centres and shows a new one,
 * then brings it to the front.
 */
#include "main/TryFormLauncher.h"

#include "handheld/TryFormWindow.h"

namespace tessaly {

TryFormLauncher::TryFormLauncher(QWidget& owner, DialogRunner& dialogs) : m_owner(owner), m_dialogs(dialogs)
{}

bool TryFormLauncher::isOpen() const
{
    // A window that is hidden but not yet deleted counts as closed, so open replaces it with a new
    // one.
    return m_window && m_window->isVisible();
}

void TryFormLauncher::open(const QList<Question>& questions, int zoom)
{
    if (isOpen()) {
        m_window->projectChanged(questions);
    } else {
        m_window = new TryFormWindow(questions, m_dialogs, &m_owner, zoom);
        m_window->adjustSize();
        // adjustSize runs first, so the rect used here is the final size when the window is
        // centred.
        m_window->move(m_owner.frameGeometry().center() - m_window->rect().center());
        m_window->show();
    }
    m_window->raise();
    m_window->activateWindow();
}

void TryFormLauncher::projectChanged(const QList<Question>& questions)
{
    if (isOpen())
        m_window->projectChanged(questions);
}

} // namespace tessaly
