#pragma once

// What every fuzz target shares: the input as the tools' text, decoded the
// way the program decodes their output.

#include "fontinfo/toolrunner.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

inline QString toolText(const uint8_t *data, size_t size)
{
    return ToolOutput::decodeDroppingInvalid(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
}
