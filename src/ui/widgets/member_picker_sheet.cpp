/*
 * Adds one row per user in the given order, painting the user's avatar at 32px with 12px initials.
 * The row repaints when the user's picture loads. retranslate() re-sets only the title and the
 * empty text, because the user names are data.
 */
#include "ui/widgets/member_picker_sheet.h"

#include "core/l10n/app_localizations.h"
#include "ui/widgets/picker_row.h"
#include "ui/widgets/avatar_loader.h"
#include "ui/widgets/avatar_painter.h"

namespace {

constexpr int avatarDiameter = 32;
constexpr int initialsPixelSize = 12;

} // namespace

MemberPickerSheet::MemberPickerSheet(QWidget *owner, const QList<User> &users, QStringList *selection,
                                     const ThemeController &theme, AvatarLoader &avatars)
    : MultiSelectSheet(owner, selection, theme)
{
    setObjectName(QStringLiteral("memberPicker"));
    for (const User &user : users) {
        PickerRow *row = addRow(user.id, user.name);
        row->setLeading(QSize(avatarDiameter, avatarDiameter),
                        [user, loader = QPointer<AvatarLoader>(&avatars)](QPainter *painter, const QRect &area) {
                            AvatarPainter::paint(painter, QRectF(area), user, initialsPixelSize, loader);
                        });
        AvatarPainter::repaintOnLoad(row, &avatars);
    }
    retranslate();
}

void MemberPickerSheet::retranslate()
{
    setTitle(AppLocalizations::mainMembers());
    setEmptyText(AppLocalizations::mainNoMembersAvailable());
}
