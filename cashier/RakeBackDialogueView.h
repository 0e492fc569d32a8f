#pragma once

#include "widgets/popups/QivPopup.h"

class Button;
class QLabel;

// The bonus popup (340 x 280): rakeback gifts (type 0) or tickets (type 1) of the player.
// Made once by the application delegate and shown over the lobby from the lobby header.
class RakeBackDialogueView : public QivPopup {
    Q_OBJECT
public:
    explicit RakeBackDialogueView(const QSizeF& size = QSizeF(340, 280));

    int type = 0;
    // Re-reads the player's gifts and tickets and titles the popup for its type.
    void refreshContent();
    QString titleText() const;
    Button* closeButton() const { return closeButton_; }

protected:
    void setupView() override;

private:
    QLabel* titleLabel_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    Button* closeButton_ = nullptr;
};
