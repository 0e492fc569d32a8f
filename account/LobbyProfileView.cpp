#include "account/LobbyProfileView.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Amount.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/Player.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QApplication>
#include <QSizePolicy>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QColor paletteText()
{
    const SkinConfig& skin = Skin::current();
    return skin.palette ? skin.palette->textColor : QColor(Qt::white);
}

// The chips the player has at the cash tables he sits at now (his stacks, as his seats show
// them, and what he bought during a hand in play), in the selected currency, as text. The engine
// posts balanceChanged when a hand moves them.
QString onTablesText()
{
    const Currency currency = Skin::shared()->selectedCurrency();
    qint64 units = 0;
    for (const auto& t : TableManager::shared()->activeTables()) {
        if (!t || t->tournamentID || t->tableID == TableIDs::replay || t->currencyID != currency.currencyID || !t->info)
            continue;
        if (const auto me = t->info->myPlayer())
            units += me->chipsAtTable(); // with what he bought during the hand, his once it ends
    }
    return Amount::format(units, currency);
}

} // namespace

// MARK: - LobbyProfileViewCell

LobbyProfileViewCell::LobbyProfileViewCell(QWidget* parent)
    : LabelRowView({.inset = 20, .leadingWidth = 100, .gap = 20, .divider = Colors::linesDividers()}, parent)
{
}

void LobbyProfileViewCell::setupView()
{
    LabelRowView::setupView();
    setBackgroundColor(Colors::greyDarkBg());
    mainLabel()->setTextColor(Colors::inactiveText());
    amountLabel()->setObjectName(QStringLiteral("profileAmount"));
    amountLabel()->setTextColor(paletteText());
}

// MARK: - LogoutPopup

LogoutPopup::LogoutPopup(const QSizeF& size)
    : QivPopup(size),
      logoutLabel_(new LabelText(String::logout())),
      logoutQuestionLabel_(new LabelText(String::wantToLogout())),
      cancelButton_(new Button),
      logoutButton_(new Button)
{
    cancelButton_->setObjectName(QStringLiteral("logoutNo"));
    logoutButton_->setObjectName(QStringLiteral("logoutYes"));
    roundCorners(cancelButton_, 8);
    roundCorners(logoutButton_, 8);
}

void LogoutPopup::setupView()
{
    QWidget* panel = containerView();
    logoutLabel_->setFont(Fonts::customBoldFont(14));
    for (QWidget* v : {static_cast<QWidget*>(logoutLabel_), static_cast<QWidget*>(logoutQuestionLabel_),
                       static_cast<QWidget*>(cancelButton_), static_cast<QWidget*>(logoutButton_)})
        v->setParent(panel);
    cancelButton_->setBgImage(SkinImages::ctaCancel());
    logoutButton_->setBgImage(SkinImages::ctaAccent());

    anchors(cancelButton_).size(80, 30);
    anchors(cancelButton_).left.equalToSuperview().offset(15);
    anchors(cancelButton_).bottom.equalToSuperview().offset(-10);
    anchors(logoutButton_).width.equalTo(anchors(cancelButton_).width);
    anchors(logoutButton_).height.equalTo(anchors(cancelButton_).height);
    anchors(logoutButton_).right.equalToSuperview().offset(-15);
    anchors(logoutButton_).bottom.equalTo(anchors(cancelButton_).bottom);
    anchors(logoutQuestionLabel_).bottom.equalTo(anchors(logoutButton_).top).offset(-10);
    anchors(logoutQuestionLabel_).left.equalTo(anchors(cancelButton_).left);
    anchors(logoutQuestionLabel_).right.equalTo(anchors(logoutButton_).right);
    anchors(logoutQuestionLabel_).centerX.equalToSuperview();
    anchors(logoutLabel_).bottom.equalTo(anchors(logoutQuestionLabel_).top).offset(-4);
    anchors(logoutLabel_).centerX.equalTo(anchors(logoutQuestionLabel_).centerX);

    localize();
    connect(logoutButton_, &QAbstractButton::clicked, this, &LogoutPopup::tryLogout);
    connect(cancelButton_, &QAbstractButton::clicked, this, &LogoutPopup::hide);
}

// The question reads in the language chosen since the lobby was built.
void LogoutPopup::localize()
{
    logoutLabel_->setText(String::logout());
    logoutQuestionLabel_->setText(String::wantToLogout());
    logoutButton_->setAttributedTitle({String::yes(), Fonts::customFont(12), Qt::white});
    cancelButton_->setAttributedTitle({String::no(), Fonts::customFont(12), Qt::white});
}

void LogoutPopup::tryLogout()
{
    if (!isShowing() || isHiding())
        return;
    // The remembered login goes first, before the room hears anything.
    UserDefaults::removeCredentials();
    if (Socket::exists()) {
        // No chips stay behind: every cash-table seat is left through the room (a seat in a hand
        // is left when the hand ends), then the session ends. The room takes commands in order.
        for (const auto& t : TableManager::shared()->activeTables())
            if (t && !t->tournamentID)
                Socket::shared()->leaveTable(t->tableID, false);
        Socket::shared()->logout();
    }
    UserManager::shared()->logout();
    // The login screen replaces the lobby this popup lies over: it comes once this click is over.
    // Without a main window to show it in, the window keeps its content.
    if (showLogin)
        QTimer::singleShot(0, qApp, showLogin);
    hide();
}

// MARK: - LobbyProfileView

LobbyProfileView::LobbyProfileView(QWidget* parent)
    : SectionPanel({headerHeight, Colors::greyBgLight(), 20, Colors::linesDividers()}, parent)
{
    setObjectName(QStringLiteral("profileView"));
    logoutPopup_ = BaseView::make<LogoutPopup>(QSizeF(200, 120));
    logoutPopup_->setParent(this); // shown over the lobby, owned by the panel
    logoutPopup_->setVisible(false);
    nameLabel_ = new LabelText(QString());
    nameLabel_->setObjectName(QStringLiteral("profileName"));
    rankButton_ = new Button;
    rankButton_->setObjectName(QStringLiteral("profileRank"));
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &LobbyProfileView::startClean);
}

QStringList LobbyProfileView::rowTitles() const
{
    // No points row: the room keeps no loyalty points to show in it (its loyalty is the rank
    // and the rakeback, behind the rank button), and an always empty row says nothing.
    return {String::available(), String::onTables()};
}

void LobbyProfileView::setupView()
{
    SectionPanel::setupView();
    setupHeader();
    setupTable();
    roundCorners(this, 8);
    addListener(&LobbyProfileView::playerRankChange, NotificationNames::playerRankChanged);
    addListener(&LobbyProfileView::updateAvailable, NotificationNames::balanceRefreshed);
    addListener(&LobbyProfileView::updateAvailable, NotificationNames::balanceChanged);
    addListener(&LobbyProfileView::updateAvailable, NotificationNames::currencyChanged);
    // The rank shown is the selected currency's: a change of currency changes it too.
    addListener(&LobbyProfileView::playerRankChange, NotificationNames::currencyChanged);
    addListener(&LobbyProfileView::avatarResponse, NotificationNames::avatarUploadResponse);
    // The rank of a player who is already logged in; before the first levels, "Rank".
    if (!UserManager::shared()->playerLevels.isEmpty())
        playerRankChange();
}

void LobbyProfileView::setupHeader()
{
    profileImageView_ = BaseView::make<AspectFillImage>(AspectFillImage::defaultAvatar());
    profileImageView_->setObjectName(QStringLiteral("profileAvatar"));
    profileImageView_->setParent(this);
    profileImageView_->setBorder(1.64, Qt::white);
    profileImageView_->setCornerRadius(16, true);
    reloadAvatar();
    anchors(profileImageView_).size(32, 32);
    anchors(profileImageView_).centerY.equalTo(anchors(header()).centerY);
    anchors(profileImageView_).left.equalTo(anchors(headerDivider()).left);

    const auto user = UserManager::shared()->currentUser;
    nameLabel_->setText(user ? user->userName : String::unknownPlayer());
    nameLabel_->setTextColor(paletteText());
    nameLabel_->setMaximumNumberOfLines(1);
    nameLabel_->setParent(header());
    anchors(nameLabel_).centerY.equalToSuperview();
    anchors(nameLabel_).left.equalTo(anchors(profileImageView_).right).offset(12);

    rankButton_->setParent(header());
    anchors(rankButton_).centerY.equalToSuperview();
    anchors(rankButton_).left.equalTo(anchors(nameLabel_).right).offset(12);
    anchors(rankButton_).size(70, 34);
    rankButton_->setVisible(Skin::current().skinID == SkinIDs::royalFlushClub);
    rankButton_->applyType(ButtonKind::positive);
    rankButton_->setTitle(String::rank(), Qt::white, 15, 18);
    connect(rankButton_, &QAbstractButton::clicked, this, &LobbyProfileView::rankTapped);

    logoutButton_ = new Button(header());
    logoutButton_->setObjectName(QStringLiteral("profileLogout"));
    logoutButton_->setTitle(QString());
    logoutButton_->setBgImage(SkinImages::macLogoutIcon());
    logoutButton_->setBordered(false);
    anchors(logoutButton_).centerY.equalToSuperview();
    anchors(logoutButton_).size(30, 30);
    anchors(logoutButton_).right.equalToSuperview().offset(-20);
    connect(logoutButton_, &QAbstractButton::clicked, this, &LobbyProfileView::logoutTapped);
}

void LobbyProfileView::setupTable()
{
    table_ = BaseView::make<BaseView>();
    table_->setParent(this);
    table_->setObjectName(QStringLiteral("profileRows"));
    table_->setBackgroundColor(Colors::greyBgLight());
    anchors(table_).left.equalToSuperview();
    anchors(table_).right.equalToSuperview();
    anchors(table_).bottom.equalToSuperview();
    anchors(table_).top.equalTo(anchors(header()).bottom);
    rows_ = new QVBoxLayout(table_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    reloadTable();
}

void LobbyProfileView::reloadTable()
{
    if (!rows_)
        return;
    // A new row for every title, as the list asks for them.
    qDeleteAll(cells_);
    cells_.clear();
    while (QLayoutItem* item = rows_->takeAt(0))
        delete item;
    const QStringList titles = rowTitles();
    const Currency currency = Skin::shared()->selectedCurrency();
    const bool hasCurrency = currency.currencyID > 0;
    for (int r = 0; r < titles.size(); ++r) {
        auto* cell = BaseView::make<LobbyProfileViewCell>();
        // The rows share the panel's height below the header: no empty band is left under the
        // last one (where a third row stood once).
        cell->setMinimumHeight(rowHeight);
        cell->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        cell->mainLabel()->setText(String::clean(titles[r]));
        cell->separatorLine()->setVisible(r != 2);
        if (r == 0)
            cell->amountLabel()->setText(hasCurrency ? UserManager::shared()->getAvailableStringFor(currency) : QString());
        else if (r == 1)
            cell->amountLabel()->setText(onTablesText());
        rows_->addWidget(cell, 1);
        cells_.append(cell);
    }
}

void LobbyProfileView::reloadAvatar()
{
    if (const auto user = UserManager::shared()->currentUser; user && profileImageView_)
        profileImageView_->loadAvatar(user->avatar);
}

void LobbyProfileView::localize() { reloadTable(); }

void LobbyProfileView::avatarResponse() { reloadAvatar(); }

void LobbyProfileView::updateAvailable()
{
    reloadAvatar();
    const auto user = UserManager::shared()->currentUser;
    nameLabel_->setText(user ? user->userName : String::unknownPlayer());
    reloadTable();
}

void LobbyProfileView::playerRankChange()
{
    const Currency currency = Skin::shared()->selectedCurrency();
    const auto& levels = UserManager::shared()->playerLevels;
    const auto it = levels.constFind(currency.currencyID);
    if (currency.currencyID <= 0 || it == levels.constEnd()) {
        rankButton_->setEnabled(false); // keeps its title
        return;
    }
    rankButton_->setTitle(it->levelName, Qt::white, 15, 18);
    rankButton_->setEnabled(true);
}

void LobbyProfileView::startClean()
{
    if (!isSetUp())
        return;
    profileImageView_->setImage(AspectFillImage::defaultAvatar());
    nameLabel_->setText(String::unknownPlayer());
    rankButton_->setTitle(String::rank(), Qt::white, 15, 18);
    rankButton_->setEnabled(false);
    reloadTable();
}

void LobbyProfileView::logoutTapped()
{
    if (!parentWidget() || !logoutPopup_)
        return;
    logoutPopup_->show(parentWidget());
}
