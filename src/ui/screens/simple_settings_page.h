#pragma once

#include "core/providers/app_notifier.h"
#include "ui/widgets/titled_page.h"

class AppNotifier;
class AppearanceCard;
class SectionHeader;
class ThemeController;

// The short settings page that the selection screen pushes: the connection,
// the theme and language, and sign-out. It keeps nothing of its own; every
// control shows the state and every change goes to the notifier. The back
// arrow and Escape close it; sign-out closes it as well.
class SimpleSettingsPage : public TitledPage
{
    Q_OBJECT

public:
    SimpleSettingsPage(AppNotifier &notifier, const ThemeController &theme, QWidget *parent = nullptr);

    AppearanceCard *appearanceCard() const { return m_appearance; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    SectionHeader *m_connectionHeader;
    SectionHeader *m_appearanceHeader;
    AppearanceCard *m_appearance;
};
