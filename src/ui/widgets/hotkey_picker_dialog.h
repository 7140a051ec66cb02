#pragma once

#include "ui/widgets/overlay_dialog.h"

#include <QKeyCombination>
#include <QString>

#include <functional>
#include <optional>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

// Records a new global hotkey by pressing it: it listens from the moment it
// opens (and again after a click on the field), the first key with at least
// one modifier held ends listening, and Save hands the text (canonical, e.g.
// "Ctrl+Shift+P") to the callback. Drawn inside the window of `parent`, over
// a dimmed backdrop.
//
//     auto *dialog = new HotkeyPickerDialog(state.hotkey(), [](const QString &hotkey) { ... }, theme, this);
//     dialog->open();   // deletes itself when closed
//
// Keyboard: Space or Enter on the focused field starts listening as a click
// does. While listening every key goes to the recorder, so Enter and Space
// never reach the buttons; Escape stops listening and keeps the text shown
// before, except while it still listens as it opened: there, as while idle,
// Escape closes it. Cancel, or a click outside the dialog, close it too;
// none of these calls back.
class HotkeyPickerDialog : public OverlayDialog
{
    Q_OBJECT

public:
    using HotkeySelected = std::function<void(const QString &)>;

    HotkeyPickerDialog(QString initialHotkey, HotkeySelected onHotkeySelected, const ThemeController &theme,
                       QWidget *parent);

    // The hotkey shown, and returned on Save.
    QString currentHotkey() const { return _currentHotkey; }
    // Waiting for a key combination.
    bool isListening() const { return _isListening; }

    QFrame *hotkeyField() const { return m_field; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *saveButton() const { return m_save; }

    // Enters the listening state and takes the keyboard focus for the field.
    void _startListening();
    // Records the combination of one key press while listening. Returns
    // whether the event was the recorder's (always, while listening).
    bool _handleKeyEvent(const QKeyEvent &event);

    // Control, Shift, Alt (AltGr as the right one) and Meta (the Windows
    // keys, Super on X11), either side.
    static bool _isModifierKey(int key);
    // "A"-"Z", "0"-"9" of the main row, "F1"-"F12"; none for every other key,
    // keypad digits included.
    static std::optional<QString> _getKeyLabel(QKeyCombination key);

protected:
    void opened() override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool _handleFieldEvent(QEvent *event);
    void _stopListening();
    void retranslate();
    void render();

    QString _currentHotkey;
    bool _isListening = false;
    // Listening since it opened, nothing pressed yet.
    bool m_listeningSinceOpen = false;
    HotkeySelected m_onHotkeySelected;

    QFrame *m_field;
    QFrame *m_focusRing;
    QLabel *m_fieldIcon;
    QLabel *m_fieldText;
    QLabel *m_hint;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};
