#pragma once

#include <QLineEdit>

class QLabel;

// The one-line title field of a card form. It takes at most what the server
// accepts as a card's name (in UTF-16 units), and a small counter
// ("950 / 1024") tells how close the title is once it nears that limit; the
// form places counter() under the field. A paste of several lines keeps the
// first non-empty one here and hands the others on, for the description:
// the title is one line wherever it is shown.
//
//     auto *title = new CardTitleEdit(form);
//     addCaptionedField(column, title);
//     column->addWidget(title->counter(), 0, Qt::AlignRight);
//     connect(title, &CardTitleEdit::extraLinesPasted, description, &DescriptionEdit::appendLines);
class CardTitleEdit : public QLineEdit
{
    Q_OBJECT

public:
    // The server refuses longer names.
    static constexpr int maximumTitleLength = 1024;
    // From this length on the counter shows.
    static constexpr int counterFrom = 900;

    // `parent` also holds the counter until the form lays it out.
    explicit CardTitleEdit(QWidget *parent);

    QLabel *counter() const { return m_counter; }

    // Puts `text` in at the cursor as a paste does: a single line as it is;
    // of several lines the first non-empty one, the others handed on.
    void insertPasted(const QString &text);

signals:
    // The lines of a paste after the one the title took, blank lines at
    // either end dropped.
    void extraLinesPasted(const QString &lines);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void renderCounter();

    QLabel *m_counter;
};
