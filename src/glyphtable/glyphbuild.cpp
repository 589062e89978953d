/*
 * Turns the five glyph-data tool runs into a glyph table and maps a failed run to an alert code
 * and a status sentence. buildGlyphTable asks a GlyphRunner for each run in order, parses each
 * output as soon as it arrives and stops at the first failure with an emptied table.
 * buildGlyphTableFromColumns assembles the same table from columns parsed elsewhere, and refuses
 * when a count or column size disagrees. glyphRunnerForRecord binds the record's stored commands
 * and a per-run output cap into such a runner; applyGlyphBuild hands the table to the list model,
 * and writeGlyphBuildToRecord copies back only the values the build set.
 */
#include "glyphtable/glyphbuild.h"

#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphparse.h"
#include "glyphtable/glyphtexts.h"

#include <QCoreApplication>

QString glyphRunErrorCode(GlyphRun run)
{
    // The numbers do not follow the order of the runs: the cmap run is 05.
    switch (run) {
    case GlyphRun::AfmMtx: return QStringLiteral("error 01");
    case GlyphRun::Cmap: return QStringLiteral("error 05");
    case GlyphRun::Hmtx: return QStringLiteral("error 02");
    case GlyphRun::Vmtx: return QStringLiteral("error 03");
    case GlyphRun::VORG: return QStringLiteral("error 04");
    }
    // Reached only for a value outside the enum, which gives an empty code.
    return QString();
}

qint64 glyphRunOutputCap(GlyphRun run, int glyphCount)
{
    // An unknown count (-1) or one past MaxGlyphCount is taken as MaxGlyphCount. For example,
    // AfmMtx with 1,000 glyphs gets 65,536 + 512,000 = 577,536 bytes.
    const qint64 n = glyphCount < 0 || glyphCount > GlyphParse::MaxGlyphCount ? GlyphParse::MaxGlyphCount : glyphCount;
    constexpr qint64 slack = 64 * 1024; // headings
    switch (run) {
    case GlyphRun::AfmMtx:
        // "glyph[65534] {name,0x0041,600,{-1000,-1000,1000,1000}}": names are
        // short (PostScript limits them to 63 characters).
        return slack + n * 512;
    // The cmap cap ignores the glyph count: 65,536 + 1,114,112 × 24 = 26,804,224 bytes.
    case GlyphRun::Cmap:
        // "[0010FFFF]=65535 " for every code point there is.
        return slack + qint64(0x110000) * 24;
    case GlyphRun::Hmtx:
    case GlyphRun::Vmtx:
        // "[65534]={65535,-32768} " per glyph, in one of two sections.
        return slack + n * 32;
    case GlyphRun::VORG:
        // "name @65534 = -32768" per record, at most one per glyph.
        return slack + n * 600;
    }
    // Reached only for a value outside the enum: the headings' slack alone.
    return slack;
}

QString GlyphBuildResult::alertExplanation() const
{
    // Empty unless the build failed at a known run, so a Complete or NoGlyphs result never raises
    // an alert.
    return outcome == Outcome::RunFailed && failedRun ? glyphRunErrorCode(*failedRun) : QString();
}

QString GlyphBuildResult::statusText() const
{
    switch (outcome) {
    case Outcome::Complete:
        return QString();
    case Outcome::NoGlyphs:
        return QCoreApplication::translate("Glyvora", "The font has no glyphs: its glyph count reads 0.");
    case Outcome::RunFailed:
        break;
    }
    QString text;
    // A RunFailed result with no failedRun, as a default-constructed result has, reads as a failed
    // listing.
    switch (failedRun.value_or(GlyphRun::AfmMtx)) {
    case GlyphRun::AfmMtx:
        text = QCoreApplication::translate("Glyvora", "The glyph names and boxes could not be read.");
        break;
    case GlyphRun::Cmap:
        text = QCoreApplication::translate("Glyvora", "The code points could not be read.");
        break;
    case GlyphRun::Hmtx:
        text = QCoreApplication::translate("Glyvora", "The advance widths could not be read.");
        break;
    case GlyphRun::Vmtx:
        text = QCoreApplication::translate("Glyvora", "The vertical metrics could not be read.");
        break;
    case GlyphRun::VORG:
        text = QCoreApplication::translate("Glyvora", "The vertical origins could not be read.");
        break;
    }
    if (!detail.isEmpty())
        text += u'\n' + detail;
    return text;
}

GlyphBuildResult buildGlyphTable(const GlyphBuildInput &input, const GlyphRunner &runner)
{
    GlyphBuildResult result;
    GlyphTable &table = result.table;

    // Every failure clears the table and the last index, so no half-built table leaves the build.
    // Callers return its value at once, because result has been moved from.
    auto fail = [&](GlyphRun run, const QString &why) {
        result.outcome = GlyphBuildResult::Outcome::RunFailed;
        result.failedRun = run;
        result.detail = why;
        result.GID_LastIndex = -1;
        table.clear();
        return std::move(result);
    };

    // The listing runs first; its parse returns the last GID, which becomes GID_LastIndex only if
    // every later run succeeds.
    GlyphRunOutput out = runner(GlyphRun::AfmMtx);
    if (!out.succeeded)
        return fail(GlyphRun::AfmMtx, out.failure);
    QString problem;
    const int last = GlyphParse::parseNamesAndBoxes(out.standardOutput, input.isCID, input.glyphCount, table, &problem);
    // The listing text is dropped before the next run starts, since only the parsed table is kept.
    out.standardOutput.clear();
    // A refused listing is a failure with the parser's reason. Any other negative index means the
    // face has no glyphs, which gives NoGlyphs without an alert.
    if (last == GlyphParse::InvalidListing)
        return fail(GlyphRun::AfmMtx, problem);
    if (last < 0) {
        result.outcome = GlyphBuildResult::Outcome::NoGlyphs;
        result.GID_LastIndex = -1;
        return result;
    }

    out = runner(GlyphRun::Cmap);
    if (!out.succeeded)
        return fail(GlyphRun::Cmap, out.failure);
    GlyphParse::parseCodepoints(out.standardOutput, table);

    out = runner(GlyphRun::Hmtx);
    if (!out.succeeded)
        return fail(GlyphRun::Hmtx, out.failure);
    GlyphParse::parseAdvanceWidths(out.standardOutput, table);

    // The vertical runs are made only for a face with vmtx, and the VORG run only within that. A
    // failed vmtx run also marks the font unsupported; a failed VORG run does not.
    if (input.has_vmtx) {
        out = runner(GlyphRun::Vmtx);
        if (!out.succeeded) {
            result.markUnsupported = true;
            return fail(GlyphRun::Vmtx, out.failure);
        }
        GlyphParse::parseVerticalMetrics(out.standardOutput, table);

        bool emptyVORG = false;
        if (input.has_VORG) {
            out = runner(GlyphRun::VORG);
            if (!out.succeeded)
                return fail(GlyphRun::VORG, out.failure);
            // An empty VORG means the run succeeded but the parse counted no records.
            emptyVORG = GlyphParse::parseVORG(out.standardOutput, table) == 0;
        }
        // The emboxed top comes from the ideographic baselines, the UPM and the typo ascender.
        // Vertical origins are computed after every vertical column has been parsed.
        const GlyphParse::EmboxTop top = GlyphParse::chooseEmboxTop(input.horizAxis_idtp, input.horizAxis_ideo,
                                                                     input.RealUPM, input.RealTypoAscender);
        GlyphParse::computeVerticalOrigins(table, top.value);
        result.isEmptyVORG = emptyVORG;
        result.EmboxTop = top.value;
        result.EmboxTop_reason = top.reason;
    }

    // Only a complete build reports its last index.
    result.GID_LastIndex = last;
    result.outcome = GlyphBuildResult::Outcome::Complete;
    return result;
}

std::optional<GlyphBuildResult> buildGlyphTableFromColumns(const GlyphBuildInput &input, GlyphColumns &&columns)
{
    const int n = columns.glyphCount;
    GlyphParse::NamesAndBoxes &listing = columns.listing;
    // Refuses unless the count lies in 1..MaxGlyphCount, matches the face's own count when known,
    // and CID names come only for a CID face. For example, a known count of 300 with 299 columns
    // gives nullopt, and the caller builds run by run.
    if (n < 1 || n > GlyphParse::MaxGlyphCount || (input.glyphCount >= 0 && input.glyphCount != n)
        || (listing.namesCID && !input.isCID))
        return std::nullopt;
    // The required columns follow the tables: seven always, two more with vmtx, one more with
    // VORG. Every one of them must hold exactly n entries.
    QList<const QStringList *> needed{&listing.name,          &listing.xMin, &listing.yMin, &listing.xMax,
                                      &listing.yMax,          &columns.codepoint, &columns.advanceWidth};
    if (input.has_vmtx) {
        needed << &columns.advanceHeight << &columns.vmtxTSB;
        if (input.has_VORG)
            needed << &columns.VORG;
    }
    for (const QStringList *column : needed) {
        if (column->size() != n)
            return std::nullopt;
    }

    GlyphBuildResult result;
    GlyphTable &table = result.table;
    // A CID face whose listing gave plain names gets each name prefixed, so "17" becomes "CID+17";
    // otherwise the names are moved over without copying.
    if (input.isCID && !listing.namesCID) {
        table.arr_Name.reserve(n);
        for (const QString &name : std::as_const(listing.name))
            table.arr_Name.append(QStringLiteral("CID+").append(name));
    } else {
        table.arr_Name = std::move(listing.name);
    }
    table.arr_xMin = std::move(listing.xMin);
    table.arr_yMin = std::move(listing.yMin);
    table.arr_xMax = std::move(listing.xMax);
    table.arr_yMax = std::move(listing.yMax);
    table.arr_codepoint = std::move(columns.codepoint);
    table.arr_advanceWidth = std::move(columns.advanceWidth);
    if (input.has_vmtx) {
        table.arr_advanceHeight = std::move(columns.advanceHeight);
        table.arr_vmtxTSB = std::move(columns.vmtxTSB);
        if (input.has_VORG)
            table.arr_VORG = std::move(columns.VORG);
    }
    // The columns no run filled, as empty texts.
    table.resizeAll(n);

    if (input.has_vmtx) {
        const GlyphParse::EmboxTop top = GlyphParse::chooseEmboxTop(input.horizAxis_idtp, input.horizAxis_ideo,
                                                                     input.RealUPM, input.RealTypoAscender);
        GlyphParse::computeVerticalOrigins(table, top.value);
        // This is set only when the face has a VORG table whose run listed no record, as in
        // buildGlyphTable, where it stays false without VORG.
        result.isEmptyVORG = input.has_VORG && columns.VORGRecords == 0;
        result.EmboxTop = top.value;
        result.EmboxTop_reason = top.reason;
    }
    result.GID_LastIndex = n - 1;
    result.outcome = GlyphBuildResult::Outcome::Complete;
    return result;
}

bool applyGlyphBuild(GlyphBuildResult &&result, GlyphListModel &model)
{
    // The outcome is read before the table is moved out. The model gets the table in every
    // outcome, which is an empty one after a failure.
    const bool complete = result.outcome == GlyphBuildResult::Outcome::Complete;
    model.installTable(std::move(result.table));
    return complete;
}

FontRecordBuilder::BuildAlert glyphBuildAlert(const GlyphBuildResult &result)
{
    // An empty explanation means no run failed, so the default, empty alert is returned.
    const QString explanation = result.alertExplanation();
    if (explanation.isEmpty())
        return {};
    // The error number alone tells a user nothing; the run and why it failed
    // go below it, as a failed save names its file and reason.
    return {GlyphTableTexts::notSupported(), explanation + QStringLiteral("\n\n") + result.statusText()};
}

GlyphBuildInput glyphBuildInputFromRecord(const FontRecord &ft)
{
    GlyphBuildInput in;
    copyGlyphValues(ft, in);
    // The face's own count (maxp, read with FreeType) decides; tx's count is
    // only used when FreeType could not open the face, and the record keeps
    // it only when the two agreed.
    if (ft.FaceGlyphCount >= 0 && ft.FaceGlyphCount <= GlyphParse::MaxGlyphCount) {
        in.glyphCount = int(ft.FaceGlyphCount);
    } else {
        bool ok = false;
        // Record text such as " 258 " trims to 258; text that does not parse, or a count out of
        // range, gives -1 (unknown).
        const int count = ft.TotalGlyphs.trimmed().toInt(&ok);
        in.glyphCount = ok && count >= 0 && count <= GlyphParse::MaxGlyphCount ? count : -1;
    }
    return in;
}

GlyphRunner glyphRunnerForRecord(const FontRecord &ft, const ToolRunner &runner)
{
    // The count is read once, when the runner is made, and sizes the cap of every run it makes.
    const int count = glyphBuildInputFromRecord(ft).glyphCount;
    // The lambda captures copies of the five commands and of the runner, so it does not refer to
    // the record after it is returned.
    return [runner, count, afm = ft.command_afm_mtx, cmap = ft.command_cmap, hmtx = ft.command_hmtx,
            vmtx = ft.command_vmtx, vorg = ft.command_VORG](GlyphRun run) {
        const ToolCommand *command = nullptr;
        switch (run) {
        case GlyphRun::AfmMtx: command = &afm; break;
        case GlyphRun::Cmap: command = &cmap; break;
        case GlyphRun::Hmtx: command = &hmtx; break;
        case GlyphRun::Vmtx: command = &vmtx; break;
        case GlyphRun::VORG: command = &vorg; break;
        }
        GlyphRunOutput out;
        // An empty stored command gives a failed output with no failure text.
        if (!command || command->isEmpty())
            return out;
        // Each run gets a runner with the smaller of the two caps. For example, Hmtx with 1,000
        // glyphs is capped at 65,536 + 32,000 = 97,536 bytes, far under the default cap.
        const ToolRunner capped(runner.timeLimit(), std::min(runner.outputCap(), glyphRunOutputCap(run, count)));
        ToolRunResult r = capped.run(*command);
        out.succeeded = !r.failedWhenNotZero();
        if (!out.succeeded)
            out.failure = r.describeFailure();
        // Standard output is handed over even from a failed run; buildGlyphTable does not parse it
        // then.
        out.standardOutput = std::move(r.stdOut);
        return out;
    };
}

void writeGlyphBuildToRecord(const GlyphBuildResult &result, FontRecord &ft)
{
    // Each field is written only when the build set it. The two flags can only be raised here,
    // never cleared.
    if (result.GID_LastIndex)
        ft.GID_LastIndex = *result.GID_LastIndex;
    if (result.markUnsupported)
        ft.isSupportedFont = false;
    if (result.isEmptyVORG)
        ft.isEmptyVORG = true;
    if (result.EmboxTop)
        ft.EmboxTop = *result.EmboxTop;
    if (result.EmboxTop_reason)
        ft.EmboxTop_reason = *result.EmboxTop_reason;
}
