#pragma once

#include "widgets/BaseView.h"

class LabelText;

// One row of the lobby's waiting list: a user name and a separator line along the bottom.
class LobbyWaitingViewCell : public BaseView {
    Q_OBJECT
public:
    explicit LobbyWaitingViewCell(QWidget* parent = nullptr);

    LabelText* mainLabel() const { return mainLabel_; }
    QWidget* separatorLine() const { return separatorLine_; }

protected:
    void setupView() override;

private:
    BaseView* separatorLine_;
    LabelText* mainLabel_;
};
