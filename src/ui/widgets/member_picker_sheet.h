#pragma once

#include "core/models/models.h"
#include "ui/widgets/multi_select_sheet.h"

#include <QList>

class AvatarLoader;
class ThemeController;

// Chooses members for a card: one row per user of the board with the user's
// avatar (picture or initials) and name, checked while the user's id is in
// the owner's selection.
class MemberPickerSheet : public MultiSelectSheet
{
    Q_OBJECT

public:
    // Pictures come through `avatars`.
    MemberPickerSheet(QWidget *owner, const QList<User> &users, QStringList *selection,
                      const ThemeController &theme, AvatarLoader &avatars);

protected:
    void retranslate() override;
};
