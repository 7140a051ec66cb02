#pragma once

#include "core/providers/app_state.h"
#include "core/services/last_target.h"

#include <optional>

// The chosen board and list as a record to remember, and back.
namespace RememberedTarget {

// Where a capture would go now; absent until the board and list are known.
std::optional<LastTarget> of(const AppState &state);

// The board and its one list as they were last seen, chosen, to publish
// while the server cannot be asked.
AppStateChanges asState(const LastTarget &target);

// The card type a board's new cards take.
CardType cardTypeFor(const std::optional<Board> &board);

} // namespace RememberedTarget
