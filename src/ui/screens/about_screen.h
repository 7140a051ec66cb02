#pragma once

#include "ui/widgets/titled_page.h"

#include <memory>

class AppFooter;
class QLabel;
class ThemeController;
class UrlLauncher;

// What the program is: its mark, name, version and a one-line description,
// with the footer whose author name opens the author's website. Pushed over
// the quick-add screen; the back arrow and Escape close it. The name, the
// version and the credit line read the same in every language.
class AboutScreen : public TitledPage
{
    Q_OBJECT

public:
    // Opens the author's website with `launcher`.
    AboutScreen(std::shared_ptr<UrlLauncher> launcher, const ThemeController &theme, QWidget *parent = nullptr);

    AppFooter *footer() const { return m_footer; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *m_description;
    AppFooter *m_footer;
};
