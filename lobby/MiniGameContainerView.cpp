/*
 * Builds the miniature table once and afterwards changes its picture sizes and range text.
 * setupView() creates seat and chip views in matching order and hands them to PokerCustomLayout
 * for placing. On a resize, seatPictureSide() works out the seats' places again from plain numbers
 * and gives the side that fits, which goes to each seat. Both must describe the same layout, or
 * the side would be computed for places the seats don't take.
 */
#include "lobby/MiniGameContainerView.h"

#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "lobby/MiniPlayerCell.h"
#include "table/widgets/ChipView.h"
#include "table/window/PokerCustomLayout.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/ViewExtensions.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPictureGap = 2;     // between two seat pictures
constexpr double kSmallestPicture = 16;
} // namespace

MiniGameContainerView::MiniGameContainerView(QWidget* parent)
    : BaseView(parent), centerLabel_(new LabelText(this)),
      backgroundImageView_(new AspectFillImage(SkinImages::named(QStringLiteral("custom_lobby_preview_table")), QRect(), this))
{
}

void MiniGameContainerView::setupView()
{
    setBackgroundColor(Qt::transparent);
    backgroundImageView_->setObjectName(QStringLiteral("backgroundImageView"));
    backgroundImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pinEdgesToSuperview(backgroundImageView_);
    backgroundImageView_->lower(); // the table picture lies under the range and the seats

    centerLabel_->setObjectName(QStringLiteral("centerLabel"));
    centerLabel_->setAlignment(Qt::AlignCenter);
    centerLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(centerLabel_).centerX.equalToSuperview();
    anchors(centerLabel_).centerY.equalToSuperview().offset(-24);

    QList<Designable*> users;
    QList<Designable*> chipCells;
    // Seat i and chip i share position and tag i. The tag is a starting value, since the preview
    // decides which table seat a cell shows.
    for (int i = 0; i < PokerCustomLayout::seatCount; ++i) {
        auto* seat = BaseView::make<MiniPlayerCell>();
        auto* chip = BaseView::make<ChipView>();
        seat->setCellPosition(i);
        chip->setCellPosition(i);
        chip->setParent(this); // seats lie above chips
        seat->setParent(this);
        seat->setObjectName(QStringLiteral("miniSeat%1").arg(i));
        chip->setTag(i);
        seat->setTag(i);
        chip->show();
        seat->show();
        playerCells_.append(seat);
        chips_.append(chip);
        users.append(seat);
        chipCells.append(chip);
    }
    PokerCustomLayout layout(backgroundImageView_, users, chipCells, {});
    // Both settings must be in place before layoutSeats() places the views. The layout object
    // itself ends with this function.
    layout.isMiniSize = true;
    layout.size = TableSizeClass::medium;
    layout.layoutSeats();
}

double MiniGameContainerView::seatPictureSide(const QSizeF& containerSize)
{
    PokerCustomLayout::Scene scene;
    scene.container = QRectF(QPointF(0, 0), containerSize);
    scene.backgroundCenterY = containerSize.height() / 2; // the table picture fills the container
    // Counts all seats as present and the chips as having no width, so the side depends on the
    // container alone and stays the same as players come and go.
    scene.users.fill(true);
    scene.chipWidths.fill(0.0);
    const auto frames = PokerCustomLayout::frames(scene, TableSizeClass::medium, true, false);
    double side = MiniPlayerCell::defaultPictureSide;
    QList<QPointF> centres;
    for (const auto& f : frames.users)
        if (f)
            centres << f->center();
    // Each seat can only lower the side. In a 200 x 100 container a centre at (30, 20) allows
    // min(60, 340, 40, 160) = 40; a neighbour at (75, 25) allows max(45, 5) - 2 = 43, so 40
    // stands.
    for (int i = 0; i < centres.size(); ++i) {
        const QPointF c = centres[i];
        // Inside the container: twice the distance to the nearest edge.
        side = std::min({side, 2 * c.x(), 2 * (containerSize.width() - c.x()), 2 * c.y(),
                         2 * (containerSize.height() - c.y())});
        // Two squares centred dx, dy apart keep apart while their side is below the larger of the two.
        for (int j = i + 1; j < centres.size(); ++j)
            side = std::min(side, std::max(std::abs(c.x() - centres[j].x()), std::abs(c.y() - centres[j].y())) - kPictureGap);
    }
    // Rounding down keeps within the limits found above, but the minimum outranks them: 37.9 gives
    // 37, while 9.7 gives 16.
    return std::max(kSmallestPicture, std::floor(side));
}

void MiniGameContainerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    const double side = seatPictureSide(size());
    // The list is empty until setupView() has run, so an earlier resize reaches no seat.
    for (MiniPlayerCell* seat : playerCells_)
        seat->setPictureSide(side);
}

void MiniGameContainerView::setBuyInRange(const QString& range)
{
    // All four texts go in through one arg() call, so a "%1" inside the range is not taken for a
    // placeholder.
    centerLabel_->setAttributedText(
        QStringLiteral("<div align=\"center\" style=\"font-size:11pt\"><span style=\"color:%1\">%2 </span><br/>"
                       "<b><span style=\"color:%3\">%4</span></b></div>")
            .arg(QColor(Qt::gray).name(), String::buyInRange().toHtmlEscaped(), Colors::accentText().name(),
                 range.toHtmlEscaped()));
    // Just the label's centre is anchored, so its size has to follow the new text.
    centerLabel_->sizeToFit();
}
