#include "settings/localized.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The catalogue is compiled into glyvora_core as a resource; a static
// library's resources are registered only when something asks for them.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(glyvora_core_translations);
}

namespace Localization {

bool installTranslators()
{
    initTranslationResources();
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QLocale locale;

    // Qt's own texts first (standard buttons, file dialogs); ours are looked
    // up before them because the translator installed last is asked first.
    auto *qtTranslator = new QTranslator(app);
    if (qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;

    auto *translator = new QTranslator(app);
    if (translator->load(locale, QStringLiteral("glyvora"), QStringLiteral("_"),
                         QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

} // namespace Localization
