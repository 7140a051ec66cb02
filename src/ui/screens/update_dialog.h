#pragma once

#include "ui/widgets/overlay_dialog.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;

// Tells, inside the program's window, that a newer release exists and offers
// to download it: "Later" closes it, "Download" (the default) closes it and
// then calls onDownload. A click beside it or Escape close it like "Later".
// It deletes itself when closed.
//
//     (new UpdateDialog(info.version, [] { ... }, theme, this))->open();
class UpdateDialog : public OverlayDialog
{
    Q_OBJECT

public:
    UpdateDialog(QString version, std::function<void()> onDownload, const ThemeController &theme, QWidget *parent);

    QPushButton *laterButton() const { return m_later; }
    QPushButton *downloadButton() const { return m_download; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QString m_version;
    std::function<void()> m_onDownload;
    QPushButton *m_later;
    QPushButton *m_download;
};
