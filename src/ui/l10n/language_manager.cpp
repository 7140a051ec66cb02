#include "ui/l10n/language_manager.h"

#include "core/l10n/app_localizations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

LanguageManager::LanguageManager() = default;

LanguageManager::~LanguageManager()
{
    removeInstalled();
}

QString LanguageManager::applySetting(const QString &setting)
{
    const QString code = AppLocalizations::resolveLanguage(setting);
    if (!setLanguage(code))
        setLanguage(AppLocalizations::supportedLanguages().constFirst());
    return m_language;
}

bool LanguageManager::setLanguage(const QString &code)
{
    if (!AppLocalizations::supportedLanguages().contains(code))
        return false;
    if (code == m_language)
        return true;
    std::unique_ptr<QTranslator> catalogue = loadCatalogue(code);
    if (!catalogue)
        return false;
    std::unique_ptr<QTranslator> qtTexts = loadQtTexts(code);

    removeInstalled();
    // The locale first, so that widgets re-labelling on LanguageChange see it.
    QLocale::setDefault(QLocale(code));
    if (qtTexts)
        QCoreApplication::installTranslator(qtTexts.get());
    QCoreApplication::installTranslator(catalogue.get());

    m_catalogue = std::move(catalogue);
    m_qtTexts = std::move(qtTexts);
    m_language = code;
    return true;
}

std::unique_ptr<QTranslator> LanguageManager::loadCatalogue(const QString &code)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/korvel_notes_%1.qm").arg(code)))
        return nullptr;
    return translator;
}

// Qt's own texts come from its installed translations, or from a
// "translations" folder beside the program where a deployment puts them.
// They are optional: without them standard controls stay in English.
std::unique_ptr<QTranslator> LanguageManager::loadQtTexts(const QString &code)
{
    // Qt ships Portuguese only in its Brazilian form.
    const QString fileName =
        QStringLiteral("qtbase_") + (code == QLatin1String("pt") ? QStringLiteral("pt_BR") : code);
    const QString folders[] = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
    };
    for (const QString &folder : folders) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(fileName, folder))
            return translator;
    }
    return nullptr;
}

void LanguageManager::removeInstalled()
{
    if (!QCoreApplication::instance())
        return;
    if (m_catalogue)
        QCoreApplication::removeTranslator(m_catalogue.get());
    if (m_qtTexts)
        QCoreApplication::removeTranslator(m_qtTexts.get());
}
