#pragma once

#include <QString>

namespace tessaly {

// What the step-2 preview shows, kept in a settings file of the user's own (not the program folder's
// settings file). Every call reads or writes the file afresh; without a file the choice lasts as long
// as this object, and so it does while the file is anything but a small regular file.
class PreviewChoice {
public:
    enum class Shown { TypePicture, HandheldView };

    // An empty `settingsFile` keeps nothing beyond this object.
    explicit PreviewChoice(QString settingsFile = QString());

    Shown shown() const;
    void setShown(Shown shown);
    // The handheld view's zoom, 1 to 4 (2 unless chosen otherwise).
    int zoom() const;
    void setZoom(int zoom);

private:
    QString m_settingsFile;
    Shown m_shown = Shown::TypePicture;
    int m_zoom = 2;
};

} // namespace tessaly
