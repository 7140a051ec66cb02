/*
 * Keeps one builder per page in a function-local static table; setBuilder fills or empties an
 * entry, and build calls whatever builder it finds.
 */
#include "ui/screens/screen_factory.h"

#include <QHash>

namespace ScreenFactory {

namespace {

QHash<Page, Builder> &builders()
{
    static QHash<Page, Builder> registered;
    return registered;
}

} // namespace

void setBuilder(Page page, Builder builder)
{
    if (builder)
        builders().insert(page, std::move(builder));
    else
        builders().remove(page);
}

QWidget *build(Page page)
{
    const Builder builder = builders().value(page);
    return builder ? builder() : nullptr;
}

} // namespace ScreenFactory
