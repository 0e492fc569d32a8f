#include "lobby/LobbyTopHeader.h"

#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "lobby/CasinoChooserView.h"
#include "lobby/LobbyOptionsAndSettingsDataSource.h"
#include "lobby/LobbyOptionsSettingsCell.h"
#include "lobby/LobbySelectionDelegate.h"
#include "lobby/LobbyTabColors.h"
#include "widgets/Buttons.h"
#include "widgets/Cells.h"
#include "widgets/ExternalLink.h"
#include "widgets/Labels.h"
#include "widgets/LobbyFeatureButton.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {
// The tabs side by side from the strip's left edge, each as wide as its title needs and as high
// as the strip.
class TabStripLayout : public CollectionViewLayout {
public:
    QList<ItemLayoutAttributes> layoutItems(int count, const QSize& size) const override
    {
        QList<ItemLayoutAttributes> out;
        double x = 0;
        for (int i = 0; i < count; ++i) {
            const double w = LobbyTopHeader::tabWidth(i);
            out.append({QRectF(x, 0, w, size.height()).toRect(), 0});
            x += w;
        }
        return out;
    }
};

double stripWidth()
{
    double width = 0;
    for (int i = 0; i < LobbyOptionsAndSettingsDataSource::optionTitles().size(); ++i)
        width += LobbyTopHeader::tabWidth(i) + 20;
    return width;
}

const QColor hintColor(0xFE, 0xE6, 0x01);

// Between the tickets button and the Help pull-down or the version on its right, and between
// the bonus and tickets buttons.
constexpr double controlGap = 6;
// The titles of the tickets and bonus buttons.
constexpr double toolFontSize = 14;

// Where the tabs' items end (the strip itself reaches 20 per tab further).
double tabsEnd()
{
    double end = 32;
    for (int i = 0; i < LobbyOptionsAndSettingsDataSource::optionTitles().size(); ++i)
        end += LobbyTopHeader::tabWidth(i);
    return end;
}

// A button's width: as designed, or wider when its title needs it.
double fittedWidth(const Button* button, double designed)
{
    const ButtonTitle title = button->attributedTitle();
    return std::max(designed, QFontMetricsF(title.font).horizontalAdvance(title.text) + 16);
}
} // namespace

LobbyTopHeader::LobbyTopHeader(QWidget* parent) : TopHeaderView(parent) {}

LobbyTopHeader::~LobbyTopHeader()
{
    // A hidden chooser has no parent: it goes with the header.
    if (casinoView_ && !casinoView_->parent())
        delete casinoView_;
}

double LobbyTopHeader::tabWidth(int index)
{
    const QString title = LobbyOptionsAndSettingsDataSource::capitalized(
        String::clean(LobbyOptionsAndSettingsDataSource::optionTitles().value(index)));
    const QFontMetricsF metrics(Fonts::customFont(17.4));
    return metrics.boundingRect(QRectF(0, 0, 1000, 44), Qt::TextSingleLine, title).width() + 8;
}

void LobbyTopHeader::setupView()
{
    TopHeaderView::setupView();
    setObjectName(QStringLiteral("lobbyTopHeader"));
    setMouseTracking(true);
    addListener(&LobbyTopHeader::updateRakebackLabel, NotificationNames::currencyChanged);
    addListener(&LobbyTopHeader::updateRakebackLabel, NotificationNames::giftsUpdated);
    addListener(&LobbyTopHeader::updateRakebackLabel, NotificationNames::giftUnlockResult);
    setupOptionsCollectionView();
    setupVersionLabel();
    layoutHeaderControls();
}

void LobbyTopHeader::setupOptionsCollectionView()
{
    dataSource_ = new LobbyOptionsAndSettingsDataSource(this);
    optionsCollectionView_ = new CollectionView(this);
    optionsCollectionView_->setObjectName(QStringLiteral("headerTabs"));
    optionsCollectionView_->setCollectionViewLayout(std::make_shared<TabStripLayout>());
    dataSource_->attach(optionsCollectionView_);
    optionsCollectionView_->setMouseTracking(true);
    optionsCollectionView_->installEventFilter(this);
    reloadTabs();
    applyTabSelection(0);
}

void LobbyTopHeader::reloadTabs()
{
    // While the old tabs are deleted, the pointer's leave of one of them reaches the hover
    // (through the window's filter): no tab is looked at until the new ones stand.
    reloadingTabs_ = true;
    optionsCollectionView_->reloadData();
    reloadingTabs_ = false;
    // The strip takes the clicks and the pointer's moves of its tabs.
    for (int i = 0; i < tabCount(); ++i)
        if (LobbyOptionsSettingsCell* cell = tab(i))
            cell->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LobbyTopHeader::setupVersionLabel()
{
    versionNumLabel_ = new LabelText(this);
    versionNumLabel_->setObjectName(QStringLiteral("versionLabel"));
    versionNumLabel_->setFont(Fonts::customFont(12.9));
    versionNumLabel_->setMaximumNumberOfLines(1);
    versionNumLabel_->setText(QStringLiteral("v") + QCoreApplication::applicationVersion());
}

void LobbyTopHeader::makeStripConstraints()
{
    Anchors::remakeConstraints(optionsCollectionView_, [&](ViewAnchors& a) {
        a.top.equalToSuperview();
        a.bottom.equalToSuperview();
        a.left.equalToSuperview().offset(32);
        a.width.equalTo(stripWidth());
    });
}

void LobbyTopHeader::layoutHeaderControls()
{
    const SkinConfig& skin = Skin::current();
    makeStripConstraints();

    anchors(versionNumLabel_).right.equalToSuperview().offset(-30);
    anchors(versionNumLabel_).centerY.equalToSuperview().offset(skin.helpLinks.isEmpty() ? 0 : 10);

    casinoButton_ = new Button(this);
    casinoButton_->setObjectName(QStringLiteral("casinoButton"));
    if (!skin.casinoGames.isEmpty())
        setupCasinoButton();
    else
        casinoButton_->hide();

    // Hand history below resize, both on one left edge right of the centre.
    replayerButtonView_ = BaseView::make<LobbyFeatureButton>();
    replayerButtonView_->setObjectName(QStringLiteral("handHistoryButton"));
    replayerButtonView_->setParent(this);
    anchors(replayerButtonView_).top.equalTo(anchors(optionsCollectionView_).centerY);
    anchors(replayerButtonView_).bottom.equalTo(anchors(optionsCollectionView_).bottom).offset(-4);
    anchors(replayerButtonView_).centerX.equalTo(anchors(this).centerX).offset(60).priority(750);
    replayerWidth_ = anchors(replayerButtonView_).width.equalTo(130);

    resizeButtonView_ = BaseView::make<LobbyFeatureButton>();
    resizeButtonView_->setObjectName(QStringLiteral("resizeButton"));
    resizeButtonView_->setParent(this);
    anchors(resizeButtonView_).top.equalTo(anchors(optionsCollectionView_).top).offset(4);
    anchors(resizeButtonView_).bottom.equalTo(anchors(optionsCollectionView_).centerY);
    anchors(resizeButtonView_).left.equalTo(anchors(replayerButtonView_).left);
    resizeWidth_ = anchors(resizeButtonView_).width.equalTo(90);
    if (!skin.casinoGames.isEmpty())
        anchors(replayerButtonView_).left.greaterThanOrEqualTo(anchors(casinoButton_).right).offset(12);
    else
        shortcutsClearOfTabs_ = anchors(replayerButtonView_).left.greaterThanOrEqualTo(0.0).offset(tabsEnd() + 12);

    if (!skin.helpLinks.isEmpty())
        setupHelpButton();
    configureFeatureButtons();
    setupTicketsButton();
    setupRakebackButton();
}

void LobbyTopHeader::setupCasinoButton()
{
    casinoButton_->setBgImage(SkinImages::ctaMain());
    ButtonTitle title;
    title.text = String::casino();
    title.font = Fonts::customFont(13);
    title.color = Qt::white;
    casinoButton_->setAttributedTitle(title);
    casinoButton_->setActionHandler([this] { openCasino(); });
    anchors(casinoButton_).size(90, 34);
    anchors(casinoButton_).centerY.equalTo(anchors(optionsCollectionView_).centerY);
    // Left of the centre, but never over the tabs (long titles in some languages).
    anchors(casinoButton_).centerX.equalTo(anchors(this).centerX).offset(-60).priority(750);
    casinoClearOfTabs_ = anchors(casinoButton_).left.greaterThanOrEqualTo(0.0).offset(tabsEnd() + 12);
}

void LobbyTopHeader::setupHelpButton()
{
    helpActionButton_ = new QToolButton(this);
    helpActionButton_->setObjectName(QStringLiteral("helpButton"));
    helpActionButton_->setText(String::help());
    helpActionButton_->setPopupMode(QToolButton::InstantPopup);
    helpActionButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    helpActionButton_->setFont(Fonts::customFont(11));
    helpActionButton_->setCursor(Qt::PointingHandCursor);
    helpActionButton_->setStyleSheet(QStringLiteral(
        "QToolButton { color: %1; background: rgba(255,255,255,28); border: 1px solid rgba(255,255,255,60);"
        " border-radius: 4px; padding: 0px 4px; }"
        "QToolButton::menu-indicator { image: none; width: 0px; }")
                                         .arg(lobbyHeaderTextColor().name()));
    helpMenu_ = new QMenu(helpActionButton_);
    const auto links = Skin::current().helpLinks;
    for (int i = 0; i < links.size(); ++i) {
        QAction* action = helpMenu_->addAction(links[i].first);
        connect(action, &QAction::triggered, this, [this, i] { openHelpLink(i); });
    }
    helpActionButton_->setMenu(helpMenu_);
    anchors(helpActionButton_).top.equalToSuperview().offset(6);
    anchors(helpActionButton_).centerX.equalTo(anchors(versionNumLabel_).centerX);
    anchors(helpActionButton_).width.equalTo(54);
}

void LobbyTopHeader::openHelpLink(int index)
{
    const auto links = Skin::current().helpLinks;
    if (index < 0 || index >= links.size())
        return;
    ExternalLink::openOrTell(links[index].second, this);
}

void LobbyTopHeader::configureFeatureButtons()
{
    // Each shortcut is half the strip high: one line of title ("Resize windows", not its first
    // word over a second line that the button cuts off).
    resizeButtonView_->configure(String::resize().simplified(), SkinImages::resizeIcon(), lobbyHeaderTextColor(),
                                 [this] { emit toolRequested(Tool::resizeWindows); });
    replayerButtonView_->configure(String::handHistory().simplified(), SkinImages::deck1(), lobbyHeaderTextColor(),
                                   [this] { emit toolRequested(Tool::handHistory); });
    // As designed, or as wide as the title needs.
    if (resizeWidth_)
        resizeWidth_->setConstant(std::max(90, resizeButtonView_->sizeHint().width()));
    if (replayerWidth_)
        replayerWidth_->setConstant(std::max(130, replayerButtonView_->sizeHint().width()));
}

void LobbyTopHeader::setupTicketsButton()
{
    ticketsButton_ = new Button(this);
    ticketsButton_->setObjectName(QStringLiteral("ticketsButton"));
    ticketsButton_->setActionHandler([this] { emit toolRequested(Tool::tickets); });
    ticketsWidth_ = anchors(ticketsButton_).width.equalTo(66);
    anchors(ticketsButton_).height.equalTo(40);
    anchors(ticketsButton_).centerY.equalToSuperview();
    // Designed to reach 20 over the version's left edge, which puts it under the Help pull-down
    // (centred over the version) and over the version's first characters: it keeps to the left
    // of both instead.
    anchors(ticketsButton_).right.equalTo(anchors(versionNumLabel_).left).offset(20).priority(LayoutPriority::DefaultHigh);
    anchors(ticketsButton_).right.lessThanOrEqualTo(anchors(versionNumLabel_).left).offset(-controlGap);
    if (helpActionButton_)
        anchors(ticketsButton_).right.lessThanOrEqualTo(anchors(helpActionButton_).left).offset(-controlGap);
    roundCorners(ticketsButton_, 8);
}

void LobbyTopHeader::setupRakebackButton()
{
    rakebackButton_ = new Button(this);
    rakebackButton_->setObjectName(QStringLiteral("rakebackButton"));
    rakebackAvailableLabel_ = new LabelText(this);
    rakebackAvailableLabel_->setObjectName(QStringLiteral("rakebackAvailableLabel"));
    if (Skin::current().hidesBonusButton)
        rakebackButton_->hide();
    rakebackButton_->setActionHandler([this] { emit toolRequested(Tool::rakeback); });
    anchors(rakebackButton_).height.equalTo(40);
    rakebackWidth_ = anchors(rakebackButton_).width.equalTo(66);
    anchors(rakebackButton_).centerY.equalToSuperview();
    // Designed to reach 8 under the tickets button; it keeps a gap to it instead.
    anchors(rakebackButton_).right.equalTo(anchors(ticketsButton_).left).offset(-controlGap);
    roundCorners(rakebackButton_, 8);

    rakebackAvailableLabel_->hide();
    rakebackAvailableLabel_->setTextColor(hintColor);
    rakebackAvailableLabel_->setFont(Fonts::customFont(10.8));
    // Two lines where one does not fit between the shortcuts and the button (German).
    rakebackAvailableLabel_->setMaximumNumberOfLines(2);
    rakebackAvailableLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    rakebackAvailableLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    anchors(rakebackAvailableLabel_).top.equalTo(anchors(rakebackButton_).top);
    anchors(rakebackAvailableLabel_).bottom.equalTo(anchors(rakebackButton_).bottom);
    // Designed to reach 11 under the rakeback button's border; it keeps the gap to it instead,
    // and to the shortcuts on its left.
    anchors(rakebackAvailableLabel_).right.equalTo(anchors(rakebackButton_).left).offset(-controlGap);
    anchors(rakebackAvailableLabel_).left.greaterThanOrEqualTo(anchors(replayerButtonView_).right).offset(controlGap);
    anchors(rakebackAvailableLabel_).left.greaterThanOrEqualTo(anchors(resizeButtonView_).right).offset(controlGap);
    styleToolButtons();
}

void LobbyTopHeader::styleToolButtons()
{
    // The same look after every change of language as at the start: the two buttons side by
    // side read in one font and size.
    const SkinConfig& skin = Skin::current();
    const QColor paletteText = skin.palette ? skin.palette->textColor : QColor(Qt::white);
    const QColor ticketsColor = skin.usesAlternateBackground ? paletteText : QColor(Qt::white);
    ticketsButton_->setTitle(String::capitalizingFirstLetter(String::tickets()), ticketsColor, toolFontSize, 18);
    if (!skin.bonusIsRakeback())
        ticketsButton_->setBackgroundColor(Colors::greyDarkBg());
    ticketsWidth_->setConstant(fittedWidth(ticketsButton_, 66));

    rakebackButton_->applyType(ButtonKind::positive);
    if (skin.bonusIsRakeback()) {
        rakebackButton_->setTitle(String::rakebackTitle(), Colors::accentText(), toolFontSize, 18);
    } else {
        rakebackButton_->setTitle(String::bonus(), paletteText, toolFontSize, 18);
        // Grey like the tickets button beside it, without the positive type's picture.
        rakebackButton_->setBgImage(QPixmap());
        rakebackButton_->setButtonImage(QPixmap());
        rakebackButton_->setBackgroundColor(Colors::greyDarkBg());
    }
    rakebackWidth_->setConstant(fittedWidth(rakebackButton_, skin.bonusIsRakeback() ? 100 : 66));
    rakebackAvailableLabel_->setText(String::rakebackAvailable());
}

void LobbyTopHeader::updateRakebackLabel()
{
    if (!rakebackAvailableLabel_)
        return;
    rakebackAvailableLabel_->setVisible(Skin::current().bonusIsRakeback()
                                        && !UserManager::shared()->selectedCurrencyGifts.isEmpty());
}

void LobbyTopHeader::openCasino()
{
    QWidget* host = parentWidget();
    if (!host)
        return;
    // Made at the first opening, not with the header: the header comes with the login, before
    // the room has sent its casino list, and the chooser keeps the list it was made with.
    if (!casinoView_)
        casinoView_ = BaseView::make<CasinoChooserView>(QSizeF(300, 420));
    casinoView_->show(host);
    QPointer<LobbyTopHeader> self(this);
    casinoView_->onSelectedItem = [self](const std::shared_ptr<CasinoInfo>& casino) {
        if (self && self->delegate)
            self->delegate->launchCasinoItem(casino);
    };
}

LobbyOptionsSettingsCell* LobbyTopHeader::tab(int index) const
{
    return qobject_cast<LobbyOptionsSettingsCell*>(optionsCollectionView_ ? optionsCollectionView_->item(index) : nullptr);
}

int LobbyTopHeader::tabCount() const { return optionsCollectionView_ ? optionsCollectionView_->itemCount() : 0; }

void LobbyTopHeader::applyTabSelection(int index)
{
    selected_ = index;
    if (dataSource_)
        dataSource_->currentSelectedIndexPath = index;
    for (int i = 0; i < tabCount(); ++i)
        if (LobbyOptionsSettingsCell* cell = tab(i))
            cell->setSelected(i == index);
}

void LobbyTopHeader::selectOption(int index) { applyTabSelection(index); }

void LobbyTopHeader::tabClicked(int index)
{
    applyTabSelection(index);
    if (!delegate)
        return;
    delegate->setSelectedIndex(index);
    delegate->switchToSelectedTab();
}

int LobbyTopHeader::tabAt(const QPoint& stripPoint) const
{
    for (int i = 0; i < tabCount(); ++i)
        if (LobbyOptionsSettingsCell* cell = tab(i))
            if (cell->view()->geometry().contains(stripPoint))
                return i;
    return -1;
}

bool LobbyTopHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == optionsCollectionView_ && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int index = tabAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && index >= 0) {
            tabClicked(index);
            return true;
        }
    }
    return TopHeaderView::eventFilter(watched, event);
}

void LobbyTopHeader::updateHover(const QPoint& locationInWindow)
{
    if (reloadingTabs_)
        return;
    if (LobbyOptionsSettingsCell* old = tab(hovered_)) {
        old->hovered = false;
        old->titleLabel()->setTextColor(old->isSelected() ? selectedTabTitleColor() : unselectedTabTitleColor());
    }
    if (!optionsCollectionView_ || !window())
        return;
    const QPoint inStrip = optionsCollectionView_->mapFrom(window(), locationInWindow);
    const int index = tabAt(inStrip);
    if (index < 0)
        return;
    LobbyOptionsSettingsCell* cell = tab(index);
    if (!cell)
        return;
    hovered_ = index;
    cell->hovered = true;
    cell->titleLabel()->setTextColor(selectedTabTitleColor());
}

void LobbyTopHeader::localize()
{
    if (!optionsCollectionView_)
        return;
    makeStripConstraints();
    if (casinoClearOfTabs_)
        casinoClearOfTabs_->setConstant(tabsEnd() + 12);
    if (shortcutsClearOfTabs_)
        shortcutsClearOfTabs_->setConstant(tabsEnd() + 12);
    reloadTabs();
    applyTabSelection(selected_);
    hovered_ = -1;

    styleToolButtons();
    if (helpActionButton_)
        helpActionButton_->setText(String::help());
    if (casinoButton_) {
        ButtonTitle casino = casinoButton_->attributedTitle();
        casino.text = String::casino();
        casinoButton_->setAttributedTitle(casino);
    }
    configureFeatureButtons();
}
