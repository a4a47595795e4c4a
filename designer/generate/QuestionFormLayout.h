#pragma once

// The objects of every question's form, by the IDs the script writer gives them. The viewer
// program, the handheld view, Try the Form and the fit check find them by these IDs.
namespace tessaly::questionForm {

inline constexpr int questionLabelId = 1; // the question text
inline constexpr int answerId = 2;        // the field, the first trigger or check box, the gadget, the table
// The second object of a type's answer: "No", the time trigger, the Scan button, the check-box
// table's scroll bar, the pop-up list, Currency's "$" label.
inline constexpr int secondAnswerId = 3;
inline constexpr int tableItemsListId = 4; // the hidden list the viewer program fills the table from
inline constexpr int noteButtonId = 97;
inline constexpr int positionFieldId = 98; // "3 of 10"
inline constexpr int prevButtonId = 99;
inline constexpr int nextButtonId = 100;
inline constexpr int clearButtonId = 101;
inline constexpr int infoButtonId = 102;

} // namespace tessaly::questionForm
