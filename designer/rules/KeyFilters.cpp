/*
 * Decides, per typed character, whether a header or question box takes the key. Each filter
 * returns nothing to let the key through, or a box to show when it drops it. refuseIf builds that
 * box with an exclamation icon, the program title and one OK button.
 */
#include "KeyFilters.h"

#include "ProgramTitle.h"

#include <string_view>

namespace tessaly {

namespace {

// The refusal and its box come together, so a filter never drops a key without a message.
std::optional<MessageRequest> refuseIf(bool refused, const QString& text)
{
    if (!refused)
        return std::nullopt;
    return MessageRequest{MessageIcon::Exclamation, programTitle, text, MessageButtons::OK, 1};
}

std::optional<MessageRequest> refuseDoubleQuote(char32_t key)
{
    return refuseIf(key == U'"', QStringLiteral("Double quotes are not allowed."));
}

std::optional<MessageRequest> refuseLineBreak(char32_t key)
{
    // Enter (13) and Ctrl+Enter (10) are both refused with the same message.
    return refuseIf(key == U'\r' || key == U'\n', QStringLiteral("Carriage returns are not allowed."));
}

} // namespace

std::optional<MessageRequest> filterAppNameKey(char32_t key)
{
    // These characters cannot appear in a file name, and the name becomes the database's file name.
    constexpr std::u32string_view forbidden = U"\"*/:<>?\\|";
    return refuseIf(
        forbidden.find(key) != std::u32string_view::npos, QStringLiteral("\"\\/:*?<>|are not allowed for file name"));
}

std::optional<MessageRequest> filterAppVersionKey(char32_t key)
{
    return refuseDoubleQuote(key);
}

std::optional<MessageRequest> filterAppDescKey(char32_t key)
{
    return refuseLineBreak(key);
}

std::optional<MessageRequest> filterAppDirKey(char32_t key)
{
    return refuseDoubleQuote(key);
}

std::optional<MessageRequest> filterQuestionTitleKey(char32_t key)
{
    return refuseDoubleQuote(key);
}

std::optional<MessageRequest> filterColumnNameKey(char32_t key)
{
    return refuseDoubleQuote(key);
}

std::optional<MessageRequest> filterQuestionTextKey(char32_t key)
{
    return refuseLineBreak(key);
}

} // namespace tessaly
