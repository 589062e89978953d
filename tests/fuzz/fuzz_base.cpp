// spot -t BASE=5, standard output and standard error split at the first NUL.

#include "fuzzinput.h"

#include "fontinfo/recorddump.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *nul = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t outSize = nul ? size_t(nul - data) : size;
    const QString out = toolText(data, outSize);
    const QString err = nul ? toolText(nul + 1, size - outSize - 1) : QString();
    FontRecord r;
    RecordDump::readBASE(r, out, err);
    if ((r.has_BASE_ICF || r.has_BASE_Embox || r.has_BASE_romn) && !r.has_BASE)
        __builtin_trap();
    return 0;
}
