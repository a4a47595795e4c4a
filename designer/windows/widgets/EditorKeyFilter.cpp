#include "EditorKeyFilter.h"

#include <QKeyEvent>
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
{
}

void EditorKeyFilter::watch(QWidget* box, Filter filter)
{
    m_filters.insert(box, filter);
    box->installEventFilter(this);
}

bool EditorKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const Filter filter = m_filters.value(watched);
    const char32_t character = typedCharacter(*static_cast<QKeyEvent*>(event));
    if (!filter || character == 0)
        return false;
    const std::optional<MessageRequest> refusal = filter(character);
    if (!refusal)
        return false;
    m_messages.showMessage(*refusal);
    return true;
}

} // namespace tessaly
