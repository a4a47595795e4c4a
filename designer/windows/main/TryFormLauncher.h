#pragma once

#include "HandheldForm.h"

#include <QPointer>

class QWidget;

namespace tessaly {

class DialogRunner;
class TryFormWindow;

// Try the Form over the main window: one window at a time, told of the project's questions as
// they change while it is open.
class TryFormLauncher {
public:
    TryFormLauncher(QWidget& owner, DialogRunner& dialogs);

    bool isOpen() const;
    // An open window comes to the front as it is (it says when the project has changed since its
    // run began); a new one runs `questions` at the handheld view's `zoom`, centred on the owner.
    void open(const QList<Question>& questions, int zoom);
    void projectChanged(const QList<Question>& questions);

private:
    QWidget& m_owner;
    DialogRunner& m_dialogs;
    QPointer<TryFormWindow> m_window; // deletes itself on close
};

} // namespace tessaly
