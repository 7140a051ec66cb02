#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The title bar of a pushed page: a back arrow that closes the page, and the
// page's title. (Escape closes the page as well, through the page stack.)
class PageTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit PageTitleBar(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QToolButton *backButton() const { return m_back; }

Q_SIGNALS:
    void backRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QToolButton *m_back;
    QLabel *m_title;
};
