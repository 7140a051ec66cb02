#pragma once

#include <QString>
#include <QStringList>

// What the user has put into the quick-add form and not yet sent. Kept by
// the notifier so that it survives the form going away (an ended session
// sends the user to the login screen) and is there again afterwards.
struct QuickAddDraft
{
    QString boardId; // the board the labels and members were chosen on
    QString title;
    QString description;
    QStringList labelIds;
    QStringList memberIds;

    bool isEmpty() const
    {
        return title.isEmpty() && description.isEmpty() && labelIds.isEmpty() && memberIds.isEmpty();
    }
};
