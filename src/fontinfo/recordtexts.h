#pragma once

#include "fontinfo/fontrecord.h"

#include <QString>

// What every window says of how the build of a record ended.
namespace FontRecordBuilder {

// A short sentence for the user on how the build of `record` ended.
QString buildStatusText(const FontRecord &record);

// Why the build of `record` stopped short, as every window shows it: the
// status sentence, then what failed (the tool's own line, or how the run
// ended) on a line of its own. Empty for a complete build.
QString buildAccount(const FontRecord &record);

} // namespace FontRecordBuilder
