#pragma once

#include <QString>

namespace tessaly {

// The characters of `text` that windows-1252, the handheld's character set, cannot hold, each once
// in the order they first appear (a character outside the basic plane counts as one); empty when
// the handheld shows every character of the text.
QString charactersTheHandheldLacks(const QString& text);

// The words a message uses for such characters: each in quotes, separated by commas.
QString listedCharacters(const QString& characters);

} // namespace tessaly
