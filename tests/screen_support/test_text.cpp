/*
 * Turns recorded requests into one-line texts, and reduces tooltips to the text they display.
 */
#include "screen_support/test_text.h"

#include <QTextDocument>

namespace ScreenTest {

QString describe(const TestSupport::RecordedRequest &request)
{
    // A space joins method and path; the body follows after another space only when there is one.
    QString text = QString::fromLatin1(request.method) + u' ' + request.path;
    if (!request.body.isEmpty())
        text += u' ' + QString::fromUtf8(request.body);
    return text;
}

QStringList describeAll(const QList<TestSupport::RecordedRequest> &requests)
{
    QStringList lines;
    for (const TestSupport::RecordedRequest &request : requests)
        lines.append(describe(request));
    return lines;
}

QString shownToolTip(const QString &toolTip)
{
    // Plain text comes back untouched. Markup is parsed, so tags and entities never reach a
    // comparison.
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

} // namespace ScreenTest
