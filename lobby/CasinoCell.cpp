/*
 * Lays out one row of the casino chooser and fills it from a CasinoInfo. setupView makes the
 * panel, the logo view and the name label; setItem stores the game and hands over to loadItem,
 * which either requests the logo or shows the name. The picture arrives later through a callback,
 * which must check that the cell still shows the same game. The width constraint kept from
 * setupView is how the picture's proportions reach the layout.
 */
#include "lobby/CasinoCell.h"

#include "engine/skin/Skin.h"
#include "widgets/ImageLoader.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"

namespace {
constexpr double logoHeight = 44;
constexpr double defaultLogoWidth = 50;
} // namespace

CasinoCell::CasinoCell(QWidget* parent) : BaseView(parent) {}

void CasinoCell::setupView()
{
    panel_ = BaseView::make<BaseView>();
    panel_->setParent(this);
    panel_->setObjectName(QStringLiteral("casinoPanel"));
    // Rows are a panel high plus the gap to the next one.
    anchors(panel_).left.equalToSuperview();
    anchors(panel_).right.equalToSuperview();
    // Half the gap goes above the panel: in a row 110 high it spans 5 to 105, so two neighbouring
    // panels are 10 apart.
    anchors(panel_).top.equalToSuperview().offset(spacing / 2.0);
    anchors(panel_).height.equalTo(panelHeight);
    if (Skin::current().roundsCorners())
        panel_->setCornerRadius(10, true);

    casinoMainImageView_ = new PokerImageView(panel_);
    casinoMainImageView_->setObjectName(QStringLiteral("casinoLogo"));
    casinoMainImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(casinoMainImageView_).centerX.equalToSuperview();
    anchors(casinoMainImageView_).centerY.equalToSuperview();
    anchors(casinoMainImageView_).height.equalTo(logoHeight);
    // Kept because the final width is known only when the picture has arrived.
    widthConstraint_ = anchors(casinoMainImageView_).width.equalTo(defaultLogoWidth);

    temporaryNameLabel_ = new LabelText(panel_);
    temporaryNameLabel_->setObjectName(QStringLiteral("casinoName"));
    temporaryNameLabel_->setTextColor(Qt::white);
    temporaryNameLabel_->setFont(Fonts::customFont(14));
    temporaryNameLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(temporaryNameLabel_).centerX.equalTo(anchors(casinoMainImageView_).centerX);
    anchors(temporaryNameLabel_).centerY.equalTo(anchors(casinoMainImageView_).centerY);
    // Paints the selection that may have been stored while there was no panel to colour.
    setSelected(selected_);
}

double CasinoCell::logoWidth() const { return widthConstraint_ ? widthConstraint_->constant() : 0; }

void CasinoCell::setSelected(bool selected)
{
    selected_ = selected;
    if (panel_)
        panel_->setBackgroundColor(selected ? Colors::greyDarkBg() : Colors::greyBgLight());
}

void CasinoCell::setItem(const std::shared_ptr<CasinoInfo>& item)
{
    item_ = item;
    loadItem();
}

void CasinoCell::loadItem()
{
    if (!item_ || !casinoMainImageView_)
        return;
    const QUrl url(item_->imageUrl, QUrl::StrictMode);
    // An address without a scheme, such as "logos/a.png", counts as relative and gets the name
    // instead.
    if (!item_->imageUrl.isEmpty() && url.isValid() && !url.isRelative()) {
        temporaryNameLabel_->setText(QString());
        widthConstraint_->setConstant(defaultLogoWidth);
        // A reused cell would otherwise show the former game's logo until the new one arrives.
        casinoMainImageView_->setImage(QPixmap());
        const QString address = item_->imageUrl;
        ImageLoader::shared()->loadImage(url, this, [this, address](const QPixmap& image, const QString&) {
            // The cell may have been given another game during the load; a late picture for the
            // former address is dropped.
            if (image.isNull() || !item_ || item_->imageUrl != address)
                return; // a failed logo leaves the view empty
            casinoMainImageView_->setImage(image);
            // Keeps the proportions at the fixed height: a 200 x 80 picture becomes 200 * 44 / 80
            // = 110 wide.
            widthConstraint_->setConstant(image.height() > 0 ? image.width() * logoHeight / image.height() : defaultLogoWidth);
            Anchors::layoutIfNeeded(panel_);
        });
    } else {
        widthConstraint_->setConstant(0);
        casinoMainImageView_->setImage(QPixmap());
        temporaryNameLabel_->setText(item_->name);
    }
}
