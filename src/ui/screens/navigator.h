#pragma once

class QWidget;

// Pages pushed over the current screen (the settings page, the cards
// screen, ...). The root view provides the program's one navigator.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // Shows `page` above everything else and takes ownership of it.
    virtual void push(QWidget *page) = 0;
    // Closes the topmost page, if there is one.
    virtual void pop() = 0;
    // Closes every pushed page (after sign-out, for instance).
    virtual void popAll() = 0;
    // Number of pushed pages above the base screen.
    virtual int depth() const = 0;
};

// The program's navigator, or nullptr before the root view exists.
Navigator *navigator();
void setNavigator(Navigator *navigator);
