#pragma once

#include <QList>
#include <QListView>
#include <QString>

class QStandardItemModel;
class ThemeController;

// The rows of the selection screen: one name per row in 15-pixel text with a
// divider under it; the chosen row in the accent colour on an accent tint
// with a check mark at its end. A click, Enter or Space chooses a row; arrow
// keys move between rows.
class SelectionList : public QListView
{
    Q_OBJECT

public:
    struct Row
    {
        QString id;
        QString name;
        bool operator==(const Row &) const = default;
    };

    explicit SelectionList(const ThemeController &theme, QWidget *parent = nullptr);

    // Cheap when nothing changed, so it may run on every state change; the
    // row under the keyboard stays where it was when it is still listed.
    void setRows(const QList<Row> &rows, const QString &markedId);
    const QList<Row> &rows() const { return m_rows; }
    QString markedId() const { return m_markedId; }
    // Where the row of `id` is drawn, in viewport coordinates; empty when not listed.
    QRect rowRect(const QString &id) const;

Q_SIGNALS:
    void chosen(const QString &id);

protected:
    // Rows are chosen only after the view is done with the event: choosing
    // may replace every row.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A double click chooses nothing more than its first click did: the rows
    // under the pointer may already be the next list.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString idAt(const QPoint &position) const;

    QStandardItemModel *m_model;
    // The row under the last press of the left button, "" when none.
    QString m_pressedId;
    QList<Row> m_rows;
    QString m_markedId;
};
