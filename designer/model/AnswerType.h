#pragma once

#include "AnswerFacts.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tessaly {

// The ten answer types, in the order the editors offer them. A project stores a type by its name;
// a name that is none of these is kept as it is, and every lookup below answers "none" for it.
enum class AnswerType {
    Text,
    Numeric,
    PulldownList,
    YesNo,
    Signature,
    Notes,
    DateTime,
    Currency,
    ScannedBarcode,
    Checkboxes,
};
inline constexpr int answerTypeCount = 10;

// Whether a type owns items, and how many of them an answer takes.
enum class ItemChoice {
    None, // owns no items
    One,  // a pop-up list: one item is the answer
    Many, // check boxes: any number of items
};

// What the viewer program draws itself in a question's answer object (object 2).
enum class ViewerArea {
    None,          // the compiled controls say everything
    NotesArea,     // a gadget the user writes in, its name shown while empty
    SignatureArea, // a gadget the pen draws in, its name shown while empty
    CheckboxTable, // a table of the question's items with check boxes, scrolled by object 3
};

// How the handheld (and Try the Form) records the answer in the record's column.
enum class AnswerRecord {
    FieldText,   // the text of the answer field or Notes area
    CheckedBox,  // the text of the check box marked
    DateAndTime, // the chosen date and time, from the two selector triggers
    ChosenItem,  // the item the pop-up trigger shows
    MarkedItems, // the marked rows' items, joined by ", "
    SignedMark,  // "(signature)" once something is drawn
};

// Every fact the designer keeps of one answer type.
struct AnswerTypeInfo {
    AnswerType type;
    const char* name;         // stored in the project and shown in the editors
    const char* questionCode; // the type codes the viewer program reads
    const char* fieldCode;
    int pictureId; // the editors' picture of the answer on the handheld
    ItemChoice items;
    int itemLimit;             // the most items a question of the type may own; 0 when it owns none
    const char* itemLimitText; // the editors' refusal past that limit; empty when it owns none
    bool offersPlaceLists;     // the item editors offer the lists of states and countries
    bool previewListsItems;    // the editors' picture shows the items in a list over it
    ViewerArea viewer;
    AnswerRecord record;
    bool secondControl; // object 3 is a second control the keys move to (in the navigation table)
    bool scanButton;    // object 3 is the Scan button
    bool decimalPoint;  // its numeric field takes one decimal point
    phone::PhoneMapping phone;
    PaperAnswer paper;
};

// The ten rows, in the order of AnswerType.
const std::array<AnswerTypeInfo, answerTypeCount>& answerTypes();

const AnswerTypeInfo& answerTypeInfo(AnswerType type);
// The row of the type a project names; null for a name that is none of the ten.
const AnswerTypeInfo* answerTypeInfo(const QString& typeName);
std::optional<AnswerType> answerTypeNamed(const QString& typeName);
QString answerTypeName(AnswerType type);

// The ten names, in the order the editors offer them.
const QStringList& questionTypeNames();

// The type codes the handheld viewer reads, "0x10" for any other text.
QString questionTypeCode(const QString& typeName);
QString fieldTypeCode(const QString& typeName);

// Only list and check-box questions own items.
bool typeHasItems(const QString& typeName);

} // namespace tessaly
