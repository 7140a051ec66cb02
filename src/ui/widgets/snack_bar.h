#pragma once

// A short message at the bottom of a window that goes away by itself after
// about four seconds (or at a click on it). Green for a success, red for a
// failure, the theme's neutral colours otherwise. A window shows one at a
// time: a new message replaces the one on screen.
//
// Screens call it after an await, with a QPointer to themselves: a screen that
// is gone passes nullptr, and nothing is shown.
//
//     QPointer<QWidget> self = this;
//     co_await ...;
//     SnackBar::showSuccess(self, AppLocalizations::successCardCreated());

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class QVariantAnimation;

class SnackBar : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Neutral, Success, Error };

    static constexpr int defaultDurationMs = 4000;

    // Shows `text` at the bottom of `host`'s window. Returns the snack bar, or
    // nullptr when `host` is null (gone).
    static SnackBar *showMessage(QWidget *host, const QString &text, Kind kind = Kind::Neutral);
    static SnackBar *showSuccess(QWidget *host, const QString &text);
    static SnackBar *showError(QWidget *host, const QString &text);
    // The snack bar shown in `window` at the moment, if any.
    static SnackBar *current(const QWidget *window);

    // Snack bars in `owner`'s window stay off the area `area` returns (in
    // `owner`'s coordinates) while `owner` is visible: the control a message
    // reports on, or the card it names. They move above it, else below it,
    // else to the window's top. The area lives as long as `owner`.
    static void keepClear(QWidget *owner, std::function<QRect()> area);

    // How long each snack bar stays; tests shorten it.
    static void setDuration(int milliseconds);
    static int duration();

    QString text() const;
    Kind kind() const { return m_kind; }
    QColor backgroundColor() const;
    QColor textColor() const;

    // Hides the message at once and deletes it.
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    SnackBar(QWidget *window, const QString &text, Kind kind);
    void place();
    QList<QRect> areasToKeepClear() const;
    void announce();

    Kind m_kind;
    QLabel *m_label;
    QTimer *m_timer;
    QVariantAnimation *m_rise;
};
