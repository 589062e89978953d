#include "helpers/regexhelpers.h"

#include "helpers/alertsink.h"

#include <QByteArray>

#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

QString engineMessage(int code)
{
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (length < 0)
        return QStringLiteral("PCRE2 error %1").arg(code);
    return QString::fromUtf8(reinterpret_cast<const char *>(buffer), length);
}

void reportError(int code)
{
    AlertSink::show(QStringLiteral("RegEx Error: ") + QLatin1Char('\n') + engineMessage(code));
}

// One compiled pattern with its match data, owned by a single call. Nothing is
// shared between calls, so the helpers stay reentrant.
class CompiledPattern
{
public:
    CompiledPattern(const QString &pattern, bool caseInsensitive)
    {
        pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
        if (!context) {
            reportError(PCRE2_ERROR_NOMEMORY);
            return;
        }
        pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
        const QByteArray bytes = pattern.toUtf8();
        const uint32_t options =
            PCRE2_UTF | PCRE2_MULTILINE | (caseInsensitive ? PCRE2_CASELESS : 0u);
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(bytes.constData()),
                               PCRE2_SIZE(bytes.size()), options, &errorCode, &errorOffset,
                               context);
        pcre2_compile_context_free(context);
        if (!m_code) {
            reportError(errorCode);
            return;
        }
        m_data = pcre2_match_data_create_from_pattern(m_code, nullptr);
        if (!m_data) {
            pcre2_code_free(m_code);
            m_code = nullptr;
            reportError(PCRE2_ERROR_NOMEMORY);
        }
    }

    ~CompiledPattern()
    {
        pcre2_match_data_free(m_data);
        pcre2_code_free(m_code);
    }

    CompiledPattern(const CompiledPattern &) = delete;
    CompiledPattern &operator=(const CompiledPattern &) = delete;

    bool isValid() const { return m_code != nullptr; }

    // Searches the whole subject from a byte offset, so "^" and look-behind see
    // what precedes it. The UTF-8 check runs on the first search only: without
    // PCRE2_NO_UTF_CHECK every later call would re-check the whole subject,
    // which makes a replace-all over large tool output quadratic.
    // Returns the engine's result: > 0 a match, PCRE2_ERROR_NOMATCH, or an error.
    int search(const QByteArray &subject, PCRE2_SIZE offset)
    {
        const uint32_t options = m_subjectChecked ? PCRE2_NO_UTF_CHECK : 0u;
        const int rc = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(subject.constData()),
                                   PCRE2_SIZE(subject.size()), offset, options, m_data, nullptr);
        if (rc != PCRE2_ERROR_NOMATCH && rc < 0)
            reportError(rc);
        else
            m_subjectChecked = true;
        return rc;
    }

    const PCRE2_SIZE *ovector() const { return pcre2_get_ovector_pointer(m_data); }

private:
    pcre2_code *m_code = nullptr;
    pcre2_match_data *m_data = nullptr;
    bool m_subjectChecked = false;
};

// The replacement, parsed once per call into literal runs and group references.
class Replacement
{
public:
    explicit Replacement(const QString &replacement)
    {
        const QByteArray bytes = replacement.toUtf8();
        QByteArray literal;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes.at(i);
            if (c != '\\' || i + 1 == bytes.size()) {
                literal.append(c);
                continue;
            }
            const char next = bytes.at(++i);
            if (next >= '0' && next <= '9') {
                if (!literal.isEmpty()) {
                    m_pieces.push_back({literal, -1});
                    literal.clear();
                }
                m_pieces.push_back({QByteArray(), next - '0'});
            } else if (next == 't') {
                literal.append('\t');
            } else {
                // Kept as written: the callers' other sequences ("\[") are
                // removed again by their own later steps.
                literal.append('\\');
                literal.append(next);
            }
        }
        if (!literal.isEmpty())
            m_pieces.push_back({literal, -1});
    }

    // Appends the expansion for the current match; `pairs` is the engine's
    // result, the number of groups set (group 0 included).
    void appendTo(QByteArray &out, const QByteArray &subject, const PCRE2_SIZE *ovector,
                  int pairs) const
    {
        for (const Piece &piece : m_pieces) {
            if (piece.group < 0) {
                out.append(piece.literal);
                continue;
            }
            if (piece.group >= pairs)
                continue;
            const PCRE2_SIZE begin = ovector[2 * piece.group];
            const PCRE2_SIZE end = ovector[2 * piece.group + 1];
            if (begin == PCRE2_UNSET || end <= begin)
                continue;
            out.append(subject.constData() + begin, qsizetype(end - begin));
        }
    }

private:
    struct Piece
    {
        QByteArray literal;
        int group;
    };
    std::vector<Piece> m_pieces;
};

// Byte length of the character at `pos`, a CRLF pair counting as one.
PCRE2_SIZE characterLength(const QByteArray &subject, PCRE2_SIZE pos)
{
    const auto size = PCRE2_SIZE(subject.size());
    if (subject.at(qsizetype(pos)) == '\r' && pos + 1 < size && subject.at(qsizetype(pos + 1)) == '\n')
        return 2;
    PCRE2_SIZE next = pos + 1;
    while (next < size && (static_cast<unsigned char>(subject.at(qsizetype(next))) & 0xC0) == 0x80)
        ++next;
    return next - pos;
}

// Replaces the first match, or all of them, appending to one output buffer.
// Returns the text unchanged when nothing matches or the search fails.
QString replaceMatches(const QString &text, const QString &pattern, const QString &replacement,
                       bool caseInsensitive, bool all)
{
    CompiledPattern compiled(pattern, caseInsensitive);
    if (!compiled.isValid())
        return text;

    const QByteArray subject = text.toUtf8();
    const auto size = PCRE2_SIZE(subject.size());
    const Replacement expansion(replacement);
    QByteArray out;
    PCRE2_SIZE copied = 0; // subject bytes already in `out`
    PCRE2_SIZE offset = 0;
    bool matched = false;

    for (;;) {
        const int rc = compiled.search(subject, offset);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc < 0)
            return text;
        if (!matched) {
            out.reserve(subject.size());
            matched = true;
        }
        const PCRE2_SIZE *ovector = compiled.ovector();
        const PCRE2_SIZE begin = ovector[0];
        const PCRE2_SIZE end = qMax(ovector[1], begin);
        out.append(subject.constData() + copied, qsizetype(begin - copied));
        expansion.appendTo(out, subject, ovector, rc);
        copied = end;
        offset = end;
        if (!all)
            break;
        if (end == begin) {
            // An empty match: step over one character, or the same empty match
            // would be found again at the same place.
            if (end >= size)
                break;
            const PCRE2_SIZE step = characterLength(subject, end);
            out.append(subject.constData() + end, qsizetype(step));
            copied = end + step;
            offset = copied;
        }
    }

    if (!matched)
        return text;
    out.append(subject.constData() + copied, qsizetype(size - copied));
    return QString::fromUtf8(out);
}

} // namespace

namespace RegexHelpers {

bool RegExMBS_Match(const QString &text, const QString &pattern, bool caseInsensitive)
{
    if (text.isEmpty() || pattern.isEmpty())
        return false;
    CompiledPattern compiled(pattern, caseInsensitive);
    if (!compiled.isValid())
        return false;
    return compiled.search(text.toUtf8(), 0) > 0;
}

QString RegExMBS_MatchStr(const QString &text, const QString &pattern, qint64 start,
                          bool caseInsensitive)
{
    if (text.isEmpty() || pattern.isEmpty())
        return QString();
    CompiledPattern compiled(pattern, caseInsensitive);
    if (!compiled.isValid())
        return QString();

    const QByteArray subject = text.toUtf8();
    const auto size = PCRE2_SIZE(subject.size());
    // `start` counts code points; the engine wants a byte offset.
    PCRE2_SIZE offset = 0;
    for (qint64 skipped = 0; skipped < start && offset < size; ++skipped) {
        ++offset;
        while (offset < size
               && (static_cast<unsigned char>(subject.at(qsizetype(offset))) & 0xC0) == 0x80)
            ++offset;
    }

    if (compiled.search(subject, offset) <= 0)
        return QString();
    const PCRE2_SIZE *ovector = compiled.ovector();
    if (ovector[1] <= ovector[0])
        return QString();
    return QString::fromUtf8(subject.constData() + ovector[0], qsizetype(ovector[1] - ovector[0]));
}

QString RegExMBS_Replace(const QString &text, const QString &pattern, const QString &replacement,
                         int ignored, bool caseInsensitive)
{
    Q_UNUSED(ignored);
    if (text.isEmpty() || pattern.isEmpty())
        return QString();
    return replaceMatches(text, pattern, replacement, caseInsensitive, false);
}

QString RegExMBS_ReplaceAll(const QString &text, const QString &pattern,
                            const QString &replacement, bool caseInsensitive)
{
    if (text.isEmpty() || pattern.isEmpty())
        return QString();
    return replaceMatches(text, pattern, replacement, caseInsensitive, true);
}

} // namespace RegexHelpers

namespace StringHelpers {

QString ReplaceAllBFast(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    return QString(text).replace(search, replacement, Qt::CaseSensitive);
}

QString ReplaceAllFast(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    return QString(text).replace(search, replacement, Qt::CaseInsensitive);
}

bool IsInStrBFast(const QString &text, const QString &search)
{
    if (search.isEmpty())
        return false;
    return text.contains(search, Qt::CaseSensitive);
}

} // namespace StringHelpers
