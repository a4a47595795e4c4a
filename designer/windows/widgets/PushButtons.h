#pragma once

#include <QAnyStringView>
#include <QString>

class QPushButton;
class QWidget;

namespace tessaly {

// What Enter does while a button has the focus.
enum class FocusedEnter {
    PressesIt,     // Qt's own choice: inside a dialog the focused button answers Enter
    GoesToDefault, // the dialog's default button answers, as it does from a box
};

// A push button with its object name, caption and tool tip (none when empty). The editors and the
// main window's steps make every button of theirs here, so that they all behave alike.
QPushButton* makeButton(QWidget* parent, QAnyStringView name, const QString& caption,
    const QString& toolTip = QString(), FocusedEnter enter = FocusedEnter::GoesToDefault);

} // namespace tessaly
