#pragma once

#include "fontinfo/fontrecord.h"
#include "fontinfo/recordtexts.h"
#include "fontinfo/toollookup.h"
#include "fontinfo/toolrunner.h"
#include "platform/fontface.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// Builds the font record of one face by running spot and tx on its file:
// finds the tools (toollookup.h), locates the face in its file, starts the
// runs that read it (recordruns.h), and reads their dumps (recorddump.h)
// into the record. How a build ended is told in words by recordtexts.h,
// which comes with this header: every window that shows a record says it.
// Nothing here touches a widget or any global state: a build can run on a
// worker thread, and two builds on two threads do not meet.
namespace FontRecordBuilder {

// Runs a spot cmap listing (spot [face option] -t cmap=11 P) and gives the
// index of the Unicode subtable to dump (RecordDump::chooseCMapIndex); "0"
// when the listing fails.
QString getCMapIndex(const ToolCommand &command, const ToolRunner &runner = ToolRunner());

// What is known of a face once it has been located in its file, before its
// tables are read: enough to start the glyph listing, which takes far longer
// than the rest of the record.
struct FaceLocated
{
    ToolCommand command_afm_mtx; // exactly the command the record will store
    ToolCommand command_hmtx;
    qint64 faceGlyphCount = -1;  // the face's maxp count; -1 unknown
    bool isTTC = false;
    bool isMultiple_dfont = false;
    bool cffOutlines = false;    // the face's glyphs are CFF, not TrueType
    // False while the face is only presumed from the file's first bytes: a
    // single font, before the container test has said so.
    bool confirmed = true;
    // How long the tx run that read the face through took, in milliseconds
    // (a single font's container test, a member's dump): about what any tx
    // start on the face costs. -1 while no such run has ended.
    double txStartMs = -1;
};

struct BuildOptions
{
    ToolLookup lookup = ToolLookup::standard();
    std::chrono::milliseconds timeLimit = ToolRunner::kDefaultTimeLimit;
    qint64 outputCap = ToolRunner::kDefaultOutputCap;
    // The runs that read the located face need nothing from one another, so
    // they run at once, each in a thread of its own; the record is the same
    // either way. False makes them one after another, in reading order.
    bool concurrentRuns = true;
    // Called on the building thread once the face is located. The record may
    // still turn out unsupported: whoever starts work from it must check the
    // finished record before using what that work gave. It may be called
    // more than once, each time with all that is known by then: a file that
    // begins as a single font is presumed to be one (confirmed false) while
    // its runs start together with the container test; a collection member
    // or suitcase face is told again with txStartMs once its dump has ended.
    std::function<void(const FaceLocated &)> faceLocated;
    // Told of every tool run of the build (for benchmarks).
    ToolRunObserver runObserver;
};

// An alert the build asks the caller to show (a collection member whose name
// table cannot be read: "error 06").
struct BuildAlert
{
    QString message;
    QString explanation;
    bool isEmpty() const { return message.isEmpty(); }
};

// Whether a build that ended with `status` at `step` has read the face, as
// the record's isSupportedFont says: a complete build, or one whose name run
// or tx dump failed, since the face's metrics, tables and command lines are
// read before those two. Every other failure leaves the face unread.
bool leavesFaceRead(FontBuildStatus status, FontBuildStep step);

// Builds the record of `font`. Returns nullptr for no font, and nullptr after
// filling `alert` when a collection member's name table cannot be read.
// Otherwise the record, with buildStatus telling how far the build came;
// isSupportedFont is true only when the face itself was read (its metrics,
// tables and stored command lines are in the record). The alert is the
// caller's to show (on the interface thread); pass null to ignore it.
FontRecordPtr makeRecord(const std::optional<FontFace> &font, const BuildOptions &options = BuildOptions(),
                         BuildAlert *alert = nullptr);

} // namespace FontRecordBuilder
