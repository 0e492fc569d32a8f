/*
 * Offers two text tabs, history and chat, and reports which one is chosen. A click goes through
 * tappedFilter, which reads the index from the button's tag property, to refreshTabs, which
 * recolours both titles and calls selectedIndexChanged.
 */
#include "chat/ChatHeaderView.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/SectionPanel.h"
#include "widgets/platform/Anchors.h"

ChatHeaderView::ChatHeaderView(QWidget* parent) : BaseView(parent) {}

void ChatHeaderView::setupView()
{
    // The tag is the index later reported, so 0 has to stay with history and 1 with chat, as
    // refreshTabs compares with these numbers.
    const auto makeTab = [this](int tag, const QString& name) {
        auto* b = new Button(this);
        b->setObjectName(name);
        b->setProperty("tag", tag);
        b->setBgImage(QPixmap());
        connect(b, &QAbstractButton::clicked, this, [this, b] { tappedFilter(b); });
        return b;
    };
    nameLabel_ = makeTab(0, QStringLiteral("historyTab"));
    name2Label_ = makeTab(1, QStringLiteral("chatTab"));
    nameLabel_->setTitle(String::history(), Colors::accentText(), 13, 0);
    name2Label_->setTitle(String::chat(), Qt::white, 13, 0);

    anchors(nameLabel_).centerY.equalToSuperview();
    anchors(nameLabel_).left.equalToSuperview().offset(20);
    separator_ = SectionPanel::separate(nameLabel_, name2Label_, 10, 10, Colors::inactiveText());
    separator_->setObjectName(QStringLiteral("tabSeparator"));
    anchors(name2Label_).centerY.equalToSuperview();

    // Read once: a later change of the server's settings does not add or take away the tab.
    const auto setting = UserManager::shared()->setting;
    // Missing settings count as chat not allowed. The tab is hidden and not left out, so
    // refreshTabs can use both buttons unchecked.
    const bool chatAllowed = setting && setting->isChatEnabled;
    name2Label_->setHidden(!chatAllowed);
    separator_->setHidden(!chatAllowed);
}

void ChatHeaderView::tappedFilter(Button* sender)
{
    // A null sender selects history.
    selectedIndex_ = sender ? sender->property("tag").toInt() : 0;
    refreshTabs();
}

void ChatHeaderView::refreshTabs()
{
    nameLabel_->setTitle(String::history(), selectedIndex_ == 0 ? Colors::accentText() : QColor(Qt::white), fontSize, 0);
    name2Label_->setTitle(String::chat(), selectedIndex_ == 1 ? Colors::accentText() : QColor(Qt::white), fontSize, 0);
    nameLabel_->updateGeometry();
    name2Label_->updateGeometry();
    // Called on each refresh, even when the same tab is tapped again. A handler that calls
    // refreshTabs itself would recurse.
    if (selectedIndexChanged)
        selectedIndexChanged(selectedIndex_);
}
