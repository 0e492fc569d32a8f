#pragma once

#include "widgets/LobbySubView.h"

class LabelText;

// The titled panel the tournament window's four panels share: the lobby's panel with its title in
// the header strip, 20 points from the left, in the skin's text colour. A panel names its title
// (title()), which is set when the panel is built and again on a change of language; its
// setupView() runs this base first and builds its content below the header.
class LobbySubTitleView : public LobbySubView {
    Q_OBJECT
public:
    explicit LobbySubTitleView(QWidget* parent = nullptr);

    LabelText* nameLabel() const { return nameLabel_; }
    // The panel's title in the player's language.
    virtual QString title() const { return {}; }
    // The title again; a panel puts its content's texts in the new language as well.
    void localize() override;

    // The middle panels' lists end this far inside their right edge: the blind structure panel
    // lies 8 points over it, and a margin keeps the last column clear of its rounded edge.
    static constexpr int structureInset = 16;

protected:
    void setupView() override;
    virtual void setupTitleLabel();

private:
    LabelText* nameLabel_ = nullptr;
};
