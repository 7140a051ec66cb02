/*
 * Builds two labelled combo boxes, one for the theme and one for the language. Each entry carries
 * the stored setting value as its item data, and its visible text comes from the localizations. A
 * user's choice goes straight to the notifier; the card then follows the notifier's stateChanged
 * signal, and render() selects the entries that match the stored state. retranslate() rewrites
 * every localized text and then renders; it runs at construction and on each language change.
 */
#include "ui/widgets/appearance_card.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "ui/widgets/choice_box.h"
#include "ui/widgets/language_names.h"
#include "ui/widgets/settings_card_rows.h"
#include "core/services/ignoring_failure.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Item data for the automatic entry in both lists.
const QString automatic = QStringLiteral("auto");

QComboBox *choiceList(QWidget *parent, const char *name)
{
    auto *list = new ChoiceBox(parent);
    list->setObjectName(QLatin1String(name));
    // At least 150 px wide, even when every entry is shorter.
    list->setMinimumWidth(150);
    // As wide as its longest entry in the language in force, also after a
    // switch while the page is open.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setCursor(Qt::PointingHandCursor);
    return list;
}

QWidget *row(QWidget *parent, QLabel *title, QComboBox *list)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(SettingsCardRows::margins());
    layout->addWidget(title, 1);
    layout->addWidget(list);
    // The label's mnemonic moves focus to its list.
    title->setBuddy(list);
    return widget;
}

// Shows the entry whose value is `value`; none when no entry has it.
void showValue(QComboBox *list, const QString &value)
{
    // findData() gives -1 when nothing matches, and index -1 clears the selection; a stored theme
    // of "sepia" shows an empty list.
    list->setCurrentIndex(list->findData(value));
}

} // namespace

AppearanceCard::AppearanceCard(AppNotifier &notifier, QWidget *parent)
    : QFrame(parent)
    , m_notifier(notifier)
    , m_themeTitle(SettingsCardRows::title(this))
    , m_themeList(choiceList(this, "themeList"))
    , m_languageTitle(SettingsCardRows::title(this))
    , m_languageList(choiceList(this, "languageList"))
{
    setProperty("variant", QStringLiteral("card"));

    // The order auto, dark, light matters: retranslate() sets the texts by index 0, 1 and 2.
    for (const QString &value : {automatic, QStringLiteral("dark"), QStringLiteral("light")})
        m_themeList->addItem(QString(), value);
    // Index 0 is the automatic entry; the language entries after it keep their fixed names and are
    // never retranslated.
    m_languageList->addItem(QString(), automatic);
    for (const LanguageNames::Entry &language : LanguageNames::entries())
        m_languageList->addItem(language.name, language.code);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(row(this, m_themeTitle, m_themeList));
    layout->addWidget(SettingsCardRows::divider(this));
    layout->addWidget(row(this, m_languageTitle, m_languageList));

    // `activated` comes from the user only, so showing the stored value
    // never calls back into the notifier.
    connect(m_themeList, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_themeList->itemData(index);
        // An index without item data sends nothing to the notifier.
        if (value.isValid())
            ignoringFailure(m_notifier.setTheme(value.toString()));
    });
    connect(m_languageList, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_languageList->itemData(index);
        if (value.isValid())
            ignoringFailure(m_notifier.setLocale(value.toString()));
    });
    // Any state change, from this card or elsewhere, selects the stored values again.
    connect(&m_notifier, &AppNotifier::stateChanged, this, &AppearanceCard::render);
    retranslate();
}

void AppearanceCard::changeEvent(QEvent *event)
{
    // The base class handles the event first, then the texts are rewritten.
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AppearanceCard::retranslate()
{
    m_themeTitle->setText(AppLocalizations::settingsTheme());
    m_themeList->setAccessibleName(AppLocalizations::settingsTheme());
    m_themeList->setItemText(0, AppLocalizations::settingsThemeAuto());
    m_themeList->setItemText(1, AppLocalizations::settingsThemeDark());
    m_themeList->setItemText(2, AppLocalizations::settingsThemeLight());
    m_languageTitle->setText(AppLocalizations::settingsLanguage());
    m_languageList->setAccessibleName(AppLocalizations::settingsLanguage());
    // The automatic language entry reuses the theme list's "auto" wording.
    m_languageList->setItemText(0, AppLocalizations::settingsThemeAuto());
    // Selects the stored values again after the item texts are rewritten.
    render();
}

void AppearanceCard::render()
{
    const AppState &state = m_notifier.state();
    showValue(m_themeList, state.theme());
    showValue(m_languageList, state.locale());
}
