/*
 * Draws the mock handheld screen for the store's current question. Refreshing first clears the
 * labels, list and picture. When there is a current record, it fills in the position, title and
 * shortened text, loads the answer type's picture and, for types that list items, that question's
 * first items. paintEvent draws the picture inside the frame, under the child labels and list. The
 * handheld view exists only after addHandheldChoice and is refreshed after the picture, from the
 * same store.
 */
#include "main/questions/PreviewPanel.h"

#include "AnswerType.h"
#include "handheld/HandheldPreview.h"
#include "LoadImage.h"
#include "MessageService.h"
#include "widgets/PlainText.h"
#include "ProgramTitle.h"
#include "widgets/Twips.h"
#include "clsDataSource.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

namespace tessaly {

namespace {

// At most this many items go into the list; more items only narrow it.
constexpr int itemsShown = 6;
constexpr int listWidth = 2295;              // twips
constexpr int listWidthWithScrollBar = 2150; // leaves the picture's scroll bar visible
// Text up to this length is shown as is; longer text is cut so that it ends at exactly this
// length.
constexpr int questionShown = 23;

QFont previewFont(const QString& family, QFont::StyleHint hint)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPointSizeF(8.25);
    return font;
}

// A 30-character question becomes its first 20 characters plus "...", 23 in all; 23 characters or
// fewer come back unchanged.
QString shortened(const QString& question)
{
    if (question.length() > questionShown)
        return question.left(questionShown - 3) + QStringLiteral("...");
    return question;
}

} // namespace

PreviewPanel::PreviewPanel(MessageService& messages, QWidget* parent)
    : QFrame(parent)
    , lblTitle(plainTextLabel(new QLabel(this)))
    , lblq_num(plainTextLabel(new QLabel(this)))
    , lblQuestion(plainTextLabel(new QLabel(this)))
    , lstCheckBox(new QListWidget(this))
    , m_messages(messages)
{
    setObjectName(QStringLiteral("picPalm"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFixedSize(twipsToPixels(2460), twipsToPixels(2460));

    // Read only after the frame style and line width are set, since those decide how far the
    // border insets the children.
    const QPoint inner = contentsRect().topLeft();
    // Names the control and turns its design position in twips into pixels, measured from the
    // inner corner.
    const auto place = [&](QWidget* control, const char* name, int left, int top, int width, int height) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(inner.x() + twipsToPixels(left), inner.y() + twipsToPixels(top), twipsToPixels(width),
            twipsToPixels(height));
    };
    place(lblTitle, "lblTitle", 0, 0, 1575, 210);
    place(lblq_num, "lblq_num", 0, 240, 2175, 200);
    place(lblQuestion, "lblQuestion", 0, 480, 2460, 195);
    place(lstCheckBox, "lstCheckBox", 45, 720, listWidth, 1410);

    const QFont sansSerif = previewFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif);
    lblTitle->setFont(sansSerif);
    lblq_num->setFont(sansSerif);
    lblQuestion->setFont(previewFont(QStringLiteral("Courier New"), QFont::TypeWriter));
    lstCheckBox->setFont(sansSerif);

    // Like the title tab of a handheld form: window colour on window-frame colour.
    QPalette tab = lblTitle->palette();
    const QPalette system = QApplication::palette();
    // Background and text colours are swapped from the application palette; the background shows
    // only once setTitleOpaque turns auto-fill on.
    tab.setColor(QPalette::Window, system.color(QPalette::WindowText));
    tab.setColor(QPalette::WindowText, system.color(QPalette::Base));
    lblTitle->setPalette(tab);

    // Part of the picture of the handheld screen, not a control of the window: no Tab stop.
    lstCheckBox->setFocusPolicy(Qt::NoFocus);
    // Blank until refresh finds a current question: no list, and a transparent title.
    lstCheckBox->hide();
    setTitleOpaque(false);
}

// The picture is redrawn before the handheld view, which is refreshed only once addHandheldChoice
// has made it.
void PreviewPanel::refresh(clsDataSource& store)
{
    refreshPicture(store);
    if (m_handheld)
        m_handheld->refresh(store);
}

// The view is created on the first call; later calls return the same one.
HandheldPreview& PreviewPanel::addHandheldChoice()
{
    if (!m_handheld)
        m_handheld = new HandheldPreview(*this);
    return *m_handheld;
}

int PreviewPanel::zoom() const
{
    return m_handheld ? m_handheld->zoom() : 2;
}

// addHandheldChoice makes the view if needed, so m_handheld is set on the next line.
void PreviewPanel::showInHandheldView(int item)
{
    addHandheldChoice().showHandheldView();
    m_handheld->showItem(item);
}

void PreviewPanel::refreshPicture(clsDataSource& store)
{
    clearPreview();
    // An empty store, or a cursor past the last record, leaves the panel cleared with the title
    // transparent.
    if (store.RecordCount() == 0 || store.Eof()) {
        setTitleOpaque(false);
        return;
    }

    RecordTable& questions = store.Recordset();
    // The position comes from the Order field, not the row: Order 3 in a store of 5 reads "3 of
    // 5".
    lblq_num->setText(
        QStringLiteral("%1 of %2").arg(questions.value(clsDataSource::Order).toInt()).arg(store.RecordCount()));
    setTitleOpaque(true);

    // An unknown type name gives an error message and no picture, but the labels below are still
    // filled.
    const AnswerTypeInfo* type = answerTypeInfo(questions.value(clsDataSource::Type).toString());
    if (type) {
        m_picture = LoadImage(type->pictureId);
        if (type->previewListsItems)
            showItems(store, questions.value(clsDataSource::Id).toInt());
    } else {
        m_messages.showMessage(
            {MessageIcon::Critical, programTitle, QStringLiteral("This type is wrong!"), MessageButtons::OK, 1});
    }
    update();

    lblTitle->setText(questions.value(clsDataSource::Title).toString());
    lblQuestion->setText(shortened(questions.value(clsDataSource::Question).toString()));
}

void PreviewPanel::clearPreview()
{
    lblTitle->clear();
    lblQuestion->clear();
    lblq_num->clear();
    lstCheckBox->hide();
    m_picture = QPixmap();
    update();
}

void PreviewPanel::setTitleOpaque(bool opaque)
{
    lblTitle->setAutoFillBackground(opaque);
    lblTitle->update();
}

void PreviewPanel::showItems(clsDataSource& store, qint32 questionId)
{
    lstCheckBox->show();
    // Back to full width each time, since an earlier question with many items may have narrowed
    // it.
    lstCheckBox->resize(twipsToPixels(listWidth), lstCheckBox->height());
    lstCheckBox->clear();

    RecordTable& items = store.ChildRecordset();
    // Filtered to this question's items; the filter is cleared at the end so other readers see
    // every item.
    items.setFilter(QStringLiteral("Id"), questionId);
    int count = 0;
    while (!items.isEOF()) {
        ++count;
        // Every matching item is counted, but only the first six are added, each checkable and
        // unchecked.
        if (count <= itemsShown) {
            auto* item = new QListWidgetItem(items.value(clsDataSource::ItemText).toString(), lstCheckBox);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        items.moveNext();
    }
    // With seven items, six are shown, the count 7 exceeds 6, and the list narrows to 2150 twips.
    if (count > itemsShown)
        lstCheckBox->resize(twipsToPixels(listWidthWithScrollBar), lstCheckBox->height());
    items.clearFilter();
}

void PreviewPanel::paintEvent(QPaintEvent* event)
{
    // The frame is drawn first, then the picture clipped to the inside so it never covers the
    // sunken border; the children paint over it.
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), m_picture);
}

} // namespace tessaly
