#pragma once

#include "widgets/LobbySubView.h"

class LabelText;

// The titled panel the tournament window's four panels share: the lobby's panel with its title in
// the header strip, 20 points from the left, in the skin's text colour. A panel's setupView()
// runs this base first, then sets the title once (a change of language leaves it as it is) and
// builds its content below the header.
class LobbySubTitleView : public LobbySubView {
    Q_OBJECT
public:
    explicit LobbySubTitleView(QWidget* parent = nullptr);

    LabelText* nameLabel() const { return nameLabel_; }

    // The middle panels' lists end this far inside their right edge: the blind structure panel
    // lies 8 points over it, and a margin keeps the last column clear of its rounded edge.
    static constexpr int structureInset = 16;

protected:
    void setupView() override;
    virtual void setupTitleLabel();

private:
    LabelText* nameLabel_ = nullptr;
};
