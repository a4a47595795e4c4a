/*
 * Keeps the preview's choice of view and its zoom in an INI settings file, read or written afresh
 * on every call while the file passes previewSettingsUsable, and in the members otherwise. The
 * setters always update the members first. So if the file later stops being usable, the getters
 * fall back to the last choice made through this object.
 */
#include "handheld/PreviewChoice.h"

#include "ScreenZoom.h"
#include "SettingsGuard.h"

#include <QSettings>

#include <algorithm>

namespace tessaly {

namespace {

// The two keys in the INI file; the view is stored as one of the two texts below.
const QString shownKey = QStringLiteral("QuestionPreview/Shows");
const QString zoomKey = QStringLiteral("QuestionPreview/Zoom");
const QString handheldValue = QStringLiteral("HandheldView");
const QString pictureValue = QStringLiteral("TypePicture");

int validZoom(int zoom)
{
    return clampedZoom(zoom);
}

// QSettings opens the file blocking and following links: only a small regular file is let near it.
bool previewSettingsUsable(const QString& settingsFile)
{
    // An empty path counts as unusable without reaching settingsFileUsable.
    return !settingsFile.isEmpty() && settingsFileUsable(settingsFile);
}

} // namespace

PreviewChoice::PreviewChoice(QString settingsFile) : m_settingsFile(std::move(settingsFile))
{}

PreviewChoice::Shown PreviewChoice::shown() const
{
    if (!previewSettingsUsable(m_settingsFile))
        return m_shown;
    const QString value = QSettings(m_settingsFile, QSettings::IniFormat).value(shownKey).toString();
    // Any other text, a missing key included, reads as the type picture.
    return value == handheldValue ? Shown::HandheldView : Shown::TypePicture;
}

void PreviewChoice::setShown(Shown shown)
{
    m_shown = shown;
    if (previewSettingsUsable(m_settingsFile))
        QSettings(m_settingsFile, QSettings::IniFormat)
            .setValue(shownKey, shown == Shown::HandheldView ? handheldValue : pictureValue);
}

int PreviewChoice::zoom() const
{
    if (!previewSettingsUsable(m_settingsFile))
        return m_zoom;
    bool ok = false;
    const int zoom = QSettings(m_settingsFile, QSettings::IniFormat).value(zoomKey).toInt(&ok);
    // A missing or non-numeric entry gives 2; a stored number passes through validZoom like a set
    // one, so a hand-edited file is held to the same range.
    return ok ? validZoom(zoom) : 2;
}

void PreviewChoice::setZoom(int zoom)
{
    m_zoom = validZoom(zoom);
    if (previewSettingsUsable(m_settingsFile))
        QSettings(m_settingsFile, QSettings::IniFormat).setValue(zoomKey, m_zoom);
}

} // namespace tessaly
