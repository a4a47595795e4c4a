// Any bytes as a compiled form and as a navigation table: the decoder answers with objects or an
// error without reading outside the bytes, and what it accepts encodes back to the same bytes.
#include "palmrc/form_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);

    const palmrc::FormDecodeResult form = palmrc::decodeForm(bytes);
    if (form.ok == !form.error.empty())
        std::abort(); // an error on success, or a failure without a reason
    if (form.ok) {
        palmrc::Bytes again;
        palmrc::encodeForm(form.form, again);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
            std::abort();
    }

    const palmrc::NavigationDecodeResult navigation = palmrc::decodeNavigation(bytes);
    if (navigation.ok == !navigation.error.empty())
        std::abort();
    if (navigation.ok) {
        palmrc::Bytes again;
        palmrc::encodeNavigation(navigation.navigation, again);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
            std::abort();
    }
    return 0;
}
