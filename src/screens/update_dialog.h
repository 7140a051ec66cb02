#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

// Tells that a newer release exists and offers to download it: "Later"
// closes it, "Download" closes it and then calls onDownload. A click outside
// it or Escape close it like "Later". It deletes itself when closed.
//
//     (new UpdateDialog(info.version, [] { ... }, this))->open();
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    UpdateDialog(QString version, std::function<void()> onDownload, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *textLabel() const { return m_text; }
    QPushButton *laterButton() const { return m_later; }
    QPushButton *downloadButton() const { return m_download; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _download();
    void retranslate();

    QString m_version;
    std::function<void()> m_onDownload;
    QLabel *m_title;
    QLabel *m_text;
    QPushButton *m_later;
    QPushButton *m_download;
};
