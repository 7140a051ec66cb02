#pragma once

#include <QPlainTextEdit>

// A multi-line text field that grows with its text from a minimum to a
// maximum number of lines (3 and 5 unless given), then scrolls. Tab leaves
// the field; Enter makes a new line.
//
//     auto *description = new DescriptionEdit(form);
//     column->addWidget(description);
class DescriptionEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DescriptionEdit(QWidget *parent = nullptr, int minimumLines = 3, int maximumLines = 5);

    int minimumLines() const { return m_minimumLines; }
    int maximumLines() const { return m_maximumLines; }

public slots:
    // Adds `lines` after the text on a line of their own, as one step of the
    // undo history.
    void appendLines(const QString &lines);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitToText();

    const int m_minimumLines;
    const int m_maximumLines;
};
