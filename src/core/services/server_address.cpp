#include "core/services/server_address.h"

#include <QRegularExpression>

namespace ServerAddress {

QString fromTyped(const QString &text)
{
    static const QRegularExpression doubledScheme(QStringLiteral("^https?://\\s*(?=https?://)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString address = text.trimmed();
    while (true) {
        const QRegularExpressionMatch match = doubledScheme.match(address);
        if (!match.hasMatch())
            return address;
        address.remove(0, match.capturedLength());
    }
}

} // namespace ServerAddress
