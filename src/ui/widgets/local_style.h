#pragma once

class QString;
class QWidget;

// Gives `widget` a style sheet of its own on top of the theme's, for the few
// colours the theme has no variant for. Setting one re-polishes the widget,
// so this sets it only when it differs.
void setLocalStyle(QWidget *widget, const QString &style);
