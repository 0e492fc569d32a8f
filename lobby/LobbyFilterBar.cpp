/*
 * Builds the lobby's filter controls inside a widget it is given and merges their separate signals
 * into one. The constructor does all the placing: the game types and the row below hang from the
 * tabs, and each later dropdown of that row is anchored to the one before it, so creation runs
 * from left to right. The skin decides whether currency is a dropdown in that row or a switch
 * beside the logo, which also shifts the row and hides the speed dropdown.
 */
#include "lobby/LobbyFilterBar.h"

#include "engine/skin/Skin.h"
#include "lobby/LobbyCurrencyView.h"
#include "lobby/LobbyGameSettingsView.h"
#include "widgets/BaseView.h"
#include "widgets/platform/Anchors.h"

#include <QWidget>

LobbyFilterBar::LobbyFilterBar(QWidget* root, QWidget* logo, QWidget* tabs, QObject* parent) : QObject(parent)
{
    const bool currencySwitch = Skin::current().usesCurrencySwitch();
    auto dropdown = [this, root](DropdownType type, const char* name) {
        auto* v = BaseView::make<LobbyGameSettingsView>(type);
        v->setObjectName(QLatin1String(name));
        v->setParent(root);
        // The dropdown's signal carries a type and a value; Qt lets it drive a signal with fewer
        // arguments, so both are dropped here.
        connect(v, &LobbyGameSettingsView::filterChosen, this, &LobbyFilterBar::filterChosen);
        // Only views made by this lambda enter the list, which keeps the currency switch out of
        // dropdowns().
        dropdowns_.append(v);
        return v;
    };
    BaseView* currency = nullptr;
    if (currencySwitch) {
        auto* currencySwitchView = BaseView::make<LobbyCurrencyView>();
        connect(currencySwitchView, &LobbyCurrencyView::filterChosen, this, &LobbyFilterBar::filterChosen);
        currency = currencySwitchView;
        currency->setObjectName(QStringLiteral("currencyView"));
        currency->setParent(root);
        anchors(currency).centerY.equalTo(anchors(logo).centerY);
        anchors(currency).left.equalTo(anchors(logo).right).offset(16);
        anchors(currency).size(174, 50);
    } else {
        currency = dropdown(DropdownType::currency, "currencyView");
        anchors(currency).top.equalTo(anchors(tabs).bottom).offset(48);
        anchors(currency).left.equalTo(anchors(tabs).left);
        anchors(currency).size(110, 50);
    }
    BaseView* gameTypes = dropdown(DropdownType::gameTypes, "gameTypes");
    anchors(gameTypes).top.equalTo(anchors(tabs).bottom).offset(6);
    anchors(gameTypes).left.equalTo(anchors(tabs).left);
    anchors(gameTypes).size(110, 50);
    BaseView* tableOptions = dropdown(DropdownType::tableOptions, "tableOptions");
    anchors(tableOptions).top.equalTo(anchors(tabs).bottom).offset(48);
    // The currency dropdown takes 110 points, so 120 leaves a gap of 10 after it. With the switch
    // that place is free and the row starts at the tabs' left edge.
    anchors(tableOptions).left.equalTo(anchors(tabs).left).offset(currencySwitch ? 0 : 120);
    anchors(tableOptions).size(90, 50);
    BaseView* stakes = dropdown(DropdownType::stakes, "stakesView");
    anchors(stakes).centerY.equalTo(anchors(tableOptions).centerY);
    anchors(stakes).left.equalTo(anchors(tableOptions).right).offset(10);
    anchors(stakes).size(90, 50);
    BaseView* limit = dropdown(DropdownType::limit, "limitView");
    anchors(limit).top.equalTo(anchors(stakes).top);
    anchors(limit).bottom.equalTo(anchors(stakes).bottom);
    anchors(limit).left.equalTo(anchors(stakes).right).offset(10);
    anchors(limit).width.equalTo(86);
    BaseView* speed = dropdown(DropdownType::speed, "speedView");
    anchors(speed).top.equalTo(anchors(stakes).top);
    anchors(speed).bottom.equalTo(anchors(stakes).bottom);
    anchors(speed).left.equalTo(anchors(limit).right).offset(10);
    anchors(speed).width.equalTo(90);
    // The hidden dropdown is still built and still returned by dropdowns().
    speed->setHidden(currencySwitch);
}

QList<LobbyGameSettingsView*> LobbyFilterBar::dropdowns() const
{
    QList<LobbyGameSettingsView*> out;
    // The views belong to the root widget and may be destroyed before this object; their QPointers
    // then read null and are skipped.
    for (const auto& d : dropdowns_)
        if (d)
            out.append(d);
    return out;
}
