#pragma once

#include <QList>
#include <QString>

// The languages offered in the language lists, each named in its own
// language. The names are the same in every language of the program; the
// "auto" entry before them is a catalogue text and not listed here.
namespace LanguageNames {

struct Entry
{
    QString code; // "en", "de", ...
    QString name; // "English", "Deutsch", ...
};

// In the order the lists show them.
const QList<Entry> &entries();
// The name of `code`, or "" for a code that is not offered.
QString nameOf(const QString &code);

} // namespace LanguageNames
