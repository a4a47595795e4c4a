/*
 * Builds step 4 from a table of controls laid out in twips, adding an error list of its own kind
 * through the Custom factory. After the links are placed, it lines up the "Step #" heading and the
 * list delegate's two columns with the list's interior. layout() widens the list by whatever the
 * tab gains over its design width, lets it reach toward the bottom, and moves Create along with
 * it.
 */
#include "main/steps/StepPages.h"

#include "main/steps/ErrorListDelegate.h"
#include "widgets/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace tessaly {

namespace {

using Kind = StepControl::Kind;

// alignErrorColumns and layout look up lstError, lblStepNum, Label19 and cmdCreateForm by name, so
// renaming any of them here breaks those lookups. Create starts disabled.
const StepControl completeControls[] = {
    {.kind = Kind::Heading, .name = "Label7", .caption = "Finishing up your Tessaly", .twips = {240, 240, 8000, 420}},
    {.kind = Kind::Text,
        .name = "Label8",
        .caption = "Before your Tessaly can be generated, we will need to perform a final check for errors or missing "
                   "information. Please press the Review button below to proceed with a",
        .twips = {240, 900, 10800, 600},
        .flags = StepControl::Wrap},
    {.kind = Kind::Button,
        .name = "cmdReviewForm",
        .caption = "&Review it!",
        .twips = {240, 1740, 1695, 495},
        .toolTip = "Review my Tessaly"},
    {.kind = Kind::Custom, .name = "lstError", .twips = {240, 3060, 8160, 3180}},
    {.kind = Kind::Button,
        .name = "cmdCreateForm",
        .caption = "&Create it!",
        .twips = {8760, 3060, 1935, 1635},
        .toolTip = "Create Tessaly",
        .iconSize = 64,
        .flags = StepControl::Disabled},
    {.kind = Kind::Link, .name = "Label17", .caption = "final review.", .helpTopic = 13, .over = "Label8"},
    {.kind = Kind::Link,
        .name = "lblErrorList",
        .caption = "Error List:",
        .twips = {240, 2460, 1200, 255},
        .helpTopic = 14,
        .flags = StepControl::FitCaption},
    {.kind = Kind::Text,
        .name = "Label18",
        .caption = "(Double-click item to view error)",
        .twips = {1560, 2460, 4000, 255}},
    {.kind = Kind::Text, .name = "lblStepNum", .caption = "Step #", .twips = {240, 2760, 900, 255}},
    {.kind = Kind::Text, .name = "Label19", .caption = "Error Description", .twips = {1200, 2760, 3000, 255}},
    {.kind = Kind::Button,
        .name = "cmdTryForm4",
        .caption = "Try the Form…",
        .twips = {240, stepButtonTop, 1695, stepButtonHeight},
        .toolTip = "Run the questions as the handheld will",
        .flags = StepControl::BottomRow},
    {.kind = Kind::Back, .name = "cmd4_back"},
    {.kind = Kind::Next, .name = "cmd4_next"},
};

// The delegate is parented to the list and goes with it. alignErrorColumns relies on this delegate
// type when it casts.
QWidget* makeErrorList(QWidget& page, const StepControl&)
{
    auto* list = new QListWidget(&page);
    list->setItemDelegate(new ErrorListDelegate(list));
    list->setResizeMode(QListView::Adjust); // long messages wrap anew when the list's width changes
    return list;
}

} // namespace

CompleteStep::CompleteStep(QWidget* parent) : StepPage(completeControls, makeErrorList, parent)
{}

void CompleteStep::placeLinks()
{
    // The base placement runs first, so the heading positions read afterwards are the ones it
    // leaves.
    StepPage::placeLinks();
    alignErrorColumns();
}

// The error list draws its entries' two parts as columns under "Step #" and "Error Description". The
// step column starts where an entry's text starts; its heading moves over it.
void CompleteStep::alignErrorColumns()
{
    auto* list = control<QListWidget>("lstError");
    QLabel* stepHeading = control<QLabel>("lblStepNum");
    // inside is the left edge of the list's contents in page coordinates.
    const int inside = list->x() + list->frameWidth();
    // This is the same margin the delegate adds around its text, so the heading and the entries'
    // text start together.
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // Example: list at x 16 with a 1-pixel frame gives inside 17. A heading at x 19 gives 2,
    // raised to a margin of 4, so the heading moves to 21.
    const int stepX = std::max(stepHeading->x() - inside, textMargin);
    stepHeading->move(inside + stepX, stepHeading->y());
    // The message column starts where the "Error Description" heading stands, measured from the
    // list's interior.
    static_cast<ErrorListDelegate*>(list->itemDelegate())->setColumns(stepX, control<QLabel>("Label19")->x() - inside);
}

void CompleteStep::layout(const StepArea& area)
{
    StepPage::layout(area);
    // The error list takes what the tab control gains beyond its design size, down to where the
    // question grid of step 2 ends above Back and Next; Create keeps its place at the list's right.
    const QRect listDesign = row("lstError").twips;
    // Example: a design width of 11000 twips and a tab of 12000 give wider 1000. The list becomes
    // 9160 twips wide and Create moves to x 9760. A narrower tab gives 0.
    const int wider = std::max(0, area.tabWidth - area.designTabWidth);
    auto* list = control<QListWidget>("lstError");
    // The list's top is counted in twips from the top of the tab control.
    const int listTop = pixelsToTwips(list->y()) + area.pageTop;
    // The height never falls below the design's 3180 twips.
    list->resize(twipsToPixels(listDesign.width() + wider),
        twipsToPixels(std::max(listDesign.height(), area.tabHeight - listTop - stepListBottomMargin)));
    auto* create = control<QPushButton>("cmdCreateForm");
    create->move(twipsToPixels(row("cmdCreateForm").twips.x() + wider), create->y());
}

} // namespace tessaly
