/*
 * Keeps four header boxes in step with a ProjectHeader. Each box's text change is sent out as
 * edited with its Box index, header() reads the boxes in field order, show() writes back only the
 * fields that differ, and clear() empties every box. The description box goes through exactText so
 * its text comes out unchanged.
 */
#include "main/state/HeaderFields.h"

#include "widgets/ExactTextEdit.h"

#include <QLineEdit>

namespace tessaly {

HeaderFields::HeaderFields(
    QLineEdit* name, QLineEdit* version, ExactTextEdit* description, QLineEdit* dataFolder, QObject* parent)
    : QObject(parent), m_name(name), m_version(version), m_description(description), m_dataFolder(dataFolder)
{
    // The lambda adds the box's Box index, so one edited(int) signal serves all four boxes; text
    // set by show or clear raises it too.
    connect(m_name, &QLineEdit::textChanged, this, [this] { emit edited(NameBox); });
    connect(m_version, &QLineEdit::textChanged, this, [this] { emit edited(VersionBox); });
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] { emit edited(DescriptionBox); });
    connect(m_dataFolder, &QLineEdit::textChanged, this, [this] { emit edited(DataFolderBox); });
}

ProjectHeader HeaderFields::header() const
{
    return {m_name->text(), m_version->text(), m_description->exactText(), m_dataFolder->text()};
}

void HeaderFields::show(const ProjectHeader& header)
{
    if (m_name->text() != header.formName)
        m_name->setText(header.formName);
    if (m_version->text() != header.formVersion)
        m_version->setText(header.formVersion);
    if (m_description->exactText() != header.description)
        m_description->setExactText(header.description);
    if (m_dataFolder->text() != header.formPath)
        m_dataFolder->setText(header.formPath);
}

void HeaderFields::clear()
{
    m_name->clear();
    m_version->clear();
    m_description->clear();
    m_dataFolder->clear();
}

// In Box order, so a Box value used as an index gives back the widget it names.
std::array<QWidget*, 4> HeaderFields::boxes() const
{
    return {m_name, m_version, m_description, m_dataFolder};
}

} // namespace tessaly
