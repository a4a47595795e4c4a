#pragma once

#include "PhoneForm.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly::phone {

struct PhoneChoice {
    QString value; // the name the phone records
    QString label; // what the phone shows
};

// One question with every name it gets on a phone.
struct PlannedQuestion {
    AnswerType type = AnswerType::Text;
    QString name;               // the answer's element, the CSV column of a server
    QString screenName;         // the field-list group that makes it one screen
    QString screenLabel;        // the question's title
    QString label;              // the question's text (its title when the text is empty)
    QString listName;           // the choices' list for a select; empty otherwise
    QList<PhoneChoice> choices; // the question's own list (empty for Yes/No, which share one)
};

// Everything both phone writers write, decided once: names, identity, choices and the report.
struct PhoneFormPlan {
    QString title;    // the form name
    QString formId;   // from the form name: the same on every export
    QString version;  // the project's version and a digest of the form (see withContentVersion)
    QString noteName; // the description's note; empty when there is no description
    QString noteText;
    QList<PlannedQuestion> questions;
    bool usesYesNo = false;
    QList<PhoneChoice> yesNoChoices;
    // What changed on the way, one line each: renamed columns, renamed choice values, then what a
    // phone records differently from the Palm's CSV.
    QStringList report;
};

// The instance's root element and the metadata every submission carries.
inline constexpr const char* rootName = "data";
inline constexpr const char* metaName = "meta";
inline constexpr const char* instanceIdName = "instanceID";

// Names, choices and report of `form`, with `version` still the project's own.
PhoneFormPlan planPhoneForm(const PhoneForm& form);

// `plan` with its version made of the project's version and a short digest of the form's content
// (every name, text, choice and mapped fact either writer puts into a file), so that it changes
// exactly when the form does: what a form server needs to take an update.
PhoneFormPlan withContentVersion(PhoneFormPlan plan);

} // namespace tessaly::phone
