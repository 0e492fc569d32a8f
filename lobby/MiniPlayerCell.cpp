/*
 * Draws one seat as a centred square picture with a text label over it. Changing the player takes
 * two steps: setPlayer() stores him, and the label follows at the next updatePlayer(). The
 * picture's side is kept as a number and as the size constraints made from it, so a later change
 * of side adjusts those constraints instead of building new ones.
 */
#include "lobby/MiniPlayerCell.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/Player.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

MiniPlayerCell::MiniPlayerCell(QWidget* parent)
    : BaseView(parent), mainLabel_(new LabelText(this)),
      bgImageView_(new AspectFillImage(SkinImages::named(QStringLiteral("custom_lobby_preview_player")), QRect(), this))
{
}

void MiniPlayerCell::setupView()
{
    bgImageView_->setObjectName(QStringLiteral("bgImageView"));
    bgImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(bgImageView_).centerInSuperview();
    pictureSize_ = anchors(bgImageView_).size(pictureSide_, pictureSide_);
    setBackgroundColor(Qt::transparent);

    mainLabel_->setObjectName(QStringLiteral("mainLabel"));
    mainLabel_->setFont(Fonts::customFont(9));
    mainLabel_->setAlignment(Qt::AlignCenter);
    mainLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    mainLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mainLabel_->raise();
    // With 1 off the top and 10 off the bottom, the centred text sits 4.5 above the middle of the
    // cell.
    anchors(mainLabel_).top.equalToSuperview().offset(1);
    anchors(mainLabel_).left.equalToSuperview().offset(1);
    anchors(mainLabel_).right.equalToSuperview().offset(-1);
    anchors(mainLabel_).bottom.equalToSuperview().offset(-10);
}

void MiniPlayerCell::setPictureSide(double side)
{
    if (side == pictureSide_)
        return;
    // Before setupView() there are no constraints to adjust; the stored side is then what
    // setupView() builds them from.
    pictureSide_ = side;
    for (const ConstraintPtr& c : pictureSize_)
        c->setConstant(side);
}

void MiniPlayerCell::updatePlayer(const Currency& currency)
{
    // A player with id 0 counts as an empty seat, just as no player does.
    if (player_ && player_->playerID != 0) {
        const QString money = NumberFormat::withComma(player_->getMoney(currency), false, currency);
        // The name is the player's own text: escaped, never read as markup.
        mainLabel_->setAttributedText(
            QStringLiteral("<div align=\"center\">%1<br/><b><span style=\"color:%2\">%3</span></b></div>")
                .arg(player_->playerName.toHtmlEscaped(), Colors::accentText().name(), money.toHtmlEscaped()));
        return;
    }
    // Drops the last player's rich text before the plain text goes in.
    mainLabel_->setAttributedText(QString());
    mainLabel_->setText(String::empty());
}
