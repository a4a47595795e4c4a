#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The answer controls of one question's form, each line ending in CR LF. `items` are the entries
// of a list or check-box question, one list entry each, in order; other types ignore them.
// A type that is none of the ten names gives the single line "Wrong Type".
QString buildTypeControls(const QString& type, const QStringList& items);

// The body of a form's navigation table, from its initial state to its closing "END" line.
QString buildNavigation(const QString& type);

} // namespace tessaly
