#pragma once

#include "fontinfo/fontrecord.h"
#include "fontinfo/fontrecordbuilder.h"
#include "fontinfo/recordglyphvalues.h"
#include "fontinfo/toolrunner.h"
#include "glyphtable/glyphtable.h"
#include "glyphtable/glyphparse.h"

#include <QString>

#include <functional>
#include <optional>

// Building the glyph table from the font record's five glyph-data tool runs.
//
// buildGlyphTable is pure: it asks a runner for each run's output, parses it
// into a GlyphTable of its own and returns that with the values the record
// takes back. It touches no widget and no global, so it can run on a worker
// thread; the window applies the result (applyGlyphBuild) on the UI thread.

// The record's stored command lines, in the order they run.
enum class GlyphRun { AfmMtx, Cmap, Hmtx, Vmtx, VORG };

struct GlyphRunOutput
{
    // Started, ended normally, exit code 0, within the runner's limits.
    bool succeeded = false;
    // Standard output only: the tools print their messages on standard error.
    QString standardOutput;
    // Why a run that did not succeed failed (ToolRunResult::describeFailure).
    QString failure;
};

// Runs one of the record's commands (command_afm_mtx, command_cmap,
// command_hmtx, command_vmtx, command_VORG).
using GlyphRunner = std::function<GlyphRunOutput(GlyphRun)>;

// What the build reads of the font record.
struct GlyphBuildInput : RecordGlyphValues
{
    // The face's own glyph count (its maxp table) when the record knows it,
    // 0 to 65,535; the listing must give exactly that many glyph lines.
    // -1: not known, the listing must still run glyph[0] to glyph[n-1].
    int glyphCount = -1;
};

struct GlyphBuildResult
{
    enum class Outcome {
        Complete,  // every run made succeeded
        NoGlyphs,  // the face has no glyph: empty list, no alert, statusText says so
        RunFailed, // failedRun failed or printed what cannot be read: alert, empty list
    };
    Outcome outcome = Outcome::RunFailed;
    std::optional<GlyphRun> failedRun;
    // Why failedRun failed (the tool's line, or how the run ended), or why
    // its output was refused.
    QString detail;

    // Complete: the whole table. Otherwise empty, so nothing acts on a
    // half-built table after a failure.
    GlyphTable table;

    // Written back into the record.
    std::optional<int> GID_LastIndex;
    bool markUnsupported = false; // the vmtx run failed: isSupportedFont = false
    bool isEmptyVORG = false;     // the VORG run listed no record (only ever set to true)
    std::optional<QString> EmboxTop;
    std::optional<QString> EmboxTop_reason;

    // "error 01" .. "error 05" for a failed run, else empty.
    QString alertExplanation() const;
    // A sentence for the window on why the list shows nothing (or less than
    // the whole face), and the detail on a line of its own; empty for a
    // complete build.
    QString statusText() const;
};

// The explanation text of the alert for a failed run.
QString glyphRunErrorCode(GlyphRun run);

// The most standard output (bytes) a face of `glyphCount` glyphs (-1:
// not known, taken as 65,535) can honestly make `run` print. A cmap dump
// lists at most every code point once; the others print a line or an entry
// per glyph. A font whose table makes a tool print without end is stopped
// here, long before memory or time run short.
qint64 glyphRunOutputCap(GlyphRun run, int glyphCount);

GlyphBuildResult buildGlyphTable(const GlyphBuildInput &input, const GlyphRunner &runner);

// The glyph data read run by run, each run's output parsed as soon as it
// ended: the listing's ranges put end to end and the columns of the spot
// runs, every column sized for `glyphCount` glyphs.
struct GlyphColumns
{
    int glyphCount = 0;
    GlyphParse::NamesAndBoxes listing;
    QStringList codepoint;
    QStringList advanceWidth;
    QStringList advanceHeight; // with vmtx
    QStringList vmtxTSB;       // with vmtx
    QStringList VORG;          // with vmtx and VORG
    int VORGRecords = 0;       // record lines the VORG run listed
};

// The table buildGlyphTable makes when every run it makes succeeded and the
// listing was the heading and exactly glyph[0] to glyph[glyphCount-1], from
// columns already parsed. The caller vouches for those runs; nullopt when the
// columns would not give what buildGlyphTable gives (the face's own glyph
// count differs, or a column is missing), so the caller builds it that way.
std::optional<GlyphBuildResult> buildGlyphTableFromColumns(const GlyphBuildInput &input, GlyphColumns &&columns);

class GlyphListModel;

// Installs the result's table in the list model (an empty table after a
// failure; the model's rows are emptied with it). Returns true when the list
// should be filled (a complete build). The record's fields are written by
// writeGlyphBuildToRecord.
bool applyGlyphBuild(GlyphBuildResult &&result, GlyphListModel &model);

// The alert a failed run is shown with: its error number, then a blank line
// and statusText(). Empty after a build without failure.
FontRecordBuilder::BuildAlert glyphBuildAlert(const GlyphBuildResult &result);

// The record's side of a build: what the build reads of it, its five stored
// commands run through a ToolRunner, and the fields the build writes back.
GlyphBuildInput glyphBuildInputFromRecord(const FontRecord &ft);
GlyphRunner glyphRunnerForRecord(const FontRecord &ft, const ToolRunner &runner);
void writeGlyphBuildToRecord(const GlyphBuildResult &result, FontRecord &ft);
