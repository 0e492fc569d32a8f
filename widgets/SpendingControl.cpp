/*
 * Ties a guard object to a button, so that a click runs one action and further clicks are dropped
 * until answered() is called. The button is to be enabled while available_ is true and pending_ is
 * false, which apply() puts into effect. The guard is the button's child and is found again
 * through a dynamic property.
 */
#include "widgets/SpendingControl.h"

#include <QAbstractButton>

namespace {
constexpr const char* kSpendingGuardProperty = "spendingControl";
}

SpendingControl* SpendingControl::attach(QAbstractButton* button, QObject* context, Action action)
{
    if (!button)
        return nullptr;
    if (SpendingControl* old = of(button))
        delete old;
    return new SpendingControl(button, context, std::move(action));
}

SpendingControl* SpendingControl::of(const QAbstractButton* button)
{
    return button ? qobject_cast<SpendingControl*>(button->property(kSpendingGuardProperty).value<QObject*>()) : nullptr;
}

SpendingControl::SpendingControl(QAbstractButton* button, QObject* context, Action action)
    : QObject(button), button_(button), context_(context), action_(std::move(action))
{
    button->setProperty(kSpendingGuardProperty, QVariant::fromValue<QObject*>(this));
    // Takes over a disabling set on the button itself; one inherited from a disabled parent does
    // not count.
    available_ = !button->testAttribute(Qt::WA_ForceDisabled);
    connect(button, &QAbstractButton::clicked, this, &SpendingControl::trigger);
    // No answer comes over a lost link.
    addListener(&SpendingControl::answered, NotificationNames::socketDisconnected);
}

void SpendingControl::setAvailable(bool available)
{
    available_ = available;
    apply();
}

void SpendingControl::answered()
{
    pending_ = false;
    apply();
}

void SpendingControl::apply()
{
    button_->setEnabled(available_ && !pending_);
}

void SpendingControl::trigger()
{
    if (pending_ || !available_ || !context_ || !action_)
        return;
    pending_ = true;
    apply(); // before the action, which may run the event loop or close the popup
    QPointer<SpendingControl> self(this);
    const bool sent = action_();
    // The action may have deleted the button and this guard with it, and then no member may be
    // touched.
    if (!self)
        return;
    if (sent)
        emit spent();
    else
        answered();
}
