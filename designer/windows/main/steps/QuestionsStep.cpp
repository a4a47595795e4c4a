/*
 * Builds step 2: a column of six square buttons, a read-only question grid, a handheld preview on
 * the right, and a sentence whose words are help links. The grid and the preview come from the
 * Custom maker handed to StepPage. placeLinks strings the link words into a line under Label11.
 * layout, run whenever the tab area changes, splits the width between the grid and the preview
 * column, and keptWhole adds the preview and its caption to what must stay visible.
 */
#include "main/steps/StepPages.h"

#include "widgets/LinkLabel.h"
#include "handheld/HandheldPreview.h"
#include "main/questions/PreviewPanel.h"
#include "main/questions/QuestionGrid.h"
#include "widgets/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <algorithm>

namespace tessaly {

namespace {

using Kind = StepControl::Kind;

constexpr int buttonLeft = 360;
constexpr int buttonTop = 1800;
constexpr int buttonSpacing = 660;
constexpr int buttonSide = 600;

// Gives the square slot of the left button column. For example, index 3 gives top 1800 + 3·660 =
// 3780 and a 600-twip side, which leaves a 60-twip gap between buttons.
constexpr QRect listButton(int index)
{
    return {buttonLeft, buttonTop + index * buttonSpacing, buttonSide, buttonSide};
}

// Label12 and the four word links have neither twips nor `over`, so the base placeLinks skips them
// and QuestionsStep::placeLinks lines them up. Label10 is a link with its own place.
const StepControl questionControls[] = {
    {.kind = Kind::Heading, .name = "Label4", .caption = "Designing Your Questions", .twips = {240, 240, 8000, 420}},
    {.kind = Kind::Text,
        .name = "Label11",
        .caption = "You are now ready to design your Tessaly. Use the buttons on the left to",
        .twips = {240, 900, 10800, 255}},
    {.kind = Kind::Text, .name = "Label12", .caption = "questions."},
    {.kind = Kind::Text, .name = "Label5", .caption = "Your Questions", .twips = {1200, 1500, 3000, 255}},
    {.kind = Kind::Button, .name = "cmdUp", .twips = listButton(0), .toolTip = "Move Question Up", .iconSize = 32},
    {.kind = Kind::Button, .name = "cmdDown", .twips = listButton(1), .toolTip = "Move Question Down", .iconSize = 32},
    {.kind = Kind::Button, .name = "cmdAdd", .twips = listButton(2), .toolTip = "Add New Question", .iconSize = 32},
    {.kind = Kind::Button, .name = "cmdDel", .twips = listButton(3), .toolTip = "Delete Question", .iconSize = 32},
    {.kind = Kind::Button, .name = "cmdView", .twips = listButton(4), .toolTip = "Edit Question", .iconSize = 32},
    {.kind = Kind::Button,
        .name = "cmdDuplic",
        .twips = listButton(5),
        .toolTip = "Duplicate Question",
        .iconSize = 32},
    {.kind = Kind::Custom, .name = "DataGrid1", .twips = {1200, 1800, 7350, 4700}},
    {.kind = Kind::Custom, .name = "picPalm", .twips = {8880, 1800, 2460, 2460}},
    {.kind = Kind::Link, .name = "lblAdd", .caption = "add,", .helpTopic = 5},
    {.kind = Kind::Link, .name = "lblEdit", .caption = "edit,", .helpTopic = 5},
    {.kind = Kind::Link, .name = "lblDelete", .caption = "delete,", .helpTopic = 5},
    {.kind = Kind::Link, .name = "lblReorder", .caption = "reorder", .helpTopic = 5},
    {.kind = Kind::Link,
        .name = "Label10",
        .caption = "Question Preview",
        .twips = {8880, 1500, 2415, 315},
        .helpTopic = 10,
        .flags = StepControl::Bold},
    {.kind = Kind::Button,
        .name = "cmdTryForm2",
        .caption = "Try the Form…",
        .twips = {1200, stepButtonTop, 1695, stepButtonHeight},
        .toolTip = "Run the questions as the handheld will",
        .flags = StepControl::BottomRow},
    {.kind = Kind::Back, .name = "cmd2_Back"},
    {.kind = Kind::Next, .name = "cmd2_Next"},
};

QWidget* makeGrid(QWidget& page)
{
    // Rows are selected whole, one at a time, and are never edited in place; each row is 285 twips
    // high.
    auto* grid = new QTableView(&page);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(twipsToPixels(285));
    // The Order column numbers the rows already; the headings stay plain whatever row is selected.
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

} // namespace

QuestionsStep::QuestionsStep(MessageService& messages, QWidget* parent)
    : StepPage(
        questionControls,
        [&messages](QWidget& page, const StepControl& row) -> QWidget* {
            // Any Custom row other than the grid becomes the preview panel; in this table that is
            // only picPalm.
            if (qstrcmp(row.name, "DataGrid1") == 0)
                return makeGrid(page);
            auto* preview = new PreviewPanel(messages, &page);
            // The choice under the picture is laid out from where the picture stands.
            preview->setObjectName(QLatin1String(row.name));
            placeTwips(preview, row.twips.x(), row.twips.y(), row.twips.width(), row.twips.height());
            preview->addHandheldChoice();
            return preview;
        },
        parent)
{}

// "add, edit, delete, reorder questions." continues the sentence of Label11 on its own line.
void QuestionsStep::placeLinks()
{
    StepPage::placeLinks();
    const QLabel* sentence = control<QLabel>("Label11");
    // The words go two pixels below the sentence's bottom edge, starting at its left edge.
    const int lineTop = sentence->y() + sentence->height() + 2;
    int left = sentence->x();
    for (const char* name : {"lblAdd", "lblEdit", "lblDelete", "lblReorder", "Label12"}) {
        auto* word = control<QLabel>(name);
        word->adjustSize();
        word->move(left, lineTop);
        // Each word moves right by its own width plus one space of its font, so the line reads
        // with single spaces in table order.
        left += word->width() + QFontMetrics(word->font()).horizontalAdvance(QLatin1Char(' '));
    }
}

void QuestionsStep::layout(const StepArea& area)
{
    StepPage::layout(area);
    auto* grid = control<QTableView>("DataGrid1");
    auto* preview = control<PreviewPanel>("picPalm");
    const int gridLeft = pixelsToTwips(grid->x());
    // pageTop is added so that gridTop counts from the tab control's top, as tabHeight does.
    const int gridTop = pixelsToTwips(grid->y()) + area.pageTop;
    // The right 3090 twips are left for the preview column. Anything the grid gains beyond its
    // design width of 7350 becomes extra room the preview may take.
    int gridWidth = area.tabWidth - gridLeft - 3090;
    const int pictureWidth = pixelsToTwips(preview->width());
    const int room = pictureWidth + std::max(0, gridWidth - row("DataGrid1").twips.width());
    const int gridHeight = area.tabHeight - gridTop - stepListBottomMargin;
    const int previewBottom = grid->y() + twipsToPixels(gridHeight);
    const int wanted = preview->handheld()->wantedWidth(twipsToPixels(room), previewBottom);
    // The column is what the handheld view asks for, held between the picture width and the room.
    // For example, a 2460 picture and a grid at 7950 give room 3060; a wanted 2800 then makes the
    // column 2800, and the grid gives back 340 to end at 7610.
    const int columnWidth = std::clamp(pixelsToTwips(wanted), pictureWidth, room);
    gridWidth -= columnWidth - pictureWidth;
    const int previewLeft = area.tabWidth - columnWidth - 210;
    grid->resize(twipsToPixels(gridWidth), twipsToPixels(gridHeight));
    applyQuestionColumnWidth(*grid, twipsToPixels(gridWidth));
    // The handheld view is placed in the computed column and is given the y just below the grid's
    // last pixel row.
    preview->handheld()->place(twipsToPixels(previewLeft), twipsToPixels(columnWidth), grid->geometry().bottom() + 1);
    QWidget* caption = control<QWidget>("Label10");
    // The caption keeps its y and follows whatever x the preview ended at.
    caption->move(preview->x(), caption->y());
}

QRect QuestionsStep::keptWhole() const
{
    const auto* preview = control<PreviewPanel>("picPalm");
    // The union of Back and Next with the caption, the preview and the preview's choice of view.
    return StepPage::keptWhole() | control<QWidget>("Label10")->geometry() | preview->geometry()
        | preview->handheld()->choice()->geometry();
}

} // namespace tessaly
