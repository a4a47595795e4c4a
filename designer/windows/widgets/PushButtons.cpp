#include "widgets/PushButtons.h"

#include <QPushButton>

namespace tessaly {

QPushButton* makeButton(
    QWidget* parent, QAnyStringView name, const QString& caption, const QString& toolTip, FocusedEnter enter)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    // Left alone, Qt decides from whether the button's window is a dialog.
    if (enter == FocusedEnter::GoesToDefault)
        button->setAutoDefault(false);
    return button;
}

} // namespace tessaly
