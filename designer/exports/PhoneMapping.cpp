#include "PhoneMapping.h"

#include <array>

namespace tessaly::phone {

namespace {

// In the order of AnswerType.
const std::array<PhoneMapping, answerTypeCount> phoneMappings{{
    {"Text", "text", "multiline", "string-length(.) <= 255", "", "input", "string", "", ChoiceSource::None, ""},
    {"Numeric", "integer", "", ". >= 0 and . <= 999999999", "", "input", "int", "", ChoiceSource::None, ""},
    {"Pulldown List", "select_one", "minimal", "", "", "select1", "string", "", ChoiceSource::Items,
     ""},
    {"Yes/No", "select_one", "", "", "", "select1", "string", "", ChoiceSource::YesNo, "\"yes\" or \"no\""},
    {"Signature", "image", "signature", "", "", "upload", "binary", "image/*", ChoiceSource::None,
     "the file name of a picture of the signature, sent beside the submission"},
    {"Notes", "text", "multiline", "", "", "input", "string", "", ChoiceSource::None, ""},
    {"Date/Time", "dateTime", "", "", "", "input", "dateTime", "", ChoiceSource::None,
     "ISO 8601 with the offset from UTC, such as 2024-03-05T14:30:00.000+01:00"},
    {"Currency", "decimal", "", ". >= 0", "$", "input", "decimal", "", ChoiceSource::None, ""},
    {"Scanned Barcode", "barcode", "", "", "", "input", "barcode", "", ChoiceSource::None, ""},
    {"Checkboxes", "select_multiple", "", "", "", "select", "string", "", ChoiceSource::Items,
     "the chosen choices' values separated by spaces"},
}};

} // namespace

const PhoneMapping& phoneMapping(AnswerType type)
{
    return phoneMappings.at(std::size_t(type));
}

} // namespace tessaly::phone
