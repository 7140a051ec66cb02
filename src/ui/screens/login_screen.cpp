/*
 * Runs a two-step sign-in: an address stage checks the server through the notifier's
 * checkServer(), then a credentials stage signs in through login(), and where the server demands
 * it, fetches and shows terms and sends their acceptance. Everything visible is derived in
 * render() from a few members: m_serverChecked picks the stage, m_isLoading drives the busy rings,
 * m_plainHttpOffer the plain-HTTP button, and m_errorMessage, a callable run again on every render
 * so its text follows the language. Each coroutine keeps a QPointer to the screen and a number
 * from m_run across its awaits and drops its result when the screen is gone or the number has
 * moved on; this is how cancelWait() and goBack() discard answers still in flight. fitToHeight()
 * runs after every render and resize.
 */
#include "ui/screens/login_screen.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/app_footer.h"
#include "ui/widgets/button_progress.h"
#include "ui/widgets/program_icon.h"
#include "ui/screens/terms_dialog.h"
#include "core/services/korvel_api.h"
#include "core/services/server_address.h"
#include "core/services/server_check_problem.h"
#include "core/services/sign_in_problem.h"
#include "core/services/terms_acceptance_required.h"
#include "core/services/outside_text.h"
#include "core/services/url_launcher.h"
#include "ui/theme/color_contrast.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/svg_icon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

// The column of header, error and fields stops widening at this many pixels in wide windows.
constexpr int columnMaxWidth = 360;

// One line of text cut with an ellipsis where it does not fit; the whole text
// is its tooltip.
class ElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // A minimum width of zero lets layouts squeeze the label below its text, which paintEvent then
    // cuts with an ellipsis; the height hint is kept.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    // Paints the text itself so it is elided to the contents width: a long address in a narrow box
    // ends in "…" instead of pushing the box wider.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

// Starts from the widget's own font, so the family follows the application and only the size and
// weight change.
QFont fontOf(const QWidget *widget, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QLabel *fieldLabel(QWidget *parent)
{
    auto *label = plainText(new QLabel(parent));
    label->setFont(fontOf(label, 14, QFont::Medium));
    return label;
}

QLineEdit *textField(QWidget *parent, const char *name, Qt::InputMethodHints hints)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    // Addresses, e-mails and passwords are never auto-capitalised or predicted, whatever hints the
    // caller passes.
    field->setInputMethodHints(hints | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    field->setFont(fontOf(field, 14));
    // A minimum height of 44 px keeps every field the same height regardless of font.
    field->setMinimumHeight(44);
    return field;
}

QPushButton *primaryButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("variant", QStringLiteral("primary"));
    // Primary buttons fill the column's width at a fixed height.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// ConnectionFailed and any value the switch does not name end in the general connection-failed
// message.
LoginScreen::Message messageFor(ServerCheckProblem problem)
{
    switch (problem) {
    case ServerCheckProblem::HostNotFound: return &AppLocalizations::errorHostNotFound;
    case ServerCheckProblem::ConnectionRefused: return &AppLocalizations::errorConnectionRefused;
    case ServerCheckProblem::TimedOut: return &AppLocalizations::errorServerUnreachable;
    case ServerCheckProblem::TooSlow: return &AppLocalizations::errorServerTooSlow;
    case ServerCheckProblem::Certificate: return &AppLocalizations::errorCertificate;
    case ServerCheckProblem::SecureConnection: return &AppLocalizations::errorSecureConnection;
    case ServerCheckProblem::NotKorvelServer: return &AppLocalizations::errorNotKorvelServer;
    case ServerCheckProblem::ServerError: return &AppLocalizations::errorServerError;
    case ServerCheckProblem::ConnectionFailed: break;
    }
    return &AppLocalizations::errorConnectionFailed;
}

// ServerFailed and any value the switch does not name end in the general sign-in-failed message.
LoginScreen::Message messageFor(SignInProblem problem)
{
    switch (problem) {
    case SignInProblem::InvalidCredentials: return &AppLocalizations::errorInvalidCredentials;
    case SignInProblem::ServerUnreachable: return &AppLocalizations::errorServerUnreachable;
    case SignInProblem::ServerTooSlow: return &AppLocalizations::errorServerTooSlow;
    case SignInProblem::SingleSignOnRequired: return &AppLocalizations::errorSingleSignOnRequired;
    case SignInProblem::AdminLoginRequired: return &AppLocalizations::errorAdminLoginRequired;
    case SignInProblem::PendingSignInExpired: return &AppLocalizations::errorSignInExpired;
    case SignInProblem::ServerFailed: break;
    }
    return &AppLocalizations::errorSignInFailed;
}

// Starts a task and lets it run on its own; the screen methods it runs catch
// every failure themselves.
void start(QCoro::Task<> task)
{
    Q_UNUSED(task);
}

} // namespace

// The stage builders set the field and button pointers that the address prefill, renderColors()
// and retranslate() use below, so those calls must come after buildServerStage() and
// buildCredentialsStage().
LoginScreen::LoginScreen(AppNotifier &notifier, std::shared_ptr<UrlLauncher> launcher,
                         const ThemeController &theme, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_launcher(launcher)
    , m_theme(theme)
{
    auto *column = new QWidget(this);
    column->setMaximumWidth(columnMaxWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);

    // The picture, the name and the line under it; given up, in parts, where
    // the window is too low (see fitToHeight).
    m_header = new QWidget(column);
    auto *header = new QVBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 28);
    header->setSpacing(0);
    m_icon = new ProgramIcon(72, m_theme, m_header);
    header->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_title = plainText(new QLabel(m_header));
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setProperty("variant", QStringLiteral("titleLarge"));
    m_title->setFont(fontOf(m_title, 24, QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setContentsMargins(0, 16, 0, 0);
    header->addWidget(m_title);
    m_subtitle = plainText(new QLabel(m_header));
    m_subtitle->setProperty("variant", QStringLiteral("secondary"));
    m_subtitle->setFont(fontOf(m_subtitle, 14));
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    m_subtitle->setContentsMargins(0, 6, 0, 0);
    header->addWidget(m_subtitle);
    columnLayout->addWidget(m_header);

    m_error = plainText(new QLabel(column));
    m_error->setObjectName(QStringLiteral("errorMessage"));
    m_error->setFont(fontOf(m_error, 13, QFont::Medium));
    m_error->setWordWrap(true);
    columnLayout->addWidget(m_error);
    m_serverStage = buildServerStage();
    m_credentialsStage = buildCredentialsStage();
    columnLayout->addWidget(m_serverStage);
    columnLayout->addWidget(m_credentialsStage);

    // The column is centred and scrolls when the window is too low for it.
    auto *page = new QWidget;
    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(24, 24, 24, 8);
    pageLayout->addStretch(1);
    // Stretches of 1, 100 and 1 give the column nearly all the width up to its maximum and centre
    // it when the window is wider.
    pageLayout->addWidget(column, 100, Qt::AlignVCenter);
    pageLayout->addStretch(1);
    m_column = column;
    auto *scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area itself takes no focus, so Tab goes straight between the fields and buttons.
    scroll->setFocusPolicy(Qt::NoFocus);

    // m_launcher holds its own copy of the pointer, so the parameter can be moved into the footer
    // here.
    m_footer = new AppFooter(std::move(launcher), m_theme, this);
    m_footer->setVersionShown(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_footer);

    // The address of the last sign-in stays after a sign-out.
    const QString lastAddress = notifier.state().serverUrl().value_or(QString());
    m_serverField->setText(lastAddress);
    // The server ended the session: back to the credentials for the same server.
    if (notifier.sessionEnded() && !lastAddress.isEmpty()) {
        // The stage is marked checked without a check being run, so m_serverVersion stays empty
        // and the server box shows only the address.
        m_serverChecked = true;
        m_errorMessage = &AppLocalizations::errorSessionEnded;
    }
    // Signed out, but not everything of it could be written down.
    if (const std::optional<QString> location = notifier.signOutNotStoredIn())
        m_errorMessage = [location = *location] { return AppLocalizations::errorSignOutNotStored(location); };
    // The settings could not be read, so the sign-in was not found: say where they went.
    else if (const QString aside = notifier.settingsSetAsidePath(); !aside.isEmpty() && !notifier.state().isLoggedIn())
        m_errorMessage = [aside] { return AppLocalizations::settingsSetAside(aside); };

    // Colours are applied once now and again on each theme change; the error box and the server
    // box carry their own stylesheets.
    connect(&m_theme, &ThemeController::themeChanged, this, &LoginScreen::renderColors);
    renderColors();
    retranslate();
}

LoginScreen::~LoginScreen() = default;

QWidget *LoginScreen::buildServerStage()
{
    auto *stage = new QWidget(this);
    auto *layout = new QVBoxLayout(stage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_serverLabel = fieldLabel(stage);
    m_serverField = textField(stage, "serverField", Qt::ImhUrlCharactersOnly);
    m_serverLabel->setBuddy(m_serverField);
    m_continueButton = primaryButton(stage, "continueButton");
    // The progress ring's colour is read once here from the primary button's text colour.
    m_continueProgress = new ButtonProgress(m_continueButton);
    m_continueProgress->ring()->setColor(m_theme.theme().primaryButton.text);

    layout->addWidget(m_serverLabel);
    layout->addSpacing(8);
    layout->addWidget(m_serverField);
    // Offered where an address without a scheme was tried over HTTPS on the
    // local network and no connection came about.
    m_plainHttpButton = new QPushButton(stage);
    m_plainHttpButton->setObjectName(QStringLiteral("plainHttpButton"));
    m_plainHttpButton->setProperty("variant", QStringLiteral("text"));
    m_plainHttpButton->setCursor(Qt::PointingHandCursor);
    m_plainHttpButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Puts the offered plain HTTP address in the field and checks it; checkServer() clears the
    // offer, so the button hides once the check begins.
    connect(m_plainHttpButton, &QPushButton::clicked, this, [this] {
        m_serverField->setText(m_plainHttpOffer);
        start(checkServer());
    });
    layout->addSpacing(8);
    layout->addWidget(m_plainHttpButton, 0, Qt::AlignLeft);
    layout->addSpacing(16);
    layout->addWidget(m_continueButton);

    // A paste over a typed "https://" that doubles the scheme means the pasted address.
    connect(m_serverField, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Any edit withdraws the plain HTTP offer, since it was made for the address as it stood;
        // render() hides the button at once.
        m_plainHttpOffer.clear();
        render();
        const QString address = ServerAddress::fromTyped(text);
        if (address != text.trimmed())
            m_serverField->setText(address);
    });
    // Enter and the button both start a check; checkServer() ignores a second start while one
    // runs.
    connect(m_serverField, &QLineEdit::returnPressed, this, [this] { start(checkServer()); });
    connect(m_continueButton, &QPushButton::clicked, this, [this] { start(checkServer()); });
    return stage;
}

QWidget *LoginScreen::buildCredentialsStage()
{
    auto *stage = new QWidget(this);
    auto *layout = new QVBoxLayout(stage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The checked server, with the way back to change it.
    auto *serverBox = new QFrame(stage);
    serverBox->setObjectName(QStringLiteral("checkedServer"));
    m_serverBox = serverBox;
    auto *boxLayout = new QHBoxLayout(serverBox);
    boxLayout->setContentsMargins(8, 8, 12, 8);
    boxLayout->setSpacing(10);
    m_backButton = new QToolButton(serverBox);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->setIcon(SvgIcon::icon(SvgIcon::Name::Back));
    m_backButton->setIconSize({18, 18});
    m_backButton->setFixedSize(36, 36);
    m_backButton->setCursor(Qt::PointingHandCursor);
    m_checkedAddress = new ElidedLabel(serverBox);
    m_checkedAddress->setObjectName(QStringLiteral("checkedAddress"));
    // The address is given no say in the box's width, so a long one is cut short rather than
    // widening the column.
    m_checkedAddress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_checkedAddress->setFont(fontOf(m_checkedAddress, 14, QFont::Medium));
    m_checkedVersion = plainText(new QLabel(serverBox));
    m_checkedVersion->setObjectName(QStringLiteral("checkedVersion"));
    m_checkedVersion->setProperty("variant", QStringLiteral("secondary"));
    m_checkedVersion->setFont(fontOf(m_checkedVersion, 12));
    // An empty version still takes its line.
    m_checkedVersion->setMinimumHeight(m_checkedVersion->fontMetrics().height());
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_checkedAddress);
    texts->addWidget(m_checkedVersion);
    boxLayout->addWidget(m_backButton, 0, Qt::AlignVCenter);
    boxLayout->addLayout(texts, 1);

    m_emailLabel = fieldLabel(stage);
    m_emailField = textField(stage, "emailField", Qt::ImhEmailCharactersOnly);
    m_emailLabel->setBuddy(m_emailField);
    m_passwordLabel = fieldLabel(stage);
    // Sensitive and hidden-text hints keep input methods from storing or suggesting the password.
    m_passwordField = textField(stage, "passwordField", Qt::ImhSensitiveData | Qt::ImhHiddenText);
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    m_passwordLabel->setBuddy(m_passwordField);
    m_signInButton = primaryButton(stage, "signInButton");
    m_signInProgress = new ButtonProgress(m_signInButton);
    m_signInProgress->ring()->setColor(m_theme.theme().primaryButton.text);

    layout->addWidget(serverBox);
    layout->addSpacing(20);
    layout->addWidget(m_emailLabel);
    layout->addSpacing(8);
    layout->addWidget(m_emailField);
    layout->addSpacing(16);
    layout->addWidget(m_passwordLabel);
    layout->addSpacing(8);
    layout->addWidget(m_passwordField);
    layout->addSpacing(24);
    layout->addWidget(m_signInButton);

    connect(m_backButton, &QToolButton::clicked, this, &LoginScreen::goBack);
    // Enter in the e-mail field moves on to the password instead of signing in.
    connect(m_emailField, &QLineEdit::returnPressed, m_passwordField, [this] { m_passwordField->setFocus(); });
    connect(m_passwordField, &QLineEdit::returnPressed, this, [this] { start(login()); });
    connect(m_signInButton, &QPushButton::clicked, this, [this] { start(login()); });
    return stage;
}

// The message is produced at each call, so it is always in the current language; with none set the
// result is empty.
QString LoginScreen::errorMessage() const
{
    return m_errorMessage ? m_errorMessage() : QString();
}

void LoginScreen::changeEvent(QEvent *event)
{
    // The base class handles the event first, then texts are rebuilt for a language change.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void LoginScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape first ends a wait, then goes back to the address.
    if (event->key() == Qt::Key_Escape && m_isLoading) {
        // cancelWait() may refuse while a token is being stored; the key is still accepted, so a
        // refused cancel does not fall through to going back.
        cancelWait();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_serverChecked) {
        goBack();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new height may fit more or less of the header, so the fit is tried again on each resize.
    fitToHeight();
}

// A low window, or a long error, first gives up the picture and the subtitle,
// so that the fields and their button stay in view above the footer.
void LoginScreen::fitToHeight()
{
    // Returns until the scroll area and the column exist.
    if (!m_scroll || !m_column)
        return;
    // The page layout's top and bottom margins count against the viewport along with the column's
    // own height.
    const QMargins margins = m_column->parentWidget()->layout()->contentsMargins();
    const auto fits = [&] {
        // Both layouts are invalidated so sizeHint() reflects the visibility just changed rather
        // than a cached size.
        m_header->layout()->invalidate();
        m_column->layout()->invalidate();
        return m_column->layout()->sizeHint().height() + margins.top() + margins.bottom()
            <= m_scroll->viewport()->height();
    };
    // Everything is shown first, so a window that grew again gets back what an earlier, lower size
    // hid.
    m_header->setVisible(true);
    m_icon->setVisible(true);
    m_subtitle->setVisible(true);
    if (fits())
        return;
    m_icon->setVisible(false);
    m_subtitle->setVisible(false);
    if (fits())
        return;
    m_header->setVisible(false);
}

// Focus is set only on the first show; later shows leave the user's focus where it was.
void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Ready for typing: the cursor after any address kept from the last sign-in.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_serverChecked) {
            m_emailField->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_serverField->setFocus(Qt::OtherFocusReason);
        // Puts the cursor at the end of a kept address without selecting it, so typing extends it.
        m_serverField->end(false);
    }
}

// Ends in render(), because the error text, the plain HTTP button's text and the header's height
// all depend on the language.
void LoginScreen::retranslate()
{
    m_title->setText(AppLocalizations::loginTitle());
    m_subtitle->setText(AppLocalizations::loginSubtitle());
    m_serverLabel->setText(AppLocalizations::loginServerUrl());
    m_serverField->setPlaceholderText(AppLocalizations::loginServerUrlPlaceholder());
    m_serverField->setAccessibleName(AppLocalizations::loginServerUrl());
    m_continueProgress->setText(AppLocalizations::loginContinue());
    const QString back = AppLocalizations::commonBack();
    m_backButton->setAccessibleName(back);
    m_backButton->setToolTip(back);
    m_emailLabel->setText(AppLocalizations::loginEmail());
    m_emailField->setPlaceholderText(AppLocalizations::loginEmailPlaceholder());
    m_emailField->setAccessibleName(AppLocalizations::loginEmail());
    m_passwordLabel->setText(AppLocalizations::loginPassword());
    m_passwordField->setPlaceholderText(AppLocalizations::loginPasswordPlaceholder());
    m_passwordField->setAccessibleName(AppLocalizations::loginPassword());
    m_signInProgress->setText(AppLocalizations::loginSubmit());
    render();
}

void LoginScreen::render()
{
    m_error->setText(errorMessage());
    m_error->setVisible(m_errorMessage != nullptr);

    m_serverStage->setVisible(!m_serverChecked);
    // A "&" in an address is no mnemonic.
    m_plainHttpButton->setText(
        AppLocalizations::loginTryPlainHttp(QString(m_plainHttpOffer).replace(u'&', QStringLiteral("&&"))));
    // The plain HTTP offer is hidden while a check or sign-in runs.
    m_plainHttpButton->setVisible(!m_plainHttpOffer.isEmpty() && !m_isLoading);
    m_credentialsStage->setVisible(m_serverChecked);
    // Only the current stage's button shows the busy ring.
    m_continueProgress->setBusy(m_isLoading && !m_serverChecked);
    m_signInProgress->setBusy(m_isLoading && m_serverChecked);

    const QString address = m_serverField->text().trimmed();
    m_checkedAddress->setText(address);
    m_checkedAddress->setToolTip(plainToolTip(address));
    // The version shows only after a check has supplied one, even when that version is empty text.
    m_checkedVersion->setText(OutsideText::isolated(m_serverVersion.value_or(QString())));
    m_checkedVersion->setVisible(m_serverVersion.has_value());
    fitToHeight();
}

void LoginScreen::renderColors()
{
    const AppTheme &theme = m_theme.theme();
    const QColor error = theme.error;
    // Builds a CSS rgba() from the error colour; alpha 0.15 gives 38 and 0.25 gives 64 out of 255.
    const auto tint = [&error](double alpha) {
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(error.red())
            .arg(error.green())
            .arg(error.blue())
            .arg(qRound(alpha * 255));
    };
    // The text in a shade of the error's red that reads on the box's own tint.
    const QColor text = readableShade(error, {mixed(theme.background, error, 0.15)}, minimumTextContrast);
    m_error->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; border: 1px solid %3;"
                                          " border-radius: 10px; padding: 10px 12px; margin-bottom: 16px; }")
                               .arg(text.name(), tint(0.15), tint(0.25)));
    // The box and its back button are outlined, the button's outline turns
    // to the accent with the keyboard's focus.
    m_serverBox->setStyleSheet(QStringLiteral("QFrame#checkedServer { border: 1px solid %1; border-radius: %2px; }"
                                              " QToolButton { border: 1px solid %1; border-radius: 8px; }"
                                              " QToolButton:focus { border-color: %3; }")
                                   .arg(theme.divider.name())
                                   .arg(theme.cornerRadius)
                                   .arg(theme.focusRing.name()));
}

// Validates the address before anything goes out, then awaits the notifier's check; a failure
// picks a message from the problem class, and success moves to the credentials stage with the
// address the server reported.
QCoro::Task<> LoginScreen::checkServer()
{
    if (m_isLoading)
        co_return;
    // "board.example.com" means its HTTPS address.
    const QString typed = ServerAddress::fromTyped(m_serverField->text());
    const QString address = ServerAddress::withDefaultScheme(typed);
    const bool schemeAssumed = address != typed;
    // Every new check withdraws an earlier plain HTTP offer; a failure below may make a new one.
    m_plainHttpOffer.clear();
    if (!ServerAddress::isUsable(address)) {
        // These early failures are reported without setting m_isLoading or touching m_run.
        fail(&AppLocalizations::errorInvalidServerUrl, m_serverField);
        co_return;
    }
    // A password in the address would be stored and shown in the clear.
    if (!QUrl(address).userInfo().isEmpty()) {
        fail(&AppLocalizations::errorCredentialsInAddress, m_serverField);
        co_return;
    }
    // From here the screen is busy and any earlier error is cleared before the request goes out.
    m_isLoading = true;
    m_errorMessage = nullptr;
    render();

    const QPointer<LoginScreen> self(this);
    // cancelWait() and goBack() raise m_run, so a result arriving after either no longer matches
    // run and is dropped.
    const quint64 run = ++m_run;
    std::optional<ServerCheck> check;
    std::exception_ptr failure;
    try {
        // A failure is kept as an exception pointer so serverCheckProblem() can classify it after
        // the await.
        check = co_await m_notifier.checkServer(address);
    } catch (...) {
        failure = std::current_exception();
    }
    // The screen may have been deleted, or the wait cancelled, while the request ran; in either
    // case nothing here may be touched.
    if (!self || run != m_run)
        co_return;
    m_isLoading = false;
    if (!check) {
        const bool secure = QUrl(address).scheme().compare(u"https", Qt::CaseInsensitive) == 0;
        // Whether the address was HTTPS goes into classifying the problem.
        const ServerCheckProblem problem = serverCheckProblem(failure, secure);
        // Said which address was tried, when it was not the one typed.
        Message message = messageFor(problem);
        if (schemeAssumed)
            message = [message, address] { return message() + u'\n' + AppLocalizations::loginTriedAddress(address); };
        if (schemeAssumed && isConnectionProblem(problem) && ServerAddress::isLocalNetwork(address))
            m_plainHttpOffer = ServerAddress::asPlainHttp(address);
        fail(message, m_serverField);
        co_return;
    }
    // Where the server moved us (http to https), that is the address from now on.
    if (check->serverUrl != ServerAddress::withoutTrailingSlashes(address))
        m_serverField->setText(check->serverUrl);
    else if (address != m_serverField->text().trimmed())
        m_serverField->setText(address);
    // A version is a few characters; a server may send pages.
    m_serverVersion = OutsideText::bounded(check->version, 40);
    m_serverChecked = true;
    render();
    // Moves to the e-mail field, since the address stage and its field are now hidden.
    m_emailField->setFocus(Qt::OtherFocusReason);
}

// Sends the typed credentials with the checked address; terms required by the server continue in
// askForTerms() on the same run, and any other failure ends in signInFailed().
QCoro::Task<> LoginScreen::login()
{
    if (m_isLoading)
        co_return;
    const QString user = m_emailField->text().trimmed();
    const QString password = m_passwordField->text();
    // Focus goes to the e-mail field when it is empty, otherwise to the password.
    if (user.isEmpty() || password.isEmpty()) {
        fail(&AppLocalizations::errorFillAllFields, user.isEmpty() ? m_emailField : m_passwordField);
        co_return;
    }
    m_isLoading = true;
    m_errorMessage = nullptr;
    render();

    const QPointer<LoginScreen> self(this);
    const quint64 run = ++m_run;
    // The address is taken from the field, which checkServer() left holding the checked address.
    const QString address = ServerAddress::fromTyped(m_serverField->text());
    bool signedIn = false;
    std::optional<QString> pendingToken;
    Message problem = nullptr;
    try {
        co_await m_notifier.login(address, user, password);
        signedIn = true;
    } catch (const TermsAcceptanceRequired &terms) {
        pendingToken = terms.pendingToken();
    } catch (...) {
        problem = messageFor(signInProblem(std::current_exception()));
    }
    // Signed in: the shell replaces this screen, still busy until then.
    if (!self || signedIn || run != m_run)
        co_return;
    if (pendingToken) {
        // The same run number is passed on, so a cancel during the terms fetch also discards it.
        co_await askForTerms(address, *pendingToken, run);
        co_return;
    }
    signInFailed(problem);
}

// Fetches the terms in the program's language where the server has them and
// shows them; the sign-in stays busy until the user answers.
QCoro::Task<> LoginScreen::askForTerms(QString serverUrl, QString pendingToken, quint64 run)
{
    const QPointer<LoginScreen> self(this);
    std::optional<SignInTerms> terms;
    Message problem = nullptr;
    try {
        // Asks for the terms in the language of the default locale.
        terms = co_await m_notifier.signInTerms(QLocale::languageToCode(QLocale().language()));
    } catch (...) {
        const SignInProblem cause = signInProblem(std::current_exception());
        // A server that cannot be reached or is too slow gets its own message; every other failure
        // reads as terms unavailable.
        const bool noAnswer = cause == SignInProblem::ServerUnreachable || cause == SignInProblem::ServerTooSlow;
        problem = noAnswer ? messageFor(cause) : &AppLocalizations::errorTermsUnavailable;
    }
    // Same guard as in login(), against a deleted screen or a cancelled wait.
    if (!self || run != m_run)
        co_return;
    if (!terms) {
        signInFailed(problem);
        co_return;
    }
    showTerms(*terms, serverUrl, pendingToken);
}

// The dialog is parented to the screen; m_isLoading stays set while it is open, so the buttons
// stay busy until the user answers.
void LoginScreen::showTerms(const SignInTerms &terms, const QString &serverUrl, const QString &pendingToken)
{
    auto *dialog = new TermsDialog(terms, m_launcher, m_theme, this);
    const QString signature = terms.signature;
    // The signature of the shown terms is captured and sent back with the acceptance; declining
    // ends the attempt with its own message.
    connect(dialog, &OverlayDialog::finished, this, [this, serverUrl, pendingToken, signature](int result) {
        if (result == OverlayDialog::Accepted)
            start(acceptTerms(serverUrl, pendingToken, signature));
        else
            signInFailed(&AppLocalizations::errorTermsDeclined);
    });
    dialog->open();
}

QCoro::Task<> LoginScreen::acceptTerms(QString serverUrl, QString pendingToken, QString signature)
{
    const QPointer<LoginScreen> self(this);
    // A fresh run number, since the terms dialog's answer starts a new request that cancelWait()
    // must be able to discard.
    const quint64 run = ++m_run;
    bool signedIn = false;
    Message problem = nullptr;
    try {
        co_await m_notifier.acceptTerms(serverUrl, pendingToken, signature);
        signedIn = true;
    } catch (...) {
        problem = messageFor(signInProblem(std::current_exception(), true));
    }
    if (!self || signedIn || run != m_run)
        co_return;
    signInFailed(problem);
}

// Clears the busy state first, so the render inside fail() shows the credentials stage ready
// again.
void LoginScreen::signInFailed(Message message)
{
    m_isLoading = false;
    fail(message, m_passwordField);
}

// Sets the message and renders before moving focus, because the busy button took focus away.
void LoginScreen::fail(Message message, QLineEdit *field)
{
    m_errorMessage = message;
    render();
    // Back to the field to correct (a busy button gave its focus away).
    field->setFocus(Qt::OtherFocusReason);
    // The password is selected so retyping replaces it.
    if (field == m_passwordField)
        field->selectAll();
}

// Returns true when nothing is waiting or the wait was dropped, false when the notifier refused to
// cancel a sign-in, in which case nothing changes.
bool LoginScreen::cancelWait()
{
    if (!m_isLoading)
        return true;
    // A token on its way into storage is let through: the wait is short.
    if (m_serverChecked && !m_notifier.cancelSignIn())
        return false;
    // Raising m_run makes the pending coroutine discard its result when it arrives; during a
    // server check the request itself goes on.
    ++m_run;
    m_isLoading = false;
    render();
    // Focus returns to the field of the current stage.
    QLineEdit *field = m_serverChecked ? m_passwordField : m_serverField;
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

// Does nothing while a refused cancel leaves a sign-in running; otherwise the address stays in the
// field, and the version, error and credentials are dropped.
void LoginScreen::goBack()
{
    if (!cancelWait())
        return;
    m_serverChecked = false;
    m_serverVersion.reset();
    m_errorMessage = nullptr;
    // The credentials are cleared, so they are not left in the fields for another server.
    m_emailField->clear();
    m_passwordField->clear();
    render();
    m_serverField->setFocus(Qt::OtherFocusReason);
}
