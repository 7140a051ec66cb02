#include "ui/screens/card_text.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

namespace CardText {

QString descriptionPreview(const QString &description)
{
    if (description.size() <= descriptionPreviewLength)
        return description;
    qsizetype cut = descriptionPreviewLength;
    if (description.at(cut - 1).isHighSurrogate() && description.at(cut).isLowSurrogate())
        --cut;
    return description.left(cut) + QStringLiteral("...");
}

QString formatDateString(const QString &text)
{
    // Extended or basic form, optional time with optional seconds and
    // fraction, then "Z" or an offset of hours and optional minutes.
    static const QRegularExpression iso(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[Tt ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,]\d+)?)?)?)"
        R"(( ?[Zz]| ?([+-])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = iso.match(text.trimmed());
    if (!match.hasMatch())
        return text;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return text;

    QDate shown = date;
    if (!match.captured(7).isEmpty()) {
        int offsetSeconds = 0;
        if (!match.captured(8).isEmpty()) {
            const int hours = match.captured(9).toInt();
            const int minutes = match.captured(10).toInt();
            if (hours > 23 || minutes > 59)
                return text;
            offsetSeconds = (hours * 60 + minutes) * 60 * (match.captured(8) == u'-' ? -1 : 1);
        }
        // The date the instant has in UTC; the local zone plays no part.
        shown = QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds).date();
    }
    return QStringLiteral("%1.%2.%3").arg(shown.day()).arg(shown.month()).arg(shown.year());
}

} // namespace CardText
