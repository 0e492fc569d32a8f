#pragma once

#include "widgets/ThreeLabelView.h"

// Which list a caption row heads.
enum class PlayersAndPrizesHeaderType { Players, Prizes };

// The caption row of the players list (rank, name, chips) or of the prizes list (#, %Pool,
// amount), with a separator line under it.
class PlayersAndPrizesTableHeader : public ThreeLabelView {
    Q_OBJECT
public:
    explicit PlayersAndPrizesTableHeader(PlayersAndPrizesHeaderType headerType, QWidget* parent = nullptr);

    const PlayersAndPrizesHeaderType headerType;
    static QStringList titles(PlayersAndPrizesHeaderType type);

protected:
    void setupView() override;
};
