#pragma once

#include <QString>

namespace tessaly {

// The four header fields of a project: step 1's name, version and description, step 3's data folder.
struct ProjectHeader {
    QString formName;
    QString formVersion;
    QString description;
    QString formPath; // the PC folder that receives the collected data
    bool operator==(const ProjectHeader& other) const = default;
};

} // namespace tessaly
