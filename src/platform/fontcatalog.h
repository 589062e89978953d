#pragma once

#include "platform/fontface.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The installed-font catalogue: the families and styles that the family and
// style pop-ups list, read from fontconfig (installed fonts and the files
// activated for this process).
//
// Only sfnt faces are offered (.otf .ttf .ttc .otc .dfont), since the font
// tools read nothing else. Each face appears once, keyed by its file's
// canonical path and face index: fontconfig lists a file twice when it is
// reached through a symbolic link, or when it is both installed and activated.
//
// Family and style names come in two forms. The name (the key) is the face's
// English name, else its first; it does not change with the interface
// language, so it can be stored and looked up. The localized name is the one
// in the interface language, else English, else the first, and is what the
// pop-ups show.
//
// The catalogue is a snapshot: reload() lists the fonts again, picking up
// installed or activated files. Use it from one thread at a time.
class FontCatalog
{
public:
    // Lists the fonts at once. interfaceLanguage is a language tag such as
    // "en" or "ja".
    explicit FontCatalog(const QString &interfaceLanguage = interfaceLanguageFromLocale());

    // "ja" under a Japanese locale, else "en": the program's two interface
    // languages.
    static QString interfaceLanguageFromLocale();

    // True for the file names whose faces the catalogue offers; letter case
    // is ignored ("FONT.TTF").
    static bool isSfntFileName(const QString &path);

    // Lists the fonts anew. fontconfig first rescans the font folders if they
    // changed (FontRegistration::refreshConfiguration); files activated for
    // this process survive that rebuild.
    void reload();

    QString interfaceLanguage() const { return m_language; }

    // Family names, sorted by their localized names in the interface
    // language's collation order.
    QStringList familyNames() const;

    // Empty for a family the catalogue does not hold.
    QString localizedFamilyName(const QString &family) const;

    // The faces of a family, lightest to heaviest, then narrow to wide,
    // upright to slanted, then by style name. Empty for an unknown family.
    QList<FontFace> members(const QString &family) const;

    // Empty for a face the catalogue does not hold.
    QString localizedStyleName(const QString &family, const QString &style) const;

    // The first face of the family with that style name (the name, not the
    // localized one), or nothing.
    std::optional<FontFace> face(const QString &family, const QString &style) const;

    qsizetype faceCount() const;

private:
    struct Member {
        FontFace face;
        QString localizedStyle;
        int weight = 0;
        int width = 0;
        int slant = 0;
    };
    struct Family {
        QString localizedName;
        QList<Member> members;
    };

    // Members lightest first (see members()), families in the order of
    // their localized names.
    void sortFamilies();

    QString m_language;
    QHash<QString, Family> m_families;
    QStringList m_order;
};
