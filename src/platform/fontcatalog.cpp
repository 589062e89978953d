#include "platform/fontcatalog.h"

#include "platform/fontregistration.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace {

const char *const kSfntSuffixes[] = {".otf", ".ttf", ".ttc", ".otc", ".dfont"};

// A name under which the file at `target` (a canonical path whose bytes are
// no valid UTF-8) can be handed on as text: a symbolic link in a private
// folder of this process, named after the target's bytes, so two targets
// never share a link. Empty when the link cannot be made.
QString privateLinkTo(const QByteArray &target, const QString &suffix)
{
    static std::mutex lock;
    const std::lock_guard guard(lock);
    // Removed with its links when the program ends.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/glyvora-links-XXXXXX"));
    if (!folder.isValid())
        return QString();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(target, QCryptographicHash::Sha256).toHex())
        + suffix.toLower();
    const QString link = folder.filePath(name);
    const QByteArray linkBytes = QFile::encodeName(link);
    char current[PATH_MAX + 1];
    const ssize_t n = ::readlink(linkBytes.constData(), current, PATH_MAX);
    if (n >= 0 && QByteArray(current, n) == target)
        return link;
    ::unlink(linkBytes.constData());
    if (::symlink(target.constData(), linkBytes.constData()) != 0)
        return QString();
    return link;
}

// The path under which the tools and FreeType can read the listed file, as
// text that keeps every byte: the canonical path itself when its bytes are
// UTF-8, else a private link to it. Decoding an invalid name would replace
// its odd bytes, so two files differing only there would read as one, and
// the name would open no file at all. Empty for a file that is gone.
QString readablePath(const QByteArray &listed)
{
    char resolved[PATH_MAX + 1];
    if (!::realpath(listed.constData(), resolved))
        return QString();
    const QByteArray canonical(resolved);
    const QString text = QFile::decodeName(canonical);
    if (QFile::encodeName(text) == canonical)
        return text;
    const qsizetype dot = canonical.lastIndexOf('.');
    const qsizetype slash = canonical.lastIndexOf('/');
    const QString suffix = dot > slash ? QString::fromLatin1(canonical.mid(dot)) : QString();
    return privateLinkTo(canonical, suffix);
}

QString stringAt(FcPattern *pattern, const char *object, int n)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

QStringList strings(FcPattern *pattern, const char *object)
{
    QStringList list;
    for (int n = 0;; ++n) {
        FcChar8 *value = nullptr;
        if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch)
            break;
        list << QString::fromUtf8(reinterpret_cast<const char *>(value));
    }
    return list;
}

// fontconfig tags names with languages such as "ja", "en", "zh-tw".
bool languageMatches(const QString &tag, const QString &language)
{
    return tag.compare(language, Qt::CaseInsensitive) == 0
        || tag.startsWith(language + QLatin1Char('-'), Qt::CaseInsensitive);
}

// The first name in the given language, else the first English one, else the
// first of all.
QString nameIn(const QStringList &names, const QStringList &languages, const QString &language)
{
    if (names.isEmpty())
        return QString();
    for (const QString &wanted : {language, QStringLiteral("en")}) {
        for (qsizetype i = 0; i < names.size() && i < languages.size(); ++i) {
            if (languageMatches(languages.at(i), wanted) && !names.at(i).isEmpty())
                return names.at(i);
        }
    }
    return names.first();
}

// Weight and width are doubles, and ranges for a variable font's own
// pattern; slant is an integer. Sorting needs only a number.
int numberOf(FcPattern *pattern, const char *object)
{
    FcValue value;
    if (FcPatternGet(pattern, object, 0, &value) != FcResultMatch)
        return 0;
    switch (value.type) {
    case FcTypeInteger:
        return value.u.i;
    case FcTypeDouble:
        return int(value.u.d);
    case FcTypeRange: {
        double begin = 0, end = 0;
        if (FcRangeGetDouble(value.u.r, &begin, &end))
            return int((begin + end) / 2);
        return 0;
    }
    default:
        return 0;
    }
}

struct PatternDeleter { void operator()(FcPattern *p) const { FcPatternDestroy(p); } };
struct ObjectSetDeleter { void operator()(FcObjectSet *s) const { FcObjectSetDestroy(s); } };
struct FontSetDeleter { void operator()(FcFontSet *s) const { FcFontSetDestroy(s); } };

// One listed pattern, before faces are gathered into families.
struct Listed {
    QString family, localizedFamily, style, localizedStyle, postScriptName, displayName;
    QString canonicalPath;
    int faceIndex = 0;
    int rank = 0; // lower is the better pattern for the same face
    int weight = 0, width = 0, slant = 0;
};

// The face that one listed pattern describes, found at `canonicalPath`,
// with its names in `language` where it has them; none for a pattern
// without a family name.
std::optional<Listed> listedFace(FcPattern *pattern, const QString &canonicalPath, const QString &language)
{
    const QStringList families = strings(pattern, FC_FAMILY);
    if (families.isEmpty())
        return std::nullopt;
    const QStringList familyLanguages = strings(pattern, FC_FAMILYLANG);
    const QStringList styles = strings(pattern, FC_STYLE);
    const QStringList styleLanguages = strings(pattern, FC_STYLELANG);
    const QStringList fullNames = strings(pattern, FC_FULLNAME);
    const QStringList fullNameLanguages = strings(pattern, FC_FULLNAMELANG);

    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    FcBool variable = FcFalse;
    FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable);

    Listed face;
    face.canonicalPath = canonicalPath;
    // Named instances of a variable font carry their number in the high
    // bits; the tools read the face itself, so all of them are one face.
    face.faceIndex = index & 0xFFFF;
    face.rank = (index > 0xFFFF ? 2 : 0) + (variable ? 1 : 0);
    face.family = nameIn(families, familyLanguages, QStringLiteral("en"));
    face.localizedFamily = nameIn(families, familyLanguages, language);
    face.style = nameIn(styles, styleLanguages, QStringLiteral("en"));
    face.localizedStyle = nameIn(styles, styleLanguages, language);
    face.postScriptName = stringAt(pattern, FC_POSTSCRIPT_NAME, 0);
    face.displayName = nameIn(fullNames, fullNameLanguages, language);
    if (face.displayName.isEmpty())
        face.displayName = face.style.isEmpty() ? face.localizedFamily
                                                : face.localizedFamily + QLatin1Char(' ') + face.localizedStyle;
    face.weight = numberOf(pattern, FC_WEIGHT);
    face.width = numberOf(pattern, FC_WIDTH);
    face.slant = numberOf(pattern, FC_SLANT);
    return face;
}

// Every sfnt face fontconfig lists, each once, in the order first listed;
// of the patterns for one face the best ranked is kept.
QList<Listed> listFaces(const QString &language)
{
    std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(
        FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_FULLNAME, FC_FULLNAMELANG,
        FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX, FC_WEIGHT, FC_WIDTH, FC_SLANT, FC_VARIABLE,
        FC_FONTFORMAT, static_cast<char *>(nullptr)));
    if (!all || !objects)
        return {};
    std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(nullptr, all.get(), objects.get()));
    if (!set)
        return {};

    // The same file is often listed under several paths; resolve each path
    // once. Keyed by the listed bytes, each as one Latin-1 character.
    QHash<QString, QString> canonical;
    QHash<QString, qsizetype> at; // key: canonical path, NUL, face index
    QList<Listed> faces;

    for (int i = 0; i < set->nfont; ++i) {
        FcPattern *pattern = set->fonts[i];
        FcChar8 *file = nullptr;
        if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        // Kept as bytes until a readable path is found: see readablePath.
        const QByteArray listedBytes(reinterpret_cast<const char *>(file));
        const QString listedPath = QString::fromLatin1(listedBytes); // a key that keeps every byte
        if (listedBytes.isEmpty() || !FontCatalog::isSfntFileName(listedPath))
            continue;
        // The name alone can lie: a bitmap or Type 1 font renamed .ttf.
        if (!FontRegistration::isSfntFormat(stringAt(pattern, FC_FONTFORMAT, 0)))
            continue;
        auto known = canonical.constFind(listedPath);
        if (known == canonical.constEnd())
            known = canonical.insert(listedPath, readablePath(listedBytes));
        if (known->isEmpty()) // removed since the cache was written
            continue;
        const std::optional<Listed> listed = listedFace(pattern, *known, language);
        if (!listed)
            continue;

        const Listed &face = *listed;
        const QString key = face.canonicalPath + QChar(0) + QString::number(face.faceIndex);
        const auto existing = at.constFind(key);
        if (existing == at.constEnd()) {
            at.insert(key, faces.size());
            faces.append(face);
        } else if (face.rank < faces.at(*existing).rank) {
            faces[*existing] = face;
        }
    }
    return faces;
}

} // namespace

FontCatalog::FontCatalog(const QString &interfaceLanguage)
    : m_language(interfaceLanguage.isEmpty() ? QStringLiteral("en") : interfaceLanguage)
{
    reload();
}

QString FontCatalog::interfaceLanguageFromLocale()
{
    return QLocale().language() == QLocale::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

bool FontCatalog::isSfntFileName(const QString &path)
{
    for (const char *suffix : kSfntSuffixes) {
        if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void FontCatalog::reload()
{
    m_families.clear();
    m_order.clear();

    // Installed fonts appear, activated files stay.
    FontRegistration::refreshConfiguration();

    for (const Listed &listed : listFaces(m_language)) {
        Family &family = m_families[listed.family];
        // A family's faces need not all carry the localized name.
        if (family.members.isEmpty() || family.localizedName == listed.family)
            family.localizedName = listed.localizedFamily;
        Member member;
        member.face = FontFace{listed.family, listed.style, listed.postScriptName,
                               listed.displayName, listed.canonicalPath, listed.faceIndex};
        member.localizedStyle = listed.localizedStyle;
        member.weight = listed.weight;
        member.width = listed.width;
        member.slant = listed.slant;
        family.members << member;
    }
    sortFamilies();
}

void FontCatalog::sortFamilies()
{
    QCollator collator{QLocale(m_language)};
    collator.setNumericMode(true);
    for (auto it = m_families.begin(); it != m_families.end(); ++it) {
        std::stable_sort(it->members.begin(), it->members.end(),
                         [&collator](const Member &a, const Member &b) {
            if (a.weight != b.weight)
                return a.weight < b.weight;
            if (a.width != b.width)
                return a.width < b.width;
            if (a.slant != b.slant)
                return a.slant < b.slant;
            const int byName = collator.compare(a.face.style, b.face.style);
            if (byName != 0)
                return byName < 0;
            // Same style in two files: keep a fixed order between runs.
            if (a.face.filePath != b.face.filePath)
                return a.face.filePath < b.face.filePath;
            return a.face.faceIndex < b.face.faceIndex;
        });
    }

    QList<std::pair<QString, QString>> byName; // localized name, name
    byName.reserve(m_families.size());
    for (auto it = m_families.cbegin(); it != m_families.cend(); ++it)
        byName.append({it->localizedName, it.key()});
    std::sort(byName.begin(), byName.end(), [&collator](const auto &a, const auto &b) {
        const int order = collator.compare(a.first, b.first);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    m_order.clear();
    m_order.reserve(byName.size());
    for (const auto &entry : std::as_const(byName))
        m_order << entry.second;
}

QStringList FontCatalog::familyNames() const
{
    return m_order;
}

QString FontCatalog::localizedFamilyName(const QString &family) const
{
    const auto it = m_families.constFind(family);
    return it == m_families.constEnd() ? QString() : it->localizedName;
}

QList<FontFace> FontCatalog::members(const QString &family) const
{
    QList<FontFace> list;
    const auto it = m_families.constFind(family);
    if (it == m_families.constEnd())
        return list;
    list.reserve(it->members.size());
    for (const Member &member : it->members)
        list << member.face;
    return list;
}

QString FontCatalog::localizedStyleName(const QString &family, const QString &style) const
{
    const auto it = m_families.constFind(family);
    if (it == m_families.constEnd())
        return QString();
    for (const Member &member : it->members) {
        if (member.face.style == style)
            return member.localizedStyle;
    }
    return QString();
}

std::optional<FontFace> FontCatalog::face(const QString &family, const QString &style) const
{
    const auto it = m_families.constFind(family);
    if (it == m_families.constEnd())
        return std::nullopt;
    for (const Member &member : it->members) {
        if (member.face.style == style)
            return member.face;
    }
    return std::nullopt;
}

qsizetype FontCatalog::faceCount() const
{
    qsizetype count = 0;
    for (const Family &family : m_families)
        count += family.members.size();
    return count;
}
