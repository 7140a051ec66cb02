#pragma once

#include <QString>
#include <QStringList>

// What the user has put into the quick-add form and not yet sent. Kept by
// the notifier so that it survives the form going away (an ended session
// sends the user to the login screen) and is there again afterwards, and on
// disk so that it survives the program ending.
struct QuickAddDraft
{
    QString boardId = {}; // the board the labels and members were chosen on
    QString listId = {};  // the list the card was meant for
    QString title = {};
    QString description = {};
    QStringList labelIds = {};
    QStringList memberIds = {};

    // Where it goes is no content of its own: a draft with nothing typed or
    // chosen is empty.
    bool isEmpty() const
    {
        return title.isEmpty() && description.isEmpty() && labelIds.isEmpty() && memberIds.isEmpty();
    }
    bool operator==(const QuickAddDraft &) const = default;
};
