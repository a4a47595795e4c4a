#pragma once

#include "MessageService.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <optional>

class QDialog;
class QKeyEvent;
class QWidget;

namespace tessaly {

// The character a key press would put into a box: Enter is 13, Ctrl+Enter 10, and 0 for keys
// that insert nothing.
char32_t typedCharacter(const QKeyEvent& key);

// Alt with a key that has a character (without Ctrl): a menu's or a button's mnemonic, never typing.
bool isMnemonicKey(const QKeyEvent& key);

// Enter or Return, on the main keys or the keypad, with Ctrl or Shift or neither (not with Alt).
bool isEnterKey(const QKeyEvent& key);

// What Enter does in a dialog: clicks its default button when that is shown and enabled.
void pressDefaultButton(QDialog& dialog);

// Drops the keys that a box's filter refuses and shows the filter's box through the message seam, and
// the mnemonic keys that no enabled button or menu took, so that they type nothing. A box given an
// Enter action hands Enter to it instead: Enter then goes on (the dialog's default button, the step's
// Next) and puts nothing into the box.
class EditorKeyFilter : public QObject {
    Q_OBJECT
public:
    using Filter = std::optional<MessageRequest> (*)(char32_t);
    using EnterAction = std::function<void()>;

    EditorKeyFilter(MessageService& messages, QObject* parent);

    void watch(QWidget* box, Filter filter, EnterAction onEnter = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessageService& m_messages;
    QHash<QObject*, Filter> m_filters;
    QHash<QObject*, EnterAction> m_enterActions;
};

} // namespace tessaly
