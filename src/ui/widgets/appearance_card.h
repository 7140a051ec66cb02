#pragma once

#include <QFrame>

class AppNotifier;
class QComboBox;
class QLabel;

// The settings pages' card for the look of the program: the theme list
// (automatic, dark, light) and the language list (automatic and the eight
// languages, named in their own language). Each list shows the stored
// setting; a choice goes to the notifier, which applies and stores it.
class AppearanceCard : public QFrame
{
    Q_OBJECT

public:
    explicit AppearanceCard(AppNotifier &notifier, QWidget *parent = nullptr);

    QComboBox *themeList() const { return m_themeList; }
    QComboBox *languageList() const { return m_languageList; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void render();

    AppNotifier &m_notifier;
    QLabel *m_themeTitle;
    QComboBox *m_themeList;
    QLabel *m_languageTitle;
    QComboBox *m_languageList;
};
