#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <span>

class QPushButton;

namespace tessaly {

class LinkLabel;

// One control of a step page: what it is, its object name, its caption, its place in twips from the
// page's corner and, for a link, the help topic it opens. The rows are made in table order, which is
// also the order Tab goes through the page's controls.
struct StepControl {
    enum class Kind {
        Heading,     // the step's title, large and bold
        Text,        // a plain caption
        Link,        // words of a caption that open a help topic
        LineEdit,    // a one-line box
        Description, // the many-line box of the form's description
        Button,      // a push button that takes the picture the window gives it
        Back,        // the step's Back button
        Next,        // the step's Next button
        Custom,      // made by the page itself (the grid, the preview, the error list)
    };
    // BottomRow: a button that keeps to the row of Back and Next wherever the window's size puts it.
    enum Flag { Plain = 0, Wrap = 1, Bold = 2, FitCaption = 4, Disabled = 8, BottomRow = 16 };

    Kind kind;
    const char* name;
    const char* caption = "";
    QRect twips{};     // empty: a link placed over the words of its caption, or Back and Next in their row
    int helpTopic = 0; // a link's topic
    const char* toolTip = "";
    int iconSize = 0; // a button's picture size in pixels; 0 keeps the style's
    int flags = Plain;
    const char* over = nullptr;  // a link: the caption it lies over
    const char* words = nullptr; // ...and the words there, when not its own caption
};

// Where every step puts Back and Next, and the row of buttons beside them.
inline constexpr int stepButtonTop = 6600;
inline constexpr int stepButtonHeight = 495;
inline constexpr int stepBackLeft = 7920;
inline constexpr int stepNextLeft = 9495;
inline constexpr int stepNavigationWidth = 1215;

// From the bottom of step 2's grid and step 4's error list to the tab control's bottom edge, in twips.
inline constexpr int stepListBottomMargin = 1060;

// The room the tab control gives a step, in twips, as the window's size has it.
struct StepArea {
    int tabWidth;
    int tabHeight;
    int pageTop;        // the page's top, below the tab headers
    int designTabWidth; // the tab control's width at the window's design size
};

// One of the four steps of the main window, built from its table of controls.
class StepPage : public QWidget {
    Q_OBJECT
public:
    // Makes a Custom row's control on `page`; the page names and places it.
    using MakeCustom = std::function<QWidget*(QWidget& page, const StepControl& row)>;

    StepPage(std::span<const StepControl> table, const MakeCustom& makeCustom = {}, QWidget* parent = nullptr);

    // The control of the given object name on this page; null when there is none of that type.
    template <typename T>
    T* control(const char* name) const
    {
        return findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    QPushButton* back() const { return m_back; }
    QPushButton* next() const { return m_next; }
    const QList<LinkLabel*>& links() const { return m_links; }
    // The controls Tab stops at, in order.
    const QList<QWidget*>& tabChain() const { return m_tabChain; }

    // Lays the links over the words they stand for, once the fonts are known.
    virtual void placeLinks();
    // Places the controls that follow the window's size: Back and Next in the bottom right corner.
    virtual void layout(const StepArea& area);
    // What the window must never cut off, in the page's coordinates: Back and Next.
    virtual QRect keptWhole() const;

protected:
    // The row of the table that made the control of this name.
    const StepControl& row(const char* name) const;

signals:
    void helpRequested(int topic);

private:
    QWidget* make(const StepControl& row, const MakeCustom& makeCustom);

    std::span<const StepControl> m_table;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QList<LinkLabel*> m_links;
    QList<QWidget*> m_tabChain;
};

} // namespace tessaly
