#pragma once

#include "fontbuild/listingcost.h"
#include "fontbuild/mtxsplit.h"
#include "fontinfo/fontrecord.h"
#include "fontinfo/fontrecordbuilder.h"
#include "glyphtable/glyphbuild.h"
#include "platform/fontface.h"

#include <QMetaType>

#include <memory>

// Everything one style choice built, handed to the interface thread in one
// piece. The record is finished: the glyph table's write-backs
// (GID_LastIndex, isEmptyVORG, EmboxTop, isSupportedFont after a failed vmtx
// run) and the file type are in it, and nobody writes it afterwards. The
// window applies the result the way the sequential handler would have:
//   1. ft = record; when there is none, show recordAlert (when not empty)
//      and reset the controls;
//   2. when glyphBuildRan: install glyphs.table and show the glyph-data
//      alert (glyphs.alertExplanation()); then the rows, the sort mode and
//      the selection as after a sequential build. When it did not run, the
//      record was unsupported before any glyph-data run.
// Decide on glyphBuildRan, not on the record's isSupportedFont: a failed vmtx
// run has already cleared isSupportedFont and its alert is still due.
struct FontBuildResult
{
    quint64 buildNumber = 0;
    FontFace face;
    FontRecordConstPtr record;          // null: no record could be built
    FontRecordBuilder::BuildAlert recordAlert;
    bool glyphBuildRan = false;
    GlyphBuildResult glyphs;
    bool fromCache = false;

    // How the listing was run (for the benchmark and diagnostics).
    QList<MtxSplit::GlyphRange> rangePlan; // empty: one unsplit run
    int mtxRanges() const { return int(rangePlan.size()); }
    bool splitRejected = false;
    int earlyRunsDropped = 0;       // started on the located face, not confirmed by the record
    bool parsedAsRunsEnded = false; // the table came from the outputs parsed as each run ended
    MtxSplit::ListingCost plannedCost; // what tx was taken to cost when the listing was planned
    MtxSplit::ListingCost timedCost;   // what this build timed it to cost (unknown: not timed)
    // Milliseconds spent on the record build, the glyph-data runs and the parse.
    double recordMs = 0;
    double runsMs = 0;
    double parseMs = 0;

    // True when the build has nothing to report: a record, supported, whose
    // glyph table was built without an alert.
    bool isClean() const
    {
        return record && recordAlert.isEmpty() && glyphBuildRan
            && glyphs.outcome != GlyphBuildResult::Outcome::RunFailed;
    }
};

using FontBuildResultPtr = std::shared_ptr<FontBuildResult>;
Q_DECLARE_METATYPE(FontBuildResultPtr)
