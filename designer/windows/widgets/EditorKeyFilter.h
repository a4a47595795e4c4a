#pragma once

#include "MessageService.h"

#include <QHash>
#include <QObject>
#include <optional>

class QKeyEvent;
class QWidget;

namespace tessaly {

// The character a key press would put into a box: Enter is 13, Ctrl+Enter 10, and 0 for keys
// that insert nothing.
char32_t typedCharacter(const QKeyEvent& key);

// Alt with a key that has a character (without Ctrl): a menu's or a button's mnemonic, never typing.
bool isMnemonicKey(const QKeyEvent& key);

// Drops the keys that a box's filter refuses and shows the filter's box through the message seam, and
// the mnemonic keys that no enabled button or menu took, so that they type nothing.
class EditorKeyFilter : public QObject {
    Q_OBJECT
public:
    using Filter = std::optional<MessageRequest> (*)(char32_t);

    EditorKeyFilter(MessageService& messages, QObject* parent);

    void watch(QWidget* box, Filter filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessageService& m_messages;
    QHash<QObject*, Filter> m_filters;
};

} // namespace tessaly
