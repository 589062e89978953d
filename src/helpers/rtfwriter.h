#pragma once

#include <QByteArray>
#include <QString>

// Plain text as an RTF document in one font, and saving bytes atomically.
//
// The document is 7-bit ASCII whatever the text holds: every character that
// is not printable ASCII is written as a \uN? escape (N the signed 16-bit
// UTF-16 unit, "?" the fallback for readers without Unicode), so no reader's
// code page can garble it and no byte is NUL.
namespace RtfWriter {

struct Style
{
    QString fontName;        // as the reader should find it; see rtfDocument
    double pointSize = 12;   // font size in points (written in half points)
    double lineSpacing = 0;  // extra space between lines, in points; 0: none
};

// The RTF document of `text`.
//
// Line feed, carriage return and U+2029 end a paragraph (\par); U+2028 breaks
// a line inside one (\line); tab is \tab. U+0000 is left out (readers that
// stop at NUL would lose the rest), and so is a lone surrogate unit, written
// as U+FFFD; a surrogate pair is written as its two units.
//
// The font name goes into the font table with the characters that would end
// or open an entry removed or escaped. Readers on Linux find a font by family
// name through fontconfig, so the family name is the one to pass.
QByteArray rtfDocument(const QString &text, const Style &style);

struct SaveResult
{
    bool ok = false;
    QString error;    // the system's reason when !ok
};

// Writes `bytes` to `path`, replacing any file there. The old file stays
// whole until the new one is complete (a temporary file renamed over it);
// a write that fails part way (a full disk) is a failure with its reason.
SaveResult saveFile(const QString &path, const QByteArray &bytes);

} // namespace RtfWriter
