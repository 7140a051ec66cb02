#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A server's terms of use as it sends them for acceptance at sign-in.
struct SignInTerms
{
    QString language;  // "de-DE"; "" when the server did not say
    QString content;   // Markdown, from the server: untrusted
    QString signature; // sent back on acceptance
};

// The entry of `offered` ("de-DE", "en-US") in the program's language
// `languageCode` ("de", "pt"), or none when the server offers none in it.
// Entries that are not language tags are never chosen: they go into a URL.
std::optional<QString> chooseTermsLanguage(const QStringList &offered, const QString &languageCode);
