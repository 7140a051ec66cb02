#pragma once

#include "core/providers/app_state.h"
#include "ui/widgets/bottom_sheet.h"

#include <QList>

class PickerRow;
class QToolButton;
class ThemeController;

// Chooses the list new cards go to: the board's inbox first (when it has
// one), then, under a separator, every other list of the board in the
// server's order, except recurring, archive and trash lists, which never take
// quick captures. The current list carries a check mark. Built from the
// state as it was when opened; later changes of the state do not show.
//
// The sheet only reports the choice; its owner selects the list and then
// closes the sheet.
class ListPickerSheet : public BottomSheet
{
    Q_OBJECT

public:
    ListPickerSheet(QWidget *host, const AppState &state, const ThemeController &theme);

    // Whether a list of this type is offered at all.
    static bool isOffered(ListType type);

    // The inbox entry first (if any), then the other lists, top to bottom.
    QList<PickerRow *> rows() const { return m_rows; }
    QToolButton *refreshButton() const { return m_refreshButton; }

signals:
    // A list was tapped: its id, or "inbox" for the inbox.
    void listChosen(const QString &listId);
    // The refresh button was pressed; the sheet is closing.
    void refreshRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void addInboxRow(QWidget *body, const AppState &state);
    void addListRow(QWidget *body, const BoardList &list, const AppState &state);
    void retranslate();

    const ThemeController &m_theme;
    QList<PickerRow *> m_rows;
    PickerRow *m_inboxRow = nullptr;
    QList<PickerRow *> m_listRows;
    QList<BoardList> m_lists; // behind m_listRows, one for one
    QToolButton *m_refreshButton;
};
