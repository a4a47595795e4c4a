#include "widgets/PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace tessaly {

QLabel* plainTextLabel(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString plainToolTip(const QString& text)
{
    // A tool tip has no plain-text mode of its own: Qt's conversion escapes "<", ">" and "&", and
    // its paragraph marks make the tip markup that says nothing but the text. Lines wrap at words.
    if (text.isEmpty())
        return QString();
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QString plainMenuText(const QString& text)
{
    QString caption = text;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    // A tab starts the shortcut's column; a line break has no place in one line of a menu.
    for (QChar& c : caption) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return caption;
}

QString plainWindowTitle(const QString& text)
{
    QString title = text;
    // Qt shows a doubled placeholder as one literal "[*]".
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return title;
}

} // namespace tessaly
