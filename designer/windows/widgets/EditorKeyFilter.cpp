#include "widgets/EditorKeyFilter.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace tessaly {

char32_t typedCharacter(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return (key.modifiers() & Qt::ControlModifier) ? U'\n' : U'\r';
    if (key.text().isEmpty())
        return 0;
    return key.text().toUcs4().value(0);
}

EditorKeyFilter::EditorKeyFilter(MessageService& messages, QObject* parent) : QObject(parent), m_messages(messages)
{}

void EditorKeyFilter::watch(QWidget* box, Filter filter, EnterAction onEnter)
{
    m_filters.insert(box, filter);
    if (onEnter)
        m_enterActions.insert(box, std::move(onEnter));
    box->installEventFilter(this);
}

bool isEnterKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !(key.modifiers() & Qt::AltModifier);
}

void pressDefaultButton(QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible()) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
}

bool isMnemonicKey(const QKeyEvent& key)
{
    // Ctrl+Alt is AltGr on Windows, which types characters of its own.
    const Qt::KeyboardModifiers held = key.modifiers();
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !key.text().isEmpty();
}

bool EditorKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const Filter filter = m_filters.value(watched);
    const auto& key = *static_cast<QKeyEvent*>(event);
    // An Alt key that reaches the box is a mnemonic nobody took: its button is disabled or there is
    // none. Typing its letter instead would change the text behind the user's back.
    if (filter && isMnemonicKey(key))
        return true;
    if (isEnterKey(key)) {
        if (const EnterAction onEnter = m_enterActions.value(watched)) {
            onEnter();
            return true;
        }
    }
    const char32_t character = typedCharacter(key);
    if (!filter || character == 0)
        return false;
    const std::optional<MessageRequest> refusal = filter(character);
    if (!refusal)
        return false;
    m_messages.showMessage(*refusal);
    return true;
}

} // namespace tessaly
