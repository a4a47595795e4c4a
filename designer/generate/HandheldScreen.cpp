/*
 * Works out a full-screen form's title bar: its height from the bold font, the title's width, and
 * how far the tab may grow before the first drawn object that begins inside the bar. isPopupList
 * lets a hidden list count when a pop-up link names it, since the handheld draws such a list when
 * its trigger opens it.
 */
#include "HandheldScreen.h"

#include "PalmReadings.h"
#include "palmrc/fonts.h"

#include <algorithm>

namespace tessaly {

namespace {

using palmrc::DecodedForm;
using palmrc::DecodedObject;
using palmrc::FormObjectKind;

bool isPopupList(const DecodedForm& form, const DecodedObject& o)
{
    if (o.kind != FormObjectKind::List)
        return false;
    // Any PopupLink whose listId is this list's id makes it a pop-up list, however many links
    // there are.
    return std::any_of(form.objects.begin(), form.objects.end(),
        [&](const DecodedObject& link) { return link.kind == FormObjectKind::PopupLink && link.listId == o.id; });
}

} // namespace

TitleBar titleBar(const DecodedForm& form)
{
    TitleBar bar;
    bar.height = palmrc::fontHeight(palmFont::bold) + 2;
    bar.textLeft = palmReadings::titleTextLeft;
    bar.textWidth = palmrc::textWidth(palmFont::bold, palmrc::formTitle(form));
    // The objects the handheld draws (the usable ones and the lists their triggers open) that begin
    // in the bar, right of where the title begins.
    int barEnd = handheldScreenSize;
    for (const DecodedObject& o : form.objects) {
        if (o.kind == FormObjectKind::Title || o.kind == FormObjectKind::PopupLink)
            continue;
        if (!o.usable && !isPopupList(form, o))
            continue;
        if (o.bounds.y < bar.height && o.bounds.x > bar.textLeft)
            barEnd = std::min(barEnd, int(o.bounds.x));
    }
    // Example: an info button at x 148 gives room 148 - 2 - 2 = 144; with no object in the bar,
    // barEnd stays 160 and room is 156.
    bar.room = std::max(0, barEnd - palmReadings::titleTabEnd - bar.textLeft);
    bar.textRight = bar.textLeft + std::min(bar.textWidth, bar.room);
    // The minus one turns the column after the tab into its last column, and the min keeps that
    // column on the screen.
    bar.tabRight = std::min(bar.textRight + palmReadings::titleTabEnd, handheldScreenSize) - 1;
    return bar;
}

} // namespace tessaly
