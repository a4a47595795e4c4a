/*
 * Runs a command and turns any exception it throws into a single critical message box titled with
 * the program name; a normal return shows nothing.
 */
#include "widgets/CommandGuard.h"

#include "DesignerError.h"
#include "MessageService.h"
#include "ProgramTitle.h"

namespace tessaly {

void runGuarded(MessageService& messages, const std::function<void()>& command)
{
    QString description;
    try {
        command();
        return;
    } catch (const DesignerError& error) {
        description = error.description();
    } catch (const std::exception& error) {
        description = QString::fromLocal8Bit(error.what());
    } catch (...) {
        // A thrown value of any other type still gets a box, with a generic text.
        description = QStringLiteral("Unknown error");
    }
    messages.inform(MessageIcon::Critical, programTitle, description);
}

} // namespace tessaly
