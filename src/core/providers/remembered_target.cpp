/*
 * Converts the chosen board and list of an AppState into a LastTarget record and back into an
 * AppStateChanges holding just that board and list, and picks the card type a board's new cards
 * take.
 */
#include "core/providers/remembered_target.h"

namespace RememberedTarget {

CardType cardTypeFor(const std::optional<Board> &board)
{
    // With no board, new cards take the project type.
    if (!board)
        return CardType::project;
    if (board->defaultCardType)
        return *board->defaultCardType;
    // A board's own default type wins; failing that, library boards make stories.
    return board->type == BoardType::library ? CardType::story : CardType::project;
}

std::optional<LastTarget> of(const AppState &state)
{
    const std::optional<Board> board = state.selectedBoard();
    const std::optional<BoardList> list = state.selectedList();
    // A list without an id cannot be remembered.
    if (!board || !list || list->id.isEmpty())
        return std::nullopt;
    return LastTarget{
        .projectId = board->projectId,
        .boardId = board->id,
        .boardName = board->name,
        .cardType = cardTypeFor(board),
        .listId = list->id,
        .listName = list->name.value_or(QString()),
        .listType = list->type,
        .inbox = state.inboxList() && state.inboxList()->id == list->id,
    };
}

AppStateChanges asState(const LastTarget &target)
{
    Board board;
    board.id = target.boardId;
    board.projectId = target.projectId;
    board.name = target.boardName;
    board.defaultCardType = target.cardType;
    const BoardList list{.id = target.listId,
                         .name = target.listName.isEmpty() ? std::nullopt : std::optional<QString>(target.listName),
                         .type = target.listType};
    AppStateChanges changes{.boards = QList<Board>{board}};
    if (target.inbox) {
        // Selecting "inbox" makes selectedList return inboxList; the real id stays in the list
        // record.
        changes.selectedListId = QStringLiteral("inbox");
        changes.inboxList = list;
    } else {
        changes.selectedListId = target.listId;
        changes.boardLists = QList<BoardList>{list};
    }
    return changes;
}

} // namespace RememberedTarget
