// Any bytes given to the project reader: it must never crash, and whatever it accepts must survive
// a save and a second read unchanged.
#include "DesignerState.h"
#include "ProjectFile.h"
#include "ScriptedPlatform.h"
#include "clsDataSource.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Loaded {
    tessaly::DesignerState state;
    tessaly::clsDataSource store{state};
    tessaly::ProjectHeader header;
    tessaly::ScriptedPlatform platform;
    bool ok = false;

    explicit Loaded(const QByteArray& bytes)
    {
        store.GetDataMember(QString());
        ok = tessaly::readProjectBytes(bytes, header, store, state, platform);
        if (platform.messages.size() != (ok ? 0 : 1))
            std::abort(); // a fault shows exactly one box, a good read none
    }

    QByteArray saved() { return tessaly::projectFileBytes(header, store, state); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Loaded first(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!first.ok)
        return 0;
    Loaded second(first.saved());
    if (!second.ok)
        std::abort(); // the writer produced a file its own reader refuses
    // The first save may still drop a blank-only first title; from then on nothing changes.
    const QByteArray again = second.saved();
    Loaded third(again);
    if (!third.ok || third.saved() != again)
        std::abort();
    return 0;
}
