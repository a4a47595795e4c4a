#pragma once

#include <QString>

namespace tessaly {

// The program's name as its users see it: the main window's caption and the title of its boxes.
inline const QString programTitle = QStringLiteral("Tessaly Designer");

} // namespace tessaly
