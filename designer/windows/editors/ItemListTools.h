#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;
class QWidget;

namespace tessaly {

class InputService;
class MessageService;
struct DesignerState;

// The texts of an editor's item list, top to bottom.
QStringList listItems(const QListWidget& list);

// The row of item buttons both question editors show beside their item list.
struct ItemListButtons {
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
    QPushButton* sort = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* addStates = nullptr;
    QPushButton* addCountries = nullptr;
};

// Object names of the eight buttons, as each editor's design names them.
struct ItemListButtonNames {
    const char* add;
    const char* remove;
    const char* up;
    const char* down;
    const char* sort;
    const char* clear;
    const char* addStates;
    const char* addCountries;
};

// Makes the eight buttons with their captions and tool tips.
ItemListButtons makeItemListButtons(QWidget* parent, const ItemListButtonNames& names);

// Where the two editors differ in the Add command.
struct ItemListRules {
    // The refusal Add shows before asking, given the list's size; empty when the list may grow.
    std::function<QString(int itemCount)> addRefusal;
    // The prompt of Add's first "New Item" box.
    QString firstPrompt;
};

// The wizard's rules: the limit of the type picked in the wizard (`selectedType` answers it).
ItemListRules wizardItemRules(std::function<QString()> selectedType);
// The properties dialog's rules: 255 items whatever the type; OK enforces the rest.
ItemListRules propertiesItemRules();

// The item commands of a question editor: they change only the list on screen.
class ItemListTools : public QObject {
    Q_OBJECT
public:
    ItemListTools(QListWidget& list, const ItemListButtons& buttons, ItemListRules rules, MessageService& messages,
        InputService& input, const DesignerState& state, QObject* parent = nullptr);

    void addItem();
    void removeItems();
    void moveUp();
    void moveDown();
    void clearItems();
    void sortItems();
    void addStates();
    void addCountries();

    // True after the last Sort sorted ascending; the first Sort of a dialog sorts ascending.
    bool sortedAscending() const { return m_sortedAscending; }

private:
    void warn(const QString& text);
    bool singleSelection();
    void moveCurrent(int step);
    void addNames(const QString& names);

    QListWidget& m_list;
    ItemListRules m_rules;
    MessageService& m_messages;
    InputService& m_input;
    const DesignerState& m_state;
    bool m_sortedAscending = false;
};

} // namespace tessaly
