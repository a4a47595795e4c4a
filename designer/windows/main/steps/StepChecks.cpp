/*
 * Runs one step's field checks. Step 0 checks the name, version and description through one shared
 * failure flag and joins their messages with newlines; step 1 checks the question count and step 2
 * the data folder. Any other step passes with an empty message.
 */
#include "main/steps/StepChecks.h"

#include "FieldRules.h"

namespace tessaly {

bool stepPasses(int step, ProjectHeader& header, int questionCount, QString* message)
{
    bool failed = false;
    QString text;
    switch (step) {
    case 0: {
        const QString name = validateFormName(header.formName, failed);
        const QString version = validateFormVersion(header.formVersion, failed);
        const QString description = validateFormDescription(header.description, failed);
        text = name + QLatin1Char('\n') + version + QLatin1Char('\n') + description;
        break;
    }
    case 1: text = validateQuestionCount(questionCount, failed); break;
    case 2: text = validateDataFolder(header.formPath, failed); break;
    default: break;
    }
    if (message)
        *message = text;
    return !failed;
}

} // namespace tessaly
