#pragma once

#include "core/models/models.h"
#include "core/providers/app_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

// The cards of the selected list as rows, each with the card's labels and
// members from the board. A row belongs to its card: when the state changes,
// rows of cards that stay are kept (with the current row, the selection and
// any swipe on them), gone cards' rows are removed and new ones inserted, so
// a reload costs only what changed.
//
// Each row's labels and members are those the state's getCardLabels and
// getCardUsers give, joined once for all cards by the state.
class CardListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        CardIdRole = Qt::UserRole + 1,
        // Changes whenever what the row shows changes; for caching layouts.
        RevisionRole,
    };

    explicit CardListModel(QObject *parent = nullptr);

    // Shows the state's listCards, in their order. `changed` says which parts
    // of the state differ from the one shown last; the first call builds
    // every row whatever it says.
    void setState(const AppState &state, AppState::Changes changed);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const Card &card(int row) const { return m_rows.at(row).card; }
    quint64 revision(int row) const { return m_rows.at(row).revision; }
    // The card's labels in the board's label order, each once.
    QList<Label> labels(int row) const;
    qsizetype labelCount(int row) const { return m_rows.at(row).labels.size(); }
    // The card's members in the board's user order, each once.
    QList<User> members(int row) const;
    qsizetype memberCount(int row) const { return m_rows.at(row).members.size(); }
    const User &member(int row, qsizetype position) const
    {
        return m_boardUsers.at(m_rows.at(row).members.at(position));
    }
    // The row of the card with this id, or -1.
    int rowOf(const QString &cardId) const;

private:
    struct Row
    {
        Card card;
        QList<int> labels;  // indexes into m_boardLabels
        QList<int> members; // indexes into m_boardUsers
        quint64 revision = 0;
    };

    QList<Row> buildRows(const AppState &state) const;
    bool sameContent(const Row &a, const Row &b) const;
    void replaceAll(QList<Row> rows);
    bool removeGoneRows(const QList<Row> &rows);
    void insertAndUpdate(QList<Row> rows);

    QList<Row> m_rows;
    QList<Label> m_boardLabels;
    QList<User> m_boardUsers;
    bool m_built = false;
    quint64 m_nextRevision = 1;
};
