#pragma once

#include "MessageService.h"

#include <optional>

namespace tessaly {

// Filters for the keys typed into the header boxes and the question editors' boxes, given the
// character the key would insert (Enter is 13, Ctrl+Enter 10). No value: the key goes through.
// A value: the key is dropped and this box (exclamation icon, OK, title "Tessaly Designer") is
// shown. Pasted text is not filtered here; the field checks catch it.
std::optional<MessageRequest> filterAppNameKey(char32_t key);       // txtAppName
std::optional<MessageRequest> filterAppVersionKey(char32_t key);    // txtAppVersion
std::optional<MessageRequest> filterAppDescKey(char32_t key);       // txtAppDesc
std::optional<MessageRequest> filterAppDirKey(char32_t key);        // txt3_appDir
std::optional<MessageRequest> filterQuestionTitleKey(char32_t key); // cboWiz2_1, txtTitle
std::optional<MessageRequest> filterColumnNameKey(char32_t key);    // txtWiz5_1, txtColumnName
std::optional<MessageRequest> filterQuestionTextKey(char32_t key);  // txtWiz3_1, txtQuestion

} // namespace tessaly
