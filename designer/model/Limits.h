#pragma once

namespace tessaly {

// The limits the editors and checks enforce; each enforcing place has its own message and moment.
inline constexpr int maxQuestions = 128;
inline constexpr int maxTitleLength = 20;
inline constexpr int maxQuestionLength = 255;
inline constexpr int maxColumnNameLength = 255;
inline constexpr int maxItemLength = 32;
inline constexpr int maxListItems = 255; // items of a "Pulldown List" question
inline constexpr int maxCheckBoxes = 32; // items of a "Checkboxes" question

} // namespace tessaly
