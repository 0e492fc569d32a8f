#include "lobby/LobbyTopHeader.h"

#include "engine/skin/Skin.h"
#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"
#include "lobby/LobbySelectionDelegate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
QPushButton* flatButton(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(Fonts::customFont(13));
    b->setMinimumHeight(34);
    return b;
}
} // namespace

LobbyTopHeader::LobbyTopHeader(QWidget* parent) : BaseView(parent) {}

void LobbyTopHeader::setupView()
{
    setBackgroundColor(Colors::greyDarkBg());
    setMouseTracking(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(6);

    auto* logo = new QLabel(this);
    logo->setPixmap(SkinImages::lobbyLogo().scaledToHeight(30, Qt::SmoothTransformation));
    layout->addWidget(logo);
    layout->addSpacing(12);
    layout->addStretch(1);

    for (Tool tool : {Tool::resizeWindows, Tool::handHistory, Tool::rakeback, Tool::tickets}) {
        auto* b = flatButton(this);
        connect(b, &QPushButton::clicked, this, [this, tool] { emit toolRequested(tool); });
        tools_.append(b);
        layout->addWidget(b);
    }
    localize();
}

void LobbyTopHeader::setTabTitles(const QList<std::function<QString()>>& titles)
{
    auto* box = static_cast<QHBoxLayout*>(layout());
    for (auto* tab : tabs_)
        delete tab;
    tabs_.clear();
    titles_ = titles;
    for (int i = 0; i < titles_.size(); ++i) {
        auto* tab = flatButton(this);
        tab->setMouseTracking(true);
        connect(tab, &QPushButton::clicked, this, [this, i] { tabClicked(i); });
        box->insertWidget(2 + i, tab);
        tabs_.append(tab);
    }
    if (selected_ >= tabs_.size())
        selected_ = -1;
    localize();
}

void LobbyTopHeader::localize()
{
    for (int i = 0; i < tabs_.size() && i < titles_.size(); ++i)
        tabs_[i]->setText(titles_[i]());
    const QStringList toolTitles{String::resize().simplified(), String::handHistory(), String::bonus(), String::tickets()};
    for (int i = 0; i < tools_.size() && i < toolTitles.size(); ++i)
        tools_[i]->setText(toolTitles[i]);
    restyle();
}

void LobbyTopHeader::tabClicked(int index)
{
    if (!delegate)
        return;
    delegate->setSelectedIndex(index);
    delegate->switchToSelectedTab();
}

void LobbyTopHeader::selectOption(int index)
{
    selected_ = index;
    restyle();
}

void LobbyTopHeader::updateHover(const QPoint& locationInWindow)
{
    int hovered = -1;
    for (int i = 0; i < tabs_.size(); ++i) {
        const QRect r(tabs_[i]->mapTo(window(), QPoint(0, 0)), tabs_[i]->size());
        if (r.contains(locationInWindow))
            hovered = i;
    }
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    restyle();
}

void LobbyTopHeader::restyle()
{
    for (int i = 0; i < tabs_.size(); ++i) {
        const bool selected = i == selected_;
        const bool hovered = i == hovered_;
        const QString bg = selected ? QStringLiteral("rgba(255,255,255,40)")
                                    : hovered ? QStringLiteral("rgba(255,255,255,20)") : QStringLiteral("transparent");
        tabs_[i]->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px; padding: 4px 14px; }")
                                    .arg(selected ? QStringLiteral("white") : QStringLiteral("rgb(190,190,190)"), bg));
    }
    for (auto* tool : tools_)
        tool->setStyleSheet(QStringLiteral("QPushButton { color: rgb(200,200,200); background: transparent; border: 1px solid rgba(255,255,255,50); border-radius: 6px; padding: 4px 10px; }"
                                           "QPushButton:hover { color: white; }"));
}

