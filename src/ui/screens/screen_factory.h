#pragma once

#include <functional>

class QWidget;

// Builds the pages that the quick-add screen pushes (cards, settings, about).
// The root view registers one builder per page at start; the quick-add
// screen asks for a new page each time the user opens one.
namespace ScreenFactory {

enum class Page { Cards, Settings, About };

using Builder = std::function<QWidget *()>;

// Replaces the builder of `page`; an empty builder removes it.
void setBuilder(Page page, Builder builder);
// A new page for the navigator to own, or nullptr when no builder is registered.
QWidget *build(Page page);

} // namespace ScreenFactory
