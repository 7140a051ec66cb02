/*
 * Turns the state's list cards into rows that each hold a card plus positions into the board's
 * labels and users, which the model keeps copies of; `labels()` and `members()` resolve those
 * positions. `setState` rebuilds the rows and applies the smallest change it can. The model resets
 * when the board's labels or members changed or when cards moved or repeat. Otherwise it removes
 * the gone rows, inserts new ones and signals `dataChanged` for rows whose content differs. Each
 * new or changed row gets a fresh revision from `m_nextRevision`.
 */
#include "ui/screens/card_list_model.h"

#include "core/providers/app_state.h"
#include "core/services/outside_text.h"
#include "ui/screens/card_text.h"

#include <QSet>

#include <algorithm>

CardListModel::CardListModel(QObject *parent) : QAbstractListModel(parent) {}

int CardListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CardListModel::data(const QModelIndex &index, int role) const
{
    // These options reject invalid indexes and any with a parent, so `at()` below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.card.name;
    case Qt::AccessibleDescriptionRole: {
        // Each part isolated: one name's direction cannot reorder the others.
        QStringList parts;
        for (const Label &label : labels(index.row()))
            parts.append(OutsideText::isolatedPart(label.name.value_or(QString())));
        if (row.card.description && !row.card.description->isEmpty())
            parts.append(OutsideText::isolatedPart(CardText::descriptionPreview(*row.card.description)));
        if (row.card.dueDate)
            parts.append(CardText::formatDateString(*row.card.dueDate));
        for (const User &user : members(index.row()))
            parts.append(OutsideText::isolatedPart(user.name));
        // Drops the parts that came out empty, so the joined text has no empty entries between
        // commas.
        parts.removeAll(QString());
        return parts.join(QStringLiteral(", "));
    }
    case CardIdRole:
        return row.card.id;
    case RevisionRole:
        return row.revision;
    default:
        return {};
    }
}

QList<Label> CardListModel::labels(int row) const
{
    QList<Label> result;
    // Positions index `m_boardLabels`. They stay valid because `setState` swaps the board lists
    // and the rows together on a reset.
    const QList<int> &positions = m_rows.at(row).labels;
    result.reserve(positions.size());
    for (int position : positions)
        result.append(m_boardLabels.at(position));
    return result;
}

QList<User> CardListModel::members(int row) const
{
    QList<User> result;
    const QList<int> &positions = m_rows.at(row).members;
    result.reserve(positions.size());
    for (int position : positions)
        result.append(m_boardUsers.at(position));
    return result;
}

// A linear search that returns -1 when the card is not listed.
int CardListModel::rowOf(const QString &cardId) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).card.id == cardId)
            return row;
    }
    return -1;
}

void CardListModel::setState(const AppState &state, AppState::Changes changed)
{
    using Part = AppState::Part;
    // Before the first build the rows point into no labels or users yet.
    const bool boardSame = m_built ? !(changed & (Part::Labels | Part::Members))
                                   : state.boardLabels().isEmpty() && state.boardUsers().isEmpty();
    // When neither the board nor the cards changed, the model is left untouched.
    if (m_built && boardSame && !(changed & Part::Cards))
        return;

    QList<Row> rows = buildRows(state);
    m_built = true;

    if (!boardSame) {
        // Rows point into the board's labels and users: new ones, new rows.
        beginResetModel();
        m_boardLabels = state.boardLabels();
        m_boardUsers = state.boardUsers();
        for (Row &row : rows)
            row.revision = m_nextRevision++;
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // Equal content: take the new lists so that old ones can go.
    m_boardLabels = state.boardLabels();
    m_boardUsers = state.boardUsers();
    // If the kept cards changed order or an id repeats, everything is replaced.
    if (!removeGoneRows(rows))
        replaceAll(std::move(rows));
    else
        insertAndUpdate(std::move(rows));
}

QList<CardListModel::Row> CardListModel::buildRows(const AppState &state) const
{
    const QList<Card> &cards = state.listCards();
    QStringList cardIds;
    cardIds.reserve(cards.size());
    for (const Card &card : cards)
        cardIds.append(card.id);
    // One list of positions comes back per id in `cardIds` order, which `at(i)` below relies on.
    const QList<QList<int>> labels = state.cardLabelPositions(cardIds);
    const QList<QList<int>> members = state.cardUserPositions(cardIds);
    QList<Row> rows;
    rows.reserve(cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i)
        rows.append(Row{cards.at(i), labels.at(i), members.at(i), 0});
    return rows;
}

bool CardListModel::sameContent(const Row &a, const Row &b) const
{
    // The revision is not compared, since every row built from the state has 0.
    return a.card.id == b.card.id && a.card.name == b.card.name && a.card.description == b.card.description
           && a.card.dueDate == b.card.dueDate && a.labels == b.labels && a.members == b.members;
}

void CardListModel::replaceAll(QList<Row> rows)
{
    beginResetModel();
    for (Row &row : rows)
        row.revision = m_nextRevision++;
    m_rows = std::move(rows);
    endResetModel();
}

// Removes the rows whose cards are gone. False when what is left cannot be
// turned into `rows` by inserting alone (cards moved, or an id shows twice):
// then the caller starts over.
bool CardListModel::removeGoneRows(const QList<Row> &rows)
{
    QSet<QString> newIds;
    newIds.reserve(rows.size());
    for (const Row &row : rows)
        newIds.insert(row.card.id);
    QSet<QString> oldIds;
    oldIds.reserve(m_rows.size());
    for (const Row &row : std::as_const(m_rows))
        oldIds.insert(row.card.id);
    // A set smaller than its list means a card id appears twice.
    if (newIds.size() != rows.size() || oldIds.size() != m_rows.size())
        return false;

    // Whether the kept cards keep their order, before anything is removed.
    qsizetype next = 0;
    // Example: old rows [a, b, c] and new rows [b, x, a]. The first kept card is b, but the first
    // old row not being removed is a, so the function returns false.
    for (const Row &row : rows) {
        if (!oldIds.contains(row.card.id))
            continue;
        while (next < m_rows.size() && !newIds.contains(m_rows.at(next).card.id))
            ++next;
        if (next == m_rows.size() || m_rows.at(next).card.id != row.card.id)
            return false;
        ++next;
    }

    // Gone rows are removed from the end in contiguous runs so that earlier row numbers stay
    // valid. Example: old [a, x, y, b, z] and new [a, b] remove z, then x and y in one run.
    for (int last = int(m_rows.size()) - 1; last >= 0; --last) {
        if (newIds.contains(m_rows.at(last).card.id))
            continue;
        int first = last;
        while (first > 0 && !newIds.contains(m_rows.at(first - 1).card.id))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
    return true;
}

void CardListModel::insertAndUpdate(QList<Row> rows)
{
    int firstChanged = -1;
    int lastChanged = -1;
    int at = 0;
    // After `removeGoneRows`, the held rows appear in `rows` in the same order. Example: held [a,
    // b] and new [x, a, y, z, b] insert x at 0, match a, insert y and z at 2 and 3, then match b.
    for (qsizetype i = 0; i < rows.size();) {
        if (at < m_rows.size() && m_rows.at(at).card.id == rows.at(i).card.id) {
            if (!sameContent(m_rows.at(at), rows.at(i))) {
                rows[i].revision = m_nextRevision++;
                m_rows[at] = rows.at(i);
                firstChanged = firstChanged < 0 ? at : firstChanged;
                lastChanged = at;
            }
            ++at;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < rows.size() && (at >= m_rows.size() || rows.at(end).card.id != m_rows.at(at).card.id))
            ++end;
        beginInsertRows({}, at, at + int(end - i) - 1);
        for (qsizetype k = i; k < end; ++k) {
            rows[k].revision = m_nextRevision++;
            m_rows.insert(at + (k - i), rows.at(k));
        }
        endInsertRows();
        at += int(end - i);
        i = end;
    }
    // A single signal spans the first to the last changed row, including unchanged rows between
    // them.
    if (firstChanged >= 0)
        emit dataChanged(index(firstChanged), index(lastChanged));
}
