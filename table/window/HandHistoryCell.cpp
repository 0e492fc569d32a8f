#include "table/window/HandHistoryCell.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/table/Card.h"
#include "engine/table/GameTypes.h"
#include "table/widgets/OverlapCollectionViewLayout.h"
#include "table/widgets/PlayerCardCell.h"
#include "table/widgets/ZeroSeletionCV.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

HandHistoryCell::HandHistoryCell(QWidget* parent) : BaseView(parent) {}

void HandHistoryCell::setupView()
{
    containerView_ = BaseView::make<BaseView>();
    containerView_->setParent(this);
    anchors(containerView_).pinEdgesToSuperview(7);
    roundCorners(containerView_, 10);

    label_ = new LabelText(containerView_);
    label_->setObjectName(QStringLiteral("handHistoryLabel"));
    label_->setMaximumNumberOfLines(0);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(label_).centerY.equalToSuperview();
    anchors(label_).left.equalToSuperview().offset(8);

    separatorView_ = BaseView::make<BaseView>();
    separatorView_->setParent(this);
    separatorView_->setBackgroundColor(QColor(255, 255, 255, int(0.6 * 255)));
    anchors(separatorView_).bottom.equalToSuperview();
    anchors(separatorView_).left.equalTo(anchors(containerView_).left);
    anchors(separatorView_).right.equalTo(anchors(containerView_).right);
    anchors(separatorView_).height.equalTo(0.65);

    setupCards();
    setSelected(selected_);
}

void HandHistoryCell::setupCards()
{
    auto layout = std::make_shared<OverlapCollectionViewLayout>();
    layout->centerYDiff = 8;
    layout->preferredSize = QSizeF(19, 38);
    cardsCV_ = new ZeroSeletionCV(containerView_);
    cardsCV_->setObjectName(QStringLiteral("handHistoryCards"));
    cardsCV_->setCollectionViewLayout(layout);
    cardsCV_->numberOfItems = [this] { return int(cards_.size()); };
    cardsCV_->makeItem = [this](int index) -> BaseCollectionCell* {
        auto* cell = new PlayerCardCell();
        cell->useBigCards = true;
        if (index >= 0 && index < cards_.size())
            cell->card = cards_.at(index);
        cell->updateCardCell();
        return cell;
    };
    anchors(cardsCV_).right.equalToSuperview();
    anchors(cardsCV_).top.equalTo(anchors(label_).top);
    anchors(cardsCV_).bottom.equalToSuperview();
    anchors(cardsCV_).width.equalTo(90);
}

void HandHistoryCell::setSelected(bool selected)
{
    selected_ = selected;
    if (containerView_)
        containerView_->setBackgroundColor(selected ? Colors::greyDarkBg() : Colors::greyBgLight());
}

QString HandHistoryCell::rowText(const HandHistory& h)
{
    // Outside text: escaped before it becomes part of the rich text.
    const QString newLine = QStringLiteral("<br>");
    const QString first = QString::number(h.handNumber) + QStringLiteral(",") + newLine;
    const QString second = Variant2(h.variant).getStringName().toHtmlEscaped() + QStringLiteral(", ") + newLine
                           + h.details.toHtmlEscaped();
    return QStringLiteral("<span style=\"color:#ffffff\">%1</span><span style=\"color:%2\">%3</span>")
        .arg(first, QColor(Qt::gray).name(), second);
}

void HandHistoryCell::setHistory(const std::optional<HandHistory>& history)
{
    history_ = history;
    cards_.clear();
    if (history_) {
        for (const QString& text : history_->cards.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            cards_.append(Card::fromText(text));
        if (label_) {
            label_->setFont(Fonts::customFont(11));
            label_->setAttributedText(rowText(*history_));
        }
    }
    if (cardsCV_)
        cardsCV_->reloadData();
}
