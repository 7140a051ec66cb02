#include "ui/widgets/hotkey_picker_dialog.h"

#include "core/l10n/app_localizations.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/svg_icon.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int iconSide = 20;
constexpr int fieldRadius = 8;
// From the field's edge to its icon and text.
constexpr int fieldPaddingX = 16;
constexpr int fieldPaddingY = 14;
// Between the field's border and the keyboard focus ring inside it.
constexpr int focusRingInset = 2;
constexpr int focusRingWidth = 1;

QFont fontOf(QFont font, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QLabel *wrappedLabel(QWidget *parent, int pixelSize, const QString &variant)
{
    auto *label = plainText(new QLabel(parent));
    label->setFont(fontOf(label->font(), pixelSize));
    label->setWordWrap(true);
    label->setProperty("variant", variant);
    return label;
}

// The key to name. Qt reports the symbol a key types, so Shift turns the
// digit row into punctuation ("%" for 5 on US keyboards) and other scripts
// turn letters into their own. The global hotkey names the key itself, and
// its native code still tells which one it was: Windows virtual keys and
// X11 keysyms agree on '0'-'9' and 'A'-'Z', and on X11 (evdev) the digit
// row is keycodes 10 ("1") to 19 ("0").
QKeyCombination keyOf(const QKeyEvent &event)
{
    const QKeyCombination reported = event.keyCombination();
    if (HotkeyPickerDialog::_getKeyLabel(reported) || (event.modifiers() & Qt::KeypadModifier))
        return reported;
    const quint32 virtualKey = event.nativeVirtualKey();
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return QKeyCombination(event.modifiers(), Qt::Key(virtualKey));
    const quint32 scanCode = event.nativeScanCode();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && scanCode >= 10 && scanCode <= 19)
        return QKeyCombination(event.modifiers(), Qt::Key(Qt::Key_0 + (scanCode - 9) % 10));
    return reported;
}

// The names of the modifiers held, always in the order of the canonical text.
QStringList modifierNames(Qt::KeyboardModifiers modifiers)
{
    QStringList names;
    if (modifiers & Qt::ControlModifier)
        names.append(QStringLiteral("Ctrl"));
    if (modifiers & Qt::ShiftModifier)
        names.append(QStringLiteral("Shift"));
    if (modifiers & Qt::AltModifier)
        names.append(QStringLiteral("Alt"));
    if (modifiers & Qt::MetaModifier)
        names.append(QStringLiteral("Win"));
    return names;
}

} // namespace

HotkeyPickerDialog::HotkeyPickerDialog(QString initialHotkey, HotkeySelected onHotkeySelected,
                                       const ThemeController &theme, QWidget *parent)
    : OverlayDialog(theme, parent)
    , _currentHotkey(std::move(initialHotkey))
    , m_onHotkeySelected(std::move(onHotkeySelected))
    , m_field(new QFrame(panel()))
    , m_focusRing(new QFrame(m_field))
    , m_fieldIcon(plainText(new QLabel(m_focusRing)))
    , m_fieldText(plainText(new QLabel(m_focusRing)))
    , m_hint(wrappedLabel(panel(), 12, QStringLiteral("secondary")))
{
    setObjectName(QStringLiteral("hotkeyPickerDialog"));
    textLabel()->setProperty("variant", QStringLiteral("secondary"));

    m_field->setObjectName(QStringLiteral("hotkeyField"));
    m_field->setFocusPolicy(Qt::StrongFocus);
    m_field->setCursor(Qt::PointingHandCursor);
    m_field->installEventFilter(this);
    m_fieldIcon->setFixedSize(iconSide, iconSide);
    m_fieldText->setObjectName(QStringLiteral("hotkeyText"));
    m_fieldText->setFont(fontOf(m_fieldText->font(), 16, QFont::Medium));
    // The focus ring lies inside the field's border, a little apart from it,
    // so that the border itself keeps telling idle from listening.
    m_focusRing->setObjectName(QStringLiteral("hotkeyFocusRing"));
    auto *fieldLayout = new QHBoxLayout(m_field);
    fieldLayout->setContentsMargins(focusRingInset, focusRingInset, focusRingInset, focusRingInset);
    fieldLayout->addWidget(m_focusRing);
    auto *ringLayout = new QHBoxLayout(m_focusRing);
    const int ringPaddingX = fieldPaddingX - focusRingInset - focusRingWidth;
    const int ringPaddingY = fieldPaddingY - focusRingInset - focusRingWidth;
    ringLayout->setContentsMargins(ringPaddingX, ringPaddingY, ringPaddingX, ringPaddingY);
    ringLayout->setSpacing(12);
    ringLayout->addStretch(1);
    ringLayout->addWidget(m_fieldIcon);
    ringLayout->addWidget(m_fieldText);
    ringLayout->addStretch(1);

    m_hint->setObjectName(QStringLiteral("hotkeyHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    // Keeps its room while hidden, so the dialog does not jump on listening.
    QSizePolicy hintPolicy = m_hint->sizePolicy();
    hintPolicy.setRetainSizeWhenHidden(true);
    m_hint->setSizePolicy(hintPolicy);

    bodyLayout()->addSpacing(6);
    bodyLayout()->addWidget(m_field);
    bodyLayout()->addWidget(m_hint);

    // Created after the field: Tab goes from the field, ready for Space or
    // Enter, to Cancel and Save; the field has the focus on open.
    m_cancel = addButton(QString(), Rejected);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_save = addButton(QString(), Accepted);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    // Handed over while the page that opened the dialog is still there.
    connect(this, &OverlayDialog::finished, this, [this](int result) {
        if (result == Accepted && m_onHotkeySelected)
            m_onHotkeySelected(_currentHotkey);
    });

    connect(&theme, &ThemeController::themeChanged, this, &HotkeyPickerDialog::render);
    retranslate();
}

void HotkeyPickerDialog::_startListening()
{
    _isListening = true;
    m_listeningSinceOpen = false;
    render();
    m_field->setFocus(Qt::OtherFocusReason);
    // Holds the keyboard while recording, so that a combination another
    // program (or this one, as its hotkey) has taken still arrives here.
    if (isVisible())
        m_field->grabKeyboard();
}

// The user opened it to press a combination: no click on the field first.
void HotkeyPickerDialog::opened()
{
    _startListening();
    m_listeningSinceOpen = true;
}

void HotkeyPickerDialog::_stopListening()
{
    _isListening = false;
    m_listeningSinceOpen = false;
    m_field->releaseKeyboard();
    render();
}

void HotkeyPickerDialog::hideEvent(QHideEvent *event)
{
    m_field->releaseKeyboard();
    OverlayDialog::hideEvent(event);
}

bool HotkeyPickerDialog::_handleKeyEvent(const QKeyEvent &event)
{
    if (!_isListening)
        return false;
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || _isModifierKey(event.key()))
        return true;
    // The way out of listening that a user expects; the text stays as it
    // was. Right after opening there is nothing to go back to: it closes.
    if (event.key() == Qt::Key_Escape) {
        const bool close = m_listeningSinceOpen;
        _stopListening();
        if (close)
            reject();
        return true;
    }
    QStringList parts = modifierNames(event.modifiers());
    if (parts.isEmpty())
        return true;
    const std::optional<QString> name = _getKeyLabel(keyOf(event));
    if (!name)
        return true;
    parts.append(*name);
    _currentHotkey = parts.join(QLatin1Char('+'));
    _stopListening();
    return true;
}

bool HotkeyPickerDialog::_isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

std::optional<QString> HotkeyPickerDialog::_getKeyLabel(QKeyCombination key)
{
    const int code = key.key();
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return QString(QChar(u'A' + (code - Qt::Key_A)));
    if (code >= Qt::Key_0 && code <= Qt::Key_9 && !(key.keyboardModifiers() & Qt::KeypadModifier))
        return QString(QChar(u'0' + (code - Qt::Key_0)));
    if (code >= Qt::Key_F1 && code <= Qt::Key_F12)
        return QStringLiteral("F%1").arg(code - Qt::Key_F1 + 1);
    return std::nullopt;
}

bool HotkeyPickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && _handleFieldEvent(event))
        return true;
    return OverlayDialog::eventFilter(watched, event);
}

bool HotkeyPickerDialog::_handleFieldEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        _startListening();
        return true;
    case QEvent::ShortcutOverride:
        // While listening, no shortcut may take a key from the recorder.
        if (!_isListening)
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (_handleKeyEvent(*key))
            return true;
        const bool activates = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return
                               || key->key() == Qt::Key_Enter;
        if (event->type() != QEvent::KeyPress || !activates || key->isAutoRepeat()
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        _startListening();
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        render();
        return false;
    default:
        return false;
    }
}

void HotkeyPickerDialog::changeEvent(QEvent *event)
{
    OverlayDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void HotkeyPickerDialog::retranslate()
{
    setTitle(AppLocalizations::settingsHotkey());
    setText(AppLocalizations::settingsHotkeyDesc());
    m_hint->setText(AppLocalizations::settingsHotkeyHint());
    m_cancel->setText(AppLocalizations::mainCancel());
    m_save->setText(AppLocalizations::commonSave());
    m_field->setAccessibleName(AppLocalizations::settingsHotkey());
    render();
}

void HotkeyPickerDialog::render()
{
    const AppTheme &theme = theming().theme();
    const QColor accent = _isListening ? theme.accentText : theme.text.body;
    const QColor border = _isListening ? theme.focusRing : theme.divider;
    // A ring inside the border marks the keyboard focus, idle or listening:
    // a field that shows "Press keys" but has lost the focus records nothing.
    const bool showFocusRing = m_field->hasFocus();
    // The border grows to two pixels while listening; the padding gives way
    // so that the field keeps its size.
    const int borderWidth = _isListening ? 2 : 1;

    m_field->setStyleSheet(QStringLiteral("#hotkeyField { border: %1px solid %2; border-radius: %4px;"
                                          " padding: %3px; background-color: transparent; }")
                               .arg(borderWidth)
                               .arg(border.name())
                               .arg(2 - borderWidth)
                               .arg(fieldRadius));
    m_focusRing->setStyleSheet(QStringLiteral("#hotkeyFocusRing { border: %1px solid %2; border-radius: %3px; }")
                                   .arg(focusRingWidth)
                                   .arg(showFocusRing ? theme.focusRing.name() : QStringLiteral("transparent"))
                                   .arg(fieldRadius - focusRingInset));
    m_fieldIcon->setPixmap(SvgIcon::pixmap(SvgIcon::Name::Keyboard, {iconSide, iconSide}, accent,
                                           devicePixelRatioF()));
    QPalette textPalette = m_fieldText->palette();
    textPalette.setColor(QPalette::WindowText, accent);
    m_fieldText->setPalette(textPalette);
    m_fieldText->setText(_isListening ? AppLocalizations::settingsHotkeyListening() : _currentHotkey);
    m_hint->setVisible(_isListening);
}
