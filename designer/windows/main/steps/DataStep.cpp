/*
 * Defines the data step, where the user names the PC folder that receives the CSV file, as a table
 * of controls laid out in twips. The constructor hands this table to StepPage. Because no row is
 * of the Custom kind, no factory for custom controls is needed.
 */
#include "main/steps/StepPages.h"

namespace tessaly {

namespace {

using Kind = StepControl::Kind;

// Label15's .words, "unload saved data", is the phrase as it stands in Label3's caption, and it
// differs from its own caption. Label16's caption appears in Label3's caption just as written.
const StepControl dataControls[] = {
    {.kind = Kind::Heading,
        .name = "Label2",
        .caption = "Setting Up The Default Data Location",
        .twips = {240, 240, 8000, 420}},
    {.kind = Kind::Text,
        .name = "Label3",
        .caption = "After you've collected data with your Tessaly, you will be able to unload saved data back onto "
                   "your PC, saving it into a CSV file.  A default location for this file needs to be specified.",
        .twips = {240, 900, 10800, 600},
        .flags = StepControl::Wrap},
    {.kind = Kind::Text,
        .name = "Label6",
        .caption = "Which folder would you like the CSV file to be saved in on the PC?",
        .twips = {240, 1800, 8000, 255}},
    // The folder is named as the PC that receives the data names it, whatever system designs the form.
    {.kind = Kind::LineEdit,
        .name = "txt3_appDir",
        .twips = {240, 2160, 7200, 315},
        .toolTip
        = "The data folder is a folder on the Windows PC that runs HotSync. Type its path like C:\\Tessaly Data\\"},
    {.kind = Kind::Button, .name = "cmdBrowse", .caption = "Browse...", .twips = {7560, 2100, 1455, 435}},
    {.kind = Kind::Link,
        .name = "Label15",
        .caption = "upload saved data",
        .helpTopic = 11,
        .over = "Label3",
        .words = "unload saved data"},
    {.kind = Kind::Link, .name = "Label16", .caption = "CSV file.", .helpTopic = 12, .over = "Label3"},
    {.kind = Kind::Back, .name = "cmd3_Back"},
    {.kind = Kind::Next, .name = "cmd3_Next"},
};

} // namespace

// An empty factory is enough, since the table has no Custom rows.
DataStep::DataStep(QWidget* parent) : StepPage(dataControls, {}, parent)
{}

} // namespace tessaly
