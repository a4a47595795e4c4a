/*
 * Turns a table of StepControl rows into a step page's widgets and moves them as the window
 * resizes. The constructor makes each row in order, names it, places it in twips, applies its
 * flags and builds the Tab chain. placeLinks runs once fonts are known, and layout runs whenever
 * the tab area changes. Every table needs a Back row and a Next row, because layout and keptWhole
 * use both buttons.
 */
#include "main/steps/StepPage.h"

#include "widgets/ExactTextEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/PushButtons.h"
#include "widgets/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace tessaly {

namespace {

QFont headingFont(const QFont& base)
{
    QFont font = base;
    // The heading is 1.5 times the page's font size and bold, so an 8-point font becomes 12-point.
    font.setPointSizeF(base.pointSizeF() * 1.5);
    font.setBold(true);
    return font;
}

QLabel* makeText(const QString& caption, QWidget& page)
{
    auto* label = new QLabel(caption, &page);
    label->setTextFormat(Qt::PlainText);
    // Top-aligned, so that the link words laid over a caption meet its lines.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

StepPage::StepPage(std::span<const StepControl> table, const MakeCustom& makeCustom, QWidget* parent)
    : QWidget(parent), m_table(table)
{
    for (const StepControl& row : table) {
        QWidget* control = make(row, makeCustom);
        control->setObjectName(QLatin1String(row.name));
        QRect place = row.twips;
        // An unplaced Back or Next takes its standard slot; for example, Back goes at (7920, 6600)
        // sized 1215 by 495. Unplaced links stay put until placeLinks runs.
        if (place.isEmpty() && row.kind == StepControl::Kind::Back)
            place = QRect(stepBackLeft, stepButtonTop, stepNavigationWidth, stepButtonHeight);
        if (place.isEmpty() && row.kind == StepControl::Kind::Next)
            place = QRect(stepNextLeft, stepButtonTop, stepNavigationWidth, stepButtonHeight);
        if (!place.isEmpty())
            placeTwips(control, place.x(), place.y(), place.width(), place.height());
        // Wrap casts the control to QLabel, so it belongs only on rows that make labels.
        if (row.flags & StepControl::Wrap)
            static_cast<QLabel*>(control)->setWordWrap(true);
        if (row.flags & StepControl::Bold) {
            QFont bold = control->font();
            bold.setBold(true);
            control->setFont(bold);
        }
        // This runs after placing, so the caption's own size replaces the table's width and
        // height.
        if (row.flags & StepControl::FitCaption)
            control->adjustSize();
        if (row.flags & StepControl::Disabled)
            control->setEnabled(false);
        // Headings and plain texts never take focus; every other control joins the Tab chain in
        // table order.
        if (row.kind != StepControl::Kind::Heading && row.kind != StepControl::Kind::Text)
            m_tabChain.append(control);
    }
}

QWidget* StepPage::make(const StepControl& row, const MakeCustom& makeCustom)
{
    const QString caption = QString::fromUtf8(row.caption);
    const QString toolTip = QString::fromUtf8(row.toolTip);
    switch (row.kind) {
    case StepControl::Kind::Heading: {
        QLabel* heading = makeText(caption, *this);
        heading->setFont(headingFont(heading->font()));
        return heading;
    }
    case StepControl::Kind::Text: return makeText(caption, *this);
    case StepControl::Kind::Link: {
        LinkLabel* link
            = makeHelpLink(this, row.name, caption, row.helpTopic, [this](int topic) { emit helpRequested(topic); });
        m_links.append(link);
        return link;
    }
    case StepControl::Kind::LineEdit: {
        auto* box = new QLineEdit(this);
        box->setToolTip(toolTip);
        return box;
    }
    case StepControl::Kind::Description: {
        auto* box = new ExactTextEdit(this);
        box->setTabChangesFocus(true);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return box;
    }
    case StepControl::Kind::Button: {
        QPushButton* button = makeButton(this, row.name, caption, toolTip);
        if (row.iconSize > 0)
            button->setIconSize(QSize(row.iconSize, row.iconSize));
        return button;
    }
    case StepControl::Kind::Back:
        // Alt+B and Alt+N: the letter is underlined, the caption reads as before.
        m_back = makeButton(this, row.name, QStringLiteral("&Back"), QStringLiteral("Go to previous step"));
        return m_back;
    case StepControl::Kind::Next:
        m_next = makeButton(this, row.name, QStringLiteral("&Next"), QStringLiteral("Go to next step"));
        m_next->setLayoutDirection(Qt::RightToLeft); // the arrow after the word
        return m_next;
    // Custom rows fall through to the page's maker, which must return a widget for them.
    case StepControl::Kind::Custom: break;
    }
    return makeCustom(*this, row);
}

void StepPage::placeLinks()
{
    for (const StepControl& row : m_table) {
        // Only links with an `over` caption are laid out here; when `words` is unset, a null
        // string is passed.
        if (row.kind == StepControl::Kind::Link && row.over)
            overlayLink(control<QLabel>(row.over), control<QLabel>(row.name),
                row.words ? QString::fromUtf8(row.words) : QString());
    }
}

void StepPage::layout(const StepArea& area)
{
    // The top is in page twips. For example, tabHeight 7800, pageTop 360 and a 495-twip Next give
    // 7800 − 495 − 345 − 360 = 6600, the design stepButtonTop.
    const int buttonTop = area.tabHeight - pixelsToTwips(m_next->height()) - 345 - area.pageTop;
    // A tabWidth of 11640 gives 9495, Next's design left, and Back then lands 1575 twips further
    // left at 7920.
    const int nextLeft = area.tabWidth - 2145;
    m_next->move(twipsToPixels(nextLeft), twipsToPixels(buttonTop));
    // Back keeps its place beside Next, as the design size has them, however wide the window is.
    m_back->move(twipsToPixels(nextLeft - (stepNextLeft - stepBackLeft)), twipsToPixels(buttonTop));
    for (const StepControl& row : m_table) {
        if (row.flags & StepControl::BottomRow) {
            auto* button = control<QWidget>(row.name);
            // BottomRow buttons keep their x and take the new button top.
            button->move(button->x(), twipsToPixels(buttonTop));
        }
    }
}

QRect StepPage::keptWhole() const
{
    return m_back->geometry() | m_next->geometry();
}

const StepControl& StepPage::row(const char* name) const
{
    // Searches the table by name. The name must be in the table, and the assertion checks that
    // only in debug builds.
    const auto found = std::find_if(
        m_table.begin(), m_table.end(), [name](const StepControl& row) { return qstrcmp(row.name, name) == 0; });
    Q_ASSERT(found != m_table.end());
    return *found;
}

} // namespace tessaly
