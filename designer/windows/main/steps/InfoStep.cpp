/*
 * Describes step 1 as a table of rows that StepPage turns into widgets: a heading, prompts with
 * the name and version boxes, a many-line description box, four help links laid over words of
 * those prompts, and Back and Next. No row is custom, so sizing, link placement and layout all
 * come from StepPage.
 */
#include "main/steps/StepPages.h"

namespace tessaly {

namespace {

using Kind = StepControl::Kind;

// The rows are created, and Tab visits them, in this order. The link rows carry no twips;
// placeLinks later places each one over the caption named in `over`.
const StepControl infoControls[] = {
    {.kind = Kind::Heading, .name = "Label1", .caption = "Preparing Your Tessaly", .twips = {240, 240, 8000, 420}},
    {.kind = Kind::Text,
        .name = "Label9",
        .caption = "We will first need some information about your Tessaly to uniquely identify it. ",
        .twips = {240, 900, 10800, 255}},
    {.kind = Kind::Text,
        .name = "lblFormName",
        .caption = "What would you like to name your Tessaly?",
        .twips = {240, 1500, 6000, 255}},
    {.kind = Kind::LineEdit, .name = "txtAppName", .twips = {240, 1800, 4200, 315}},
    {.kind = Kind::Text,
        .name = "lblFormVesion",
        .caption = "If you'd like, enter an optional",
        .twips = {240, 2460, 2400, 255},
        .flags = StepControl::FitCaption},
    {.kind = Kind::LineEdit, .name = "txtAppVersion", .twips = {240, 2760, 4200, 315}},
    {.kind = Kind::Text,
        .name = "lblFormDesc",
        .caption = "Enter an optional description for your Tessaly:",
        .twips = {240, 3420, 6000, 255}},
    {.kind = Kind::Description, .name = "txtAppDesc", .twips = {240, 3720, 8400, 1215}},
    {.kind = Kind::Link, .name = "Label13", .caption = "need some information", .helpTopic = 1, .over = "Label9"},
    {.kind = Kind::Link, .name = "lblLinkName", .caption = "name", .helpTopic = 2, .over = "lblFormName"},
    {.kind = Kind::Link,
        .name = "lblLinkVersion",
        .caption = "version number:",
        .helpTopic = 3,
        .over = "lblFormVesion"},
    {.kind = Kind::Link, .name = "Label14", .caption = "description", .helpTopic = 4, .over = "lblFormDesc"},
    {.kind = Kind::Back, .name = "cmd1_Back"},
    {.kind = Kind::Next, .name = "cmd1_Next"},
};

} // namespace

// No row is Custom, so the empty maker is never called.
InfoStep::InfoStep(QWidget* parent) : StepPage(infoControls, {}, parent)
{}

} // namespace tessaly
