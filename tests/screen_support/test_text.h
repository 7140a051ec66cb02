#pragma once

#include "support/test_server.h"

#include <QList>
#include <QString>
#include <QStringList>

// Text forms of what tests compare: the requests the test server recorded,
// with their bodies, and records as their ids.
namespace ScreenTest {

// "PATCH /api/cards/<id> {"name":"..."}": a request with its body.
QString describe(const TestSupport::RecordedRequest &request);
QStringList describeAll(const QList<TestSupport::RecordedRequest> &requests);

// The text a tooltip shows: read as markup when Qt takes it for some, as
// QToolTip does.
QString shownToolTip(const QString &toolTip);

// The ids of the records, in their order.
template<typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records)
        ids.append(record.id);
    return ids;
}

} // namespace ScreenTest
