#pragma once

#include "ProjectHeader.h"

#include <QObject>
#include <array>

class QLineEdit;
class QWidget;

namespace tessaly {

class ExactTextEdit;

// The project header's four fields and the boxes of steps 1 and 3 that show them: the one place
// where the header goes into the boxes and comes out of them, character for character.
class HeaderFields : public QObject {
    Q_OBJECT
public:
    // In the order of `ProjectHeader`; the history names its typing steps by them.
    enum Box { NameBox, VersionBox, DescriptionBox, DataFolderBox };

    HeaderFields(
        QLineEdit* name, QLineEdit* version, ExactTextEdit* description, QLineEdit* dataFolder, QObject* parent);

    ProjectHeader header() const;
    // Assigns only what differs, so that a box's cursor stays where it is when nothing changed.
    void show(const ProjectHeader& header);
    void clear();

    std::array<QWidget*, 4> boxes() const;

signals:
    // The text of a box changed: typing, pasting, or the program putting a header in.
    void edited(int box);

private:
    QLineEdit* m_name;
    QLineEdit* m_version;
    ExactTextEdit* m_description;
    QLineEdit* m_dataFolder;
};

} // namespace tessaly
