#include "glyphtable/glyphbuild.h"

#include "glyphtable/glyphlistmodel.h"
#include "glyphtable/glyphparse.h"
#include "glyphtable/glyphtexts.h"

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
    return QString();
}

QString GlyphBuildResult::alertExplanation() const
{
    return outcome == Outcome::RunFailed && failedRun ? glyphRunErrorCode(*failedRun) : QString();
}

GlyphBuildResult buildGlyphTable(const GlyphBuildInput &input, const GlyphRunner &runner)
{
    GlyphBuildResult result;
    FeaturesArray &table = result.table;

    auto fail = [&](GlyphRun run) {
        result.outcome = GlyphBuildResult::Outcome::RunFailed;
        result.failedRun = run;
        result.GID_LastIndex = -1;
        table.clear();
        return std::move(result);
    };

    GlyphRunOutput out = runner(GlyphRun::AfmMtx);
    if (!out.succeeded)
        return fail(GlyphRun::AfmMtx);
    const int last = GlyphParse::parseNamesAndBoxes(out.standardOutput, input.isCID, input.glyphCount, table);
    out.standardOutput.clear();
    if (last < 0) {
        result.outcome = GlyphBuildResult::Outcome::NoGlyphs;
        result.GID_LastIndex = -1;
        return result;
    }

    out = runner(GlyphRun::Cmap);
    if (!out.succeeded)
        return fail(GlyphRun::Cmap);
    GlyphParse::parseCodepoints(out.standardOutput, table);

    out = runner(GlyphRun::Hmtx);
    if (!out.succeeded)
        return fail(GlyphRun::Hmtx);
    GlyphParse::parseAdvanceWidths(out.standardOutput, table);

    if (input.has_vmtx) {
        out = runner(GlyphRun::Vmtx);
        if (!out.succeeded) {
            result.markUnsupported = true;
            return fail(GlyphRun::Vmtx);
        }
        GlyphParse::parseVerticalMetrics(out.standardOutput, table);

        bool emptyVORG = false;
        if (input.has_VORG) {
            out = runner(GlyphRun::VORG);
            if (!out.succeeded)
                return fail(GlyphRun::VORG);
            emptyVORG = GlyphParse::parseVORG(out.standardOutput, table) == 0;
        }
        const GlyphParse::EmboxTop top = GlyphParse::chooseEmboxTop(input.horizAxis_idtp, input.horizAxis_ideo,
                                                                     input.RealUPM, input.RealTypoAscender);
        GlyphParse::computeVerticalOrigins(table, top.value);
        result.isEmptyVORG = emptyVORG;
        result.EmboxTop = top.value;
        result.EmboxTop_reason = top.reason;
    }

    result.GID_LastIndex = last;
    result.outcome = GlyphBuildResult::Outcome::Complete;
    return result;
}

bool applyGlyphBuild(GlyphBuildResult &&result, GlyphListModel &model)
{
    const bool complete = result.outcome == GlyphBuildResult::Outcome::Complete;
    model.installTable(std::move(result.table));
    return complete;
}

GetFontInfo::BuildAlert glyphBuildAlert(const GlyphBuildResult &result)
{
    const QString explanation = result.alertExplanation();
    if (explanation.isEmpty())
        return {};
    return {GlyphTableTexts::notSupported(), explanation};
}

GlyphBuildInput glyphBuildInputFromRecord(const Fontquill &ft)
{
    GlyphBuildInput in;
    in.isCID = ft.isCID;
    in.has_vmtx = ft.has_vmtx;
    in.has_VORG = ft.has_VORG;
    in.horizAxis_idtp = ft.horizAxis_idtp;
    in.horizAxis_ideo = ft.horizAxis_ideo;
    in.RealUPM = ft.RealUPM;
    in.RealTypoAscender = ft.RealTypoAscender;
    // Only a plain whole number from 1 to 65,535 bounds the glyph lines;
    // anything else leaves the 16-bit bound alone.
    bool ok = false;
    const int count = ft.TotalGlyphs.trimmed().toInt(&ok);
    in.glyphCount = ok && count >= 1 && count <= GlyphParse::MaxGlyphCount ? count : 0;
    return in;
}

GlyphRunner glyphRunnerForRecord(const Fontquill &ft, const ToolRunner &runner)
{
    return [runner, afm = ft.command_afm_mtx, cmap = ft.command_cmap, hmtx = ft.command_hmtx,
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
        if (!command || command->isEmpty())
            return out;
        ToolRunResult r = runner.run(*command);
        out.succeeded = !r.failedWhenNotZero();
        out.standardOutput = std::move(r.stdOut);
        return out;
    };
}

void writeGlyphBuildToRecord(const GlyphBuildResult &result, Fontquill &ft)
{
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
