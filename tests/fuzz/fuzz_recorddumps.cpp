// The record's dumps: spot's head, OS/2, hhea, name, BASE, the collection
// header and the cmap listing, and tx -0. Each input is given to every
// reader, as any tool output may reach any of them when a font misleads.

#include "fuzzinput.h"

#include "fontinfo/recorddump.h"
#include "fontinfo/suitcaseface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = toolText(data, size);
    FontRecord r;
    RecordDump::readHead(r, text);
    RecordDump::readOS2(r, text);
    RecordDump::readHhea(r, text);
    (void)RecordDump::memberOffsets(text);
    (void)RecordDump::readFontVersion(text);
    const RecordDump::TxDumpValues values = RecordDump::readTxDump(text);
    if (!values.problem.isEmpty() && !values.FontType.isEmpty())
        __builtin_trap(); // a refused dump hands on no value
    (void)RecordDump::chooseCMapIndex(text);
    RecordDump::readBASE(r, text, QString());
    if (r.has_BASE_Embox && (r.horizAxis_ideo.isEmpty() || r.vertAxis_ideo.isEmpty()))
        __builtin_trap();
    return 0;
}
