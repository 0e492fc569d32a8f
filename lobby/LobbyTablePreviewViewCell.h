#pragma once

#include "widgets/BaseView.h"

class LabelText;

// One row of the ring preview's player list: the seat number, the player's name and money, and
// a separator line along the bottom.
class LobbyTablePreviewViewCell : public BaseView {
    Q_OBJECT
public:
    explicit LobbyTablePreviewViewCell(QWidget* parent = nullptr);

    LabelText* mainLabel() const { return mainLabel_; }
    LabelText* playerNameLabel() const { return playerNameLabel_; }
    LabelText* creditLbl() const { return creditLbl_; }
    QWidget* separatorLine() const { return separatorLine_; }

protected:
    void setupView() override;

private:
    BaseView* separatorLine_;
    LabelText* mainLabel_;
    LabelText* playerNameLabel_;
    LabelText* creditLbl_;
};
