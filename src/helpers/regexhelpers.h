#pragma once

#include <QString>

// Pattern helpers used by every parse of tool output and by the glyph search.
//
// Every pattern is compiled with the program's fixed options: UTF-8 character
// semantics, multi-line ("^" and "$" at every line), any Unicode line end
// (CR, LF, CRLF, U+2028, ...) as a line end, greedy quantifiers, and caseless
// matching only when asked. "\d" stays ASCII.
//
// A pattern that does not compile is shown through AlertSink as
// "RegEx Error: " + line break + the engine's message, and the helper returns
// its fallback (false, the empty text, or the text unchanged). A search that
// the engine aborts (e.g. a backtracking limit) is reported and handled the
// same way, so it is never mistaken for "no match".
//
// All functions are reentrant: each call compiles its own pattern and keeps no
// state, so they may run on worker threads.
namespace RegexHelpers {

// True when the pattern matches somewhere in the text. False for an empty text
// or pattern (without an alert).
bool RegExMBS_Match(const QString &text, const QString &pattern, bool caseInsensitive);

// The whole first match at or after `start` code points into the text, or the
// empty text. The search still sees the skipped text, so look-behind and "^"
// behave as in the whole text.
QString RegExMBS_MatchStr(const QString &text, const QString &pattern, qint64 start,
                          bool caseInsensitive);

// The text with its first match replaced; the text unchanged without a match.
// An empty text or pattern gives the empty text.
// In the replacement "\0"-"\9" stand for a captured group (an unset group for
// nothing) and "\t" for a tab; any other backslash sequence stays as written.
// `ignored` exists for the callers' signature and has no effect.
QString RegExMBS_Replace(const QString &text, const QString &pattern, const QString &replacement,
                         int ignored, bool caseInsensitive);

// The text with every non-overlapping match, from left to right, replaced as in
// RegExMBS_Replace. An empty text or pattern gives the empty text.
QString RegExMBS_ReplaceAll(const QString &text, const QString &pattern,
                            const QString &replacement, bool caseInsensitive);

} // namespace RegexHelpers

// Plain substring helpers. An empty search text finds nothing: the replace
// functions return the text unchanged and IsInStrBFast gives false.
namespace StringHelpers {

// Every occurrence, from the left and without overlap, replaced; letter case counts.
QString ReplaceAllBFast(const QString &text, const QString &search, const QString &replacement);

// As ReplaceAllBFast, but letter case is ignored.
QString ReplaceAllFast(const QString &text, const QString &search, const QString &replacement);

// True when the search text occurs in the text; letter case counts.
bool IsInStrBFast(const QString &text, const QString &search);

} // namespace StringHelpers
