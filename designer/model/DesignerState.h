#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The values every window of the designer shares, with their start values.
struct DesignerState {
    qint32 MaxId = 1;    // the Id the next new question gets
    QString projectPath; // empty for a project never saved
    bool projectDirty = false;
    bool saveAborted = false;
    QString documentsFolder;          // the "My Tessaly" folder, ending with a separator
    QStringList TitleList{QString()}; // one empty entry: no titles yet
    bool gridClicked = false;
    bool formLoaded = false;
    QString statesList;    // US states separated by ";"
    QString countriesList; // countries separated by ";"
};

} // namespace tessaly
