/*
 * Draws one header tab from a centred title and an underline, both children of a view whose resize
 * event calls back into the cell to place them again. The accessors ask for view() first, since
 * the two widgets are made only in loadView. setSelected may come earlier: the state is then just
 * kept, and loadView applies it at its end.
 */
#include "lobby/LobbyOptionsSettingsCell.h"

#include "engine/skin/Skin.h"
#include "lobby/LobbyTabColors.h"
#include "widgets/BaseView.h"
#include "widgets/Labels.h"

#include <QEvent>

namespace {
// Keeps the title centred and the underline under it when the item's view changes size.
class TabItemView : public BaseView {
public:
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        BaseView::resizeEvent(event);
        if (onResize)
            onResize();
    }
};
} // namespace

LobbyOptionsSettingsCell::LobbyOptionsSettingsCell(QObject* parent) : BaseCollectionCell(parent) {}

LabelText* LobbyOptionsSettingsCell::titleLabel()
{
    view();
    return titleLabel_;
}

BaseView* LobbyOptionsSettingsCell::bottomSeparator()
{
    view();
    return bottomSeparator_;
}

void LobbyOptionsSettingsCell::loadView()
{
    auto* v = BaseView::make<TabItemView>();
    // Set before the rest, because setSelected at the end runs placeViews, which gets its widget
    // from view().
    setView(v);
    titleLabel_ = new LabelText(v);
    titleLabel_->setAlignment(Qt::AlignCenter);
    const SkinConfig& skin = Skin::current();
    titleLabel_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    titleLabel_->setFont(Fonts::customFont(14.4));
    titleLabel_->setMaximumNumberOfLines(1);
    bottomSeparator_ = BaseView::make<BaseView>();
    bottomSeparator_->setParent(v);
    bottomSeparator_->hide();
    bottomSeparator_->setBackgroundColor(selectedTabTitleColor());
    if (skin.roundsCorners())
        bottomSeparator_->setCornerRadius(1.3, false);
    // Hooked up only once both widgets exist, as placeViews uses them without a check.
    v->onResize = [this] { placeViews(); };
    setSelected(selected_);
}

void LobbyOptionsSettingsCell::placeViews()
{
    QWidget* v = view();
    const QSize text = titleLabel_->sizeHint();
    // In a view of 100 by 40, a title of 40 by 18 starts at (30, 11). Its bottom() is then 28, the
    // last row still inside it, hence the + 1 before the gap below.
    const QRect title(QPoint((v->width() - text.width()) / 2, (v->height() - text.height()) / 2), text);
    titleLabel_->setGeometry(title);
    // 3.6 below the title, 5 wider on each side, 1.8 high.
    bottomSeparator_->setGeometry(QRectF(title.left() - 5, title.bottom() + 1 + 3.6, title.width() + 10, 1.8).toRect());
}

void LobbyOptionsSettingsCell::setSelected(bool selected)
{
    selected_ = selected;
    if (!titleLabel_)
        return;
    bottomSeparator_->setHidden(!selected);
    titleLabel_->setTextColor(selected ? selectedTabTitleColor() : unselectedTabTitleColor());
    placeViews();
}
