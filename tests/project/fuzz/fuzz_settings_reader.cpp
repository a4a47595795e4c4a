// Any bytes as settings.ini: reading and rewriting it must never crash, and a rewritten file must
// read back as "do not show the welcome dialog".
#include "SettingsFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<int> value = tessaly::showOpenFormValue(content);
    if (value && *value != 0 && *value != 1)
        std::abort();
    if (const std::optional<QByteArray> rewritten = tessaly::withShowOpenFormOff(content)) {
        if (tessaly::showOpenFormValue(*rewritten) != 0)
            std::abort();
    }
    return 0;
}
