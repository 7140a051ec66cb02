#pragma once

#include "core/providers/app_notifier.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class AppFooter;
class AppNotifier;
struct SignInTerms;
class ButtonProgress;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class ThemeController;
class UrlLauncher;

// Signs the user in, in two stages: the server address, checked by asking the
// server for its bootstrap description; then the user name or e-mail address
// and the password, handed to the notifier's login. Shown while no one is
// signed in; a successful sign-in changes the state and the shell replaces
// this screen, which itself navigates nowhere.
//
// A server that wants its terms accepted first gets them shown in a
// TermsDialog; accepting completes the sign-in, declining returns to the
// credentials. After the server ended the session the screen opens at the
// credentials for the same server, saying so; after a sign-out whose settings
// could not be written, it says where.
//
// The screen shows its own error text, never the state's. Enter in the
// address field continues, in the user field moves on to the password, in the
// password field signs in. Escape ends a server check or sign-in under way,
// keeping what was typed; otherwise, in the second stage, it goes back to the
// first, as the back button does at any time.
class LoginScreen : public QWidget
{
    Q_OBJECT

public:
    // A text in the user's language, worded when shown.
    using Message = std::function<QString()>;

    // Checks servers and signs in through `notifier`; opens the author's
    // website with `launcher`.
    LoginScreen(AppNotifier &notifier, std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme,
                QWidget *parent = nullptr);
    ~LoginScreen() override;

    // The second stage (user and password) is shown.
    bool isServerChecked() const { return m_serverChecked; }
    // A server check or a sign-in is under way.
    bool isLoading() const { return m_isLoading; }
    // The error shown above the fields, "" when none.
    QString errorMessage() const;
    // The version the server reported; absent before a successful check.
    std::optional<QString> serverVersion() const { return m_serverVersion; }

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildServerStage();
    QWidget *buildCredentialsStage();
    void retranslate();
    void render();
    void renderColors();
    void fitToHeight();

    QCoro::Task<> checkServer();
    QCoro::Task<> login();
    QCoro::Task<> askForTerms(QString serverUrl, QString pendingToken, quint64 run);
    void showTerms(const SignInTerms &terms, const QString &serverUrl, const QString &pendingToken);
    QCoro::Task<> acceptTerms(QString serverUrl, QString pendingToken, QString signature);
    void signInFailed(Message message);
    // Goes back to the address, ending any wait first.
    void goBack();
    // Ends the server check or sign-in under way, keeping what was typed;
    // false when the sign-in is too far along to be given up.
    bool cancelWait();
    void fail(Message message, QLineEdit *field);

    AppNotifier &m_notifier;
    std::shared_ptr<UrlLauncher> m_launcher;
    const ThemeController &m_theme;

    bool m_isLoading = false;
    // Counts server checks and sign-ins; one given up with Escape or Back is
    // ignored when it ends.
    quint64 m_run = 0;
    Message m_errorMessage = nullptr;
    std::optional<QString> m_serverVersion;
    bool m_serverChecked = false;
    // The plain HTTP address offered after an assumed HTTPS one failed; "" when none.
    QString m_plainHttpOffer;
    bool m_shownOnce = false;

    QWidget *m_column = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_error = nullptr;

    QWidget *m_serverStage = nullptr;
    QLabel *m_serverLabel = nullptr;
    QLineEdit *m_serverField = nullptr;
    QPushButton *m_plainHttpButton = nullptr;
    QPushButton *m_continueButton = nullptr;
    ButtonProgress *m_continueProgress = nullptr;

    QWidget *m_credentialsStage = nullptr;
    QFrame *m_serverBox = nullptr;
    QToolButton *m_backButton = nullptr;
    QLabel *m_checkedAddress = nullptr;
    QLabel *m_checkedVersion = nullptr;
    QLabel *m_emailLabel = nullptr;
    QLineEdit *m_emailField = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLineEdit *m_passwordField = nullptr;
    QPushButton *m_signInButton = nullptr;
    ButtonProgress *m_signInProgress = nullptr;

    AppFooter *m_footer = nullptr;
};
