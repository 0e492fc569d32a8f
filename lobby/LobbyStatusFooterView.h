#pragma once

#include "widgets/BaseView.h"

class LabelText;

// The one-line statistics under the lobby list: players online, ring players and tournaments,
// refreshed on every statistics event (lobbyStatsUpdated).
class LobbyStatusFooterView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyStatusFooterView(QWidget* parent = nullptr);

    LabelText* textLabel() const { return textLabel_; }
    void updateText();

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LabelText* textLabel_;
    int inset_ = 6;
};
