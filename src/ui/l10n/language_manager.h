#pragma once

#include <QString>

#include <memory>

class QTranslator;

// Puts the program into one of its languages: installs the message catalogue
// and Qt's own texts for standard controls (dialog buttons, the context menu
// of text fields) and makes the language the default QLocale. Installing a
// translator sends LanguageChange to every open window, so widgets re-label
// themselves in changeEvent().
//
// Installed texts stay in force while the manager lives; keep one for the
// whole run of the program.
class LanguageManager
{
public:
    LanguageManager();
    ~LanguageManager();
    LanguageManager(const LanguageManager &) = delete;
    LanguageManager &operator=(const LanguageManager &) = delete;

    // Resolves the `locale` setting ("auto" or a language code) against the
    // system's preferred languages and installs the result; returns the code used.
    QString applySetting(const QString &setting);

    // Installs a supported language code ("en", "de", ...). Returns false, and
    // changes nothing, for an unsupported code or an unreadable catalogue.
    // Installing the language already in force does nothing.
    bool setLanguage(const QString &code);

    // The code in force, or "" before the first successful setLanguage().
    QString language() const { return m_language; }

private:
    static std::unique_ptr<QTranslator> loadCatalogue(const QString &code);
    static std::unique_ptr<QTranslator> loadQtTexts(const QString &code);
    void removeInstalled();

    std::unique_ptr<QTranslator> m_catalogue;
    std::unique_ptr<QTranslator> m_qtTexts;
    QString m_language;
};
