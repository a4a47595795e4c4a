#pragma once

#include "DesignerState.h"
#include "ProjectHeader.h"
#include "clsDataSource.h"

#include <QString>
#include <functional>

// The largest project the designer allows, which every bench measures: 128 questions, the first 127
// lists of 255 items of 32 characters, the last a Text question, and every text at its longest.
namespace tessaly::bench {

constexpr int largestQuestions = 128;
constexpr int largestLists = 127;
constexpr int largestItems = 255;

// A text of `length` characters: the number, a blank, then `fill`. The same number and fill give the
// same text, so two runs (and two benches) build the same bytes.
QString largestText(int length, QChar fill, int number);

// The same as words of four letters, so that it wraps as a question's text does.
QString largestWords(int length, QChar fill, int number);

// The type of list question `number`; by default every list is a Pulldown List.
using ListTypeOf = std::function<QString(int number)>;

// Fills an empty store (its table open) and the header; the project gets the next Id and ten titles.
void fillLargestProject(ProjectHeader& header, clsDataSource& store, qint32& maxId, QStringList& titleList,
    const ListTypeOf& listType = {});

// A store of its own with the largest project in it.
struct LargestProject {
    explicit LargestProject(const ListTypeOf& listType = {});
    DesignerState state;
    clsDataSource store{state};
    ProjectHeader header;
};

} // namespace tessaly::bench
