/*
 * Shows two buttons side by side and turns a press into one delegate call, standPat or
 * discardSelectedCards. The constructor makes the buttons; setupView lays them out, titles them
 * and connects them. Setting the discard count first makes sure that setup has run. Presses go
 * through a weakly held delegate, so they do nothing once its guard is gone.
 */
#include "table/widgets/TripleDrawButtonContainer.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/BetButton.h"

#include <QHBoxLayout>

namespace {
ButtonTitle drawTitle(const QString& text)
{
    ButtonTitle t;
    t.text = text;
    t.font = Fonts::customFont(14);
    t.color = Qt::white;
    return t;
}
} // namespace

TripleDrawButtonContainer::TripleDrawButtonContainer(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tripleDrawButtonContainer"));
    standPatBtn_ = new BetButton(3);
    standPatBtn_->setObjectName(QStringLiteral("standPatButton"));
    discardButton_ = new BetButton(1);
    discardButton_->setObjectName(QStringLiteral("discardButton"));
}

void TripleDrawButtonContainer::setupView()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(standPatBtn_, 1);
    row->addWidget(discardButton_, 1);
    localize();
    standPatBtn_->setProperty("tag", 0);
    discardButton_->setProperty("tag", 1);
    connect(standPatBtn_, &QAbstractButton::clicked, this, [this] { buttonTapped(0); });
    connect(discardButton_, &QAbstractButton::clicked, this, [this] { buttonTapped(1); });
}

TripleDrawActionDelegate* TripleDrawButtonContainer::delegate() const
{
    // The guard's QPointer turns null when that object is destroyed, which the plain delegate
    // pointer can't do. A null guard therefore means no delegate, even if one was passed.
    return delegateGuard_ ? delegate_ : nullptr;
}

void TripleDrawButtonContainer::setDelegate(TripleDrawActionDelegate* delegate, QObject* guard)
{
    delegate_ = delegate;
    delegateGuard_ = guard;
}

void TripleDrawButtonContainer::setDiscardCount(int count)
{
    if (!isSetUp())
        finishInit();
    discardButton_->setEnabled(count > 0);
    // Kept so that localize can rebuild the title: after a count of 3, a language change still
    // shows 3.
    discardCount_ = count;
    discardButton_->setAttributedTitle(drawTitle(String::discardCount().arg(count)));
}

void TripleDrawButtonContainer::localize()
{
    standPatBtn_->setAttributedTitle(drawTitle(String::standPat()));
    discardButton_->setAttributedTitle(drawTitle(String::discardCount().arg(discardCount_)));
}

void TripleDrawButtonContainer::buttonTapped(int tag)
{
    TripleDrawActionDelegate* d = delegate();
    if (!d)
        return;
    if (tag != 0)
        d->discardSelectedCards();
    else
        d->standPat();
}
