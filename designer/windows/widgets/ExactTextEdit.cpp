#include "widgets/ExactTextEdit.h"

#include <QMimeData>
#include <QTextDocument>

namespace tessaly {

namespace {

// Each character of the document's raw text stands for one unit of the exact text: a line break
// (CR LF together) or any other single character. The document ends a paragraph at exactly these.
bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar(0xFDD0)
        || c == QChar(0xFDD1); // the document's frame marks
}

// Where each unit of `exact` begins, and its end as the last entry.
QList<qsizetype> unitStarts(const QString& exact)
{
    QList<qsizetype> starts;
    starts.reserve(exact.size() + 1);
    for (qsizetype i = 0; i < exact.size(); ++i) {
        starts.append(i);
        if (exact[i] == QLatin1Char('\r') && i + 1 < exact.size() && exact[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    starts.append(exact.size());
    return starts;
}

QString shownForm(const QString& exact)
{
    QString shown;
    const QList<qsizetype> starts = unitStarts(exact);
    for (qsizetype unit = 0; unit + 1 < starts.size(); ++unit) {
        const QChar c = exact[starts[unit]];
        shown.append(isBreak(c) ? QChar(QChar::ParagraphSeparator) : c);
    }
    return shown;
}

QString exactForm(const QString& shown)
{
    QString exact = shown;
    exact.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return exact;
}

} // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &ExactTextEdit::followDocument);
}

void ExactTextEdit::setExactText(const QString& text)
{
    m_given = text;
    m_givenShown = shownForm(text);
    setPlainText(text);
    followDocument();
}

void ExactTextEdit::insertFromMimeData(const QMimeData* source)
{
    m_pasting = source && source->hasText() ? source->text() : QString();
    QPlainTextEdit::insertFromMimeData(source);
    m_pasting.clear();
}

// The edit lies between the longest common start and end of the old and new raw text; only that
// middle is taken from the document, the rest keeps its exact characters.
void ExactTextEdit::followDocument()
{
    const QString shown = document()->toRawText();
    if (shown == m_givenShown) { // also after the user's edits are undone
        m_exact = m_given;
        m_shown = shown;
        return;
    }
    if (shown == m_shown)
        return;
    const QList<qsizetype> starts = unitStarts(m_exact);
    if (starts.size() - 1 != m_shown.size()) { // never expected: the two fell out of step
        m_exact = exactForm(shown);
        m_shown = shown;
        return;
    }
    qsizetype head = 0;
    const qsizetype shorter = std::min(shown.size(), m_shown.size());
    while (head < shorter && shown[head] == m_shown[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && shown[shown.size() - 1 - tail] == m_shown[m_shown.size() - 1 - tail])
        ++tail;

    const QString inserted = shown.mid(head, shown.size() - head - tail);
    const QString insertedExact
        = !m_pasting.isEmpty() && shownForm(m_pasting) == inserted ? m_pasting : exactForm(inserted);
    const qsizetype exactHead = starts[head];
    const qsizetype exactTail = starts[m_shown.size() - tail];
    m_exact = m_exact.left(exactHead) + insertedExact + m_exact.mid(exactTail);
    m_shown = shown;
}

} // namespace tessaly
