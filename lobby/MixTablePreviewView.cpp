#include "lobby/MixTablePreviewView.h"

#include "engine/core/Amount.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "lobby/LobbyPreviewTableView.h"
#include "widgets/FiveLabelView.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"


MixTablePreviewView::MixTablePreviewView(QWidget* parent) : LobbySubView(parent), rotationLabel_(new LabelText(this))
{
    rotationLabel_->setFont(Fonts::customFont(13));
}

QString MixTablePreviewView::rotationColumnText(int tag, int row, const MixTableRotation& game, const Currency& currency)
{
    // Amounts as the lobby's stakes write them: the currency's sign and decimals ("$0.25/$0.50").
    switch (tag) {
    case 0: return QString::number(row + 1) + QLatin1Char('.') + game.variant.getStringName();
    case 1: return game.limit.getString();
    case 2: return Amount::format(game.smallBlind, currency) + QLatin1Char('/') + Amount::format(2 * game.smallBlind, currency);
    case 3: return game.ante == 0 ? QStringLiteral("-") : Amount::format(game.ante, currency);
    case 4: return game.bringIn == 0 ? QStringLiteral("-") : Amount::format(game.bringIn, currency);
    }
    return {};
}

void MixTablePreviewView::setupView()
{
    // The panel's own look; the base panel's setup does not run.
    setBackgroundColor(Colors::greyBgLight());
    setCornerRadius(8);
    setupMixHeader();
    setupRotationLabel();
    setupMixList();
}

void MixTablePreviewView::setupMixHeader()
{
    auto* header = BaseView::make<BaseView>();
    header->setObjectName(QStringLiteral("topHeaderView"));
    header->setParent(this);
    roundCorners(header);
    addGradient(header, QStringLiteral("gradijent"), true);
    anchors(header).left.equalToSuperview();
    anchors(header).top.equalToSuperview();
    anchors(header).right.equalToSuperview();
    anchors(header).height.equalTo(headerHeight);
    setTopHeaderView(header);

    headerRow_ = BaseView::make<FiveLabelView>();
    headerRow_->setObjectName(QStringLiteral("headerRow"));
    headerRow_->useFirstBig = true;
    headerRow_->rebuildColumns();
    const QStringList titles{String::clean(QStringLiteral("LABEL.VARIANT")), String::clean(QStringLiteral("LABEL.LIMIT")),
                             String::blinds(), String::ante(), String::bringIn()};
    for (LabelText* label : headerRow_->labels())
        label->setText(titles.value(label->property("tag").toInt()));
    headerRow_->setParent(header);
    anchors(headerRow_).top.equalToSuperview();
    anchors(headerRow_).bottom.equalToSuperview();
    anchors(headerRow_).left.equalToSuperview().offset(2);
    anchors(headerRow_).right.equalToSuperview().offset(-2);
}

void MixTablePreviewView::setupRotationLabel()
{
    rotationLabel_->setObjectName(QStringLiteral("rotationLabel"));
    rotationLabel_->setAlignment(Qt::AlignCenter);
    rotationLabel_->setMaximumNumberOfLines(1);
    const SkinConfig& skin = Skin::current();
    rotationLabel_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    rotationLabel_->setText(String::rotationEvery().arg(QStringLiteral("x")));
    anchors(rotationLabel_).left.equalToSuperview().offset(4);
    anchors(rotationLabel_).right.equalToSuperview().offset(-4);
    anchors(rotationLabel_).bottom.equalToSuperview().offset(-4);
}

void MixTablePreviewView::setupMixList()
{
    tableView_ = LobbySubView::makePanelList(this, QStringLiteral("rotationList"), rowHeight);
    tableView_->numberOfRows = [this] { return gameCount(); };
    tableView_->viewForRow = [this](int row, QWidget* reusable) { return makeRotationRow(row, reusable); };
    anchors(tableView_).left.equalToSuperview();
    anchors(tableView_).right.equalToSuperview();
    anchors(tableView_).top.equalTo(anchors(topHeaderView()).bottom);
    anchors(tableView_).bottom.equalTo(anchors(rotationLabel_).top).offset(-4);
    tableView_->reloadData();
}

void MixTablePreviewView::refreshMixDetails()
{
    if (!table_ || !table_->isMixed()) {
        hide();
        return;
    }
    show();
    if (table_->mixRotation)
        rotationLabel_->setText(String::rotationEvery().arg(table_->mixRotation->rotationHands));
    else {
        rotationLabel_->setText(String::loading());
        Socket::shared()->getMixedDetailsForTableWithID(table_->tableID);
    }
    tableView_->reloadData();
}

int MixTablePreviewView::gameCount() const
{
    return table_ && table_->mixRotation ? int(table_->mixRotation->games.size()) : 0;
}

QWidget* MixTablePreviewView::makeRotationRow(int row, QWidget* reusable)
{
    auto* rowView = qobject_cast<FiveLabelView*>(reusable);
    if (!rowView) {
        rowView = BaseView::make<FiveLabelView>();
        rowView->useFirstBig = true;
        rowView->rebuildColumns();
    }
    if (!table_ || !table_->mixRotation || row < 0 || row >= table_->mixRotation->games.size())
        return rowView;
    const MixTableRotation& game = table_->mixRotation->games.at(row);
    const Currency currency = LobbyPreviewTableView::currencyOf(*table_);
    for (LabelText* label : rowView->labels())
        label->setText(rotationColumnText(label->property("tag").toInt(), row, game, currency));
    return rowView;
}
