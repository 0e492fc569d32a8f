#pragma once

// The draw bar of draw games: "Stand Pat" keeps the whole hand, "Discard n" exchanges the n
// picked cards. It sends nothing itself; it tells its delegate (the table window), which sends
// the engine command.

#include "table/widgets/TripleDrawActionDelegate.h"
#include "widgets/BaseView.h"
#include "widgets/BetButton.h"

#include <QPointer>

#include <functional>

class TripleDrawButtonContainer : public BaseView {
    Q_OBJECT
public:
    explicit TripleDrawButtonContainer(QWidget* parent = nullptr);

    // The delegate, held weakly: a released delegate is never called (see setDelegate).
    TripleDrawActionDelegate* delegate() const;
    // `guard` is an object that dies with the delegate (the table window's controller).
    void setDelegate(TripleDrawActionDelegate* delegate, QObject* guard);

    // The number of picked cards: the discard button's title and whether it can be pressed.
    void setDiscardCount(int count);

    BetButton* standPatBtn() const { return standPatBtn_; }
    BetButton* discardButton() const { return discardButton_; }

    void localize() override;

protected:
    void setupView() override;

private:
    void buttonTapped(int tag);

    QPointer<BetButton> standPatBtn_;
    QPointer<BetButton> discardButton_;
    int discardCount_ = 0;
    TripleDrawActionDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateGuard_;
};
