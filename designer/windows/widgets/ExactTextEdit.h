#pragma once

#include <QPlainTextEdit>

namespace tessaly {

// A multi-line text box that gives back exactly the text it was given or typed. A QPlainTextEdit
// holds every line break ("\r\n", "\r", "\n", U+2029) as the same paragraph end, and its
// toPlainText() turns no-break spaces into blanks and U+2028 and U+2029 into line feeds. This box
// keeps the exact text beside its document and follows each edit: what the user leaves untouched
// keeps its characters, line breaks included; pasted text arrives as it was on the clipboard; a
// paragraph end made otherwise (Qt's own paste of a fragment, the box's undo) becomes "\n".
class ExactTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ExactTextEdit(QWidget* parent = nullptr);

    void setExactText(const QString& text);
    const QString& exactText() const { return m_exact; }

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void followDocument();

    QString m_exact;
    QString m_shown; // the document's raw text that m_exact stands for
    QString m_given; // the text last set, and what the document showed for it
    QString m_givenShown;
    QString m_pasting; // the clipboard text being inserted, while it is
};

} // namespace tessaly
