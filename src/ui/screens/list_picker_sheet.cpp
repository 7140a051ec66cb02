/*
 * Builds a bottom sheet of PickerRows for choosing a list, from the AppState as it stands when the
 * constructor runs. The inbox row and then one row per offered selectable list are created in
 * order into m_rows; each list row also goes into m_listRows, with its BoardList kept at the same
 * index in m_lists, so that retranslate() can rebuild row texts when the language changes. Each
 * row's click emits listChosen with the id captured when the row was made, and the header's
 * refresh button dismisses the sheet before emitting refreshRequested.
 */
#include "ui/screens/list_picker_sheet.h"

#include "core/l10n/app_localizations.h"
#include "ui/screens/main_screen.h"
#include "ui/widgets/picker_row.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/svg_icon.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixel size of the rows' leading icons and of the refresh button's icon.
constexpr int iconSize = 20;
// The id given to the inbox row, compared with the selected list id and emitted when the inbox is
// chosen.
const QString inboxId = QStringLiteral("inbox");

// Draws `name` in `colour`, or in the row's text colour when it is invalid.
PickerRow::LeadingPainter iconPainter(SvgIcon::Name name, const QColor &colour, const PickerRow *row)
{
    // The tint is resolved on each paint, so an invalid colour follows the row's palette as it
    // changes; the pixmap is made at the row's device pixel ratio so it stays sharp on scaled
    // screens.
    return [name, colour, row](QPainter *painter, const QRect &area) {
        const QColor tint = colour.isValid() ? colour : row->palette().color(QPalette::Active, QPalette::WindowText);
        painter->drawPixmap(area, SvgIcon::pixmap(name, area.size(), tint, row->devicePixelRatioF()));
    };
}

QString listText(const BoardList &list)
{
    // A missing or empty name falls back to the localised name of the list's type, so an unnamed
    // list still gets a readable row.
    return list.name && !list.name->isEmpty() ? *list.name : MainScreen::_getListTypeName(list.type);
}

} // namespace

ListPickerSheet::ListPickerSheet(QWidget *host, const AppState &state, const ThemeController &theme)
    : BottomSheet(host), m_theme(theme), m_refreshButton(new QToolButton)
{
    setObjectName(QStringLiteral("listPicker"));
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setIcon(SvgIcon::icon(SvgIcon::Name::Refresh));
    m_refreshButton->setIconSize(QSize(iconSize, iconSize));
    m_refreshButton->setAutoRaise(true);
    m_refreshButton->setFocusPolicy(Qt::StrongFocus);
    addHeaderWidget(m_refreshButton);
    // dismiss() is called before the signal, so its receivers run with the sheet already closing.
    connect(m_refreshButton, &QToolButton::clicked, this, [this] {
        dismiss();
        emit refreshRequested();
    });

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 4, 0, 8);
    layout->setSpacing(0);
    if (state.inboxList())
        addInboxRow(body, state);
    const QList<BoardList> selectable = state.selectableLists();
    // The separator is added only when there are selectable lists to put beneath it.
    if (!selectable.isEmpty()) {
        auto *separator = new QFrame(body);
        separator->setFrameShape(QFrame::HLine);
        layout->addSpacing(4);
        layout->addWidget(separator);
        layout->addSpacing(4);
    }
    for (const BoardList &list : selectable) {
        if (isOffered(list.type))
            addListRow(body, list, state);
    }
    setContent(body);
    // The keyboard starts on the current list, so its highlight and the
    // check mark agree; with no current list it starts on the first row.
    for (PickerRow *row : std::as_const(m_rows)) {
        if (row->isChecked()) {
            setInitialFocus(row);
            break;
        }
    }
    // Sets the title and the refresh button's tooltip and accessible name, which the rows above
    // did not need.
    retranslate();
}

// Recurring, archive and trash return false; every other type returns true.
bool ListPickerSheet::isOffered(ListType type)
{
    return type != ListType::recurring && type != ListType::archive && type != ListType::trash;
}

void ListPickerSheet::addInboxRow(QWidget *body, const AppState &state)
{
    auto *row = new PickerRow(AppLocalizations::mainInbox(), m_theme, body);
    row->setObjectName(QStringLiteral("inboxRow"));
    row->setId(inboxId);
    // The accent is read once, so the inbox icon keeps the colour of the theme that was current
    // when the sheet opened.
    const QColor accent = m_theme.theme().accentText;
    row->setLeading(QSize(iconSize, iconSize), iconPainter(SvgIcon::Name::Inbox, accent, row));
    // The inbox row is checked when the selected list id equals the inbox id.
    row->setChecked(state.selectedListId() == inboxId);
    connect(row, &PickerRow::clicked, this, [this] { emit listChosen(inboxId); });
    body->layout()->addWidget(row);
    m_rows.append(row);
    m_inboxRow = row;
}

void ListPickerSheet::addListRow(QWidget *body, const BoardList &list, const AppState &state)
{
    auto *row = new PickerRow(listText(list), m_theme, body);
    row->setId(list.id);
    row->setLeading(QSize(iconSize, iconSize), iconPainter(SvgIcon::Name::List, QColor(), row));
    row->setChecked(state.selectedListId() == list.id);
    // The id is captured by value, so the click handler does not depend on the BoardList it was
    // built from.
    connect(row, &PickerRow::clicked, this, [this, id = list.id] { emit listChosen(id); });
    body->layout()->addWidget(row);
    m_rows.append(row);
    m_listRows.append(row);
    // Appended together with m_listRows so index i names the same list in both.
    m_lists.append(list);
}

void ListPickerSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    BottomSheet::changeEvent(event);
}

void ListPickerSheet::retranslate()
{
    setTitle(AppLocalizations::mainSelectList());
    m_refreshButton->setToolTip(AppLocalizations::commonRefresh());
    m_refreshButton->setAccessibleName(AppLocalizations::commonRefresh());
    if (m_inboxRow)
        m_inboxRow->setText(AppLocalizations::mainInbox());
    // Pairs each list row with its BoardList by index, so a list without a name picks up the type
    // name in the new language.
    for (qsizetype i = 0; i < m_listRows.size(); ++i)
        m_listRows.at(i)->setText(listText(m_lists.at(i)));
}
