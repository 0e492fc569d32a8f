/*
 * Builds the content of the preferences window: a toolbar over a pane of checkboxes that mirror
 * options kept in UserDefaults. A click runs from clicked to UserDefaults, for two of the options
 * also to Socket, and ends in a gameSettingsChanged notification that lets the settings tab catch
 * up. In the other direction, updatedSettings re-reads the boxes when that tab posts. The number
 * sent with the notification tells the two sides apart, so neither answers its own post. The pane
 * translates itself on languageChanged, while the controller's localize covers the tab and the
 * window title.
 */
#include "settings/PreferencesController.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "settings/SettingView.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QToolBar>
#include <QVBoxLayout>

PreferencesGameSettingsController::PreferencesGameSettingsController(QWidget* parent)
    : QWidget(parent),
      mute_(new QCheckBox(this)),
      runTwice_(new QCheckBox(this)),
      autoMuck_(new QCheckBox(this)),
      jumpToTable_(new QCheckBox(this)),
      showEmptySeats_(new QCheckBox(this)),
      warnWhenFolding_(new QCheckBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    for (QCheckBox* box : {mute_, runTwice_, autoMuck_, jumpToTable_, showEmptySeats_, warnWhenFolding_}) {
        layout->addWidget(box);
        // Uses clicked and not toggled: setChecked does not emit clicked, so loading stored values
        // into the boxes neither saves them again nor posts a notification.
        connect(box, &QCheckBox::clicked, this, [this, box] { clicked(box); });
    }
    // Takes up the spare height, which keeps the boxes together at the top.
    layout->addStretch(1);
    mute_->setObjectName(QStringLiteral("prefMute"));
    runTwice_->setObjectName(QStringLiteral("prefRunTwice"));
    autoMuck_->setObjectName(QStringLiteral("prefAutoMuck"));
    jumpToTable_->setObjectName(QStringLiteral("prefJumpToTable"));
    showEmptySeats_->setObjectName(QStringLiteral("prefShowEmptySeats"));
    warnWhenFolding_->setObjectName(QStringLiteral("prefWarnWhenFolding"));
    retranslate();
    loadCheckboxStates();
    addListener([this](const Notification& n) { updatedSettings(n); }, NotificationNames::gameSettingsChanged);
    addListener([this](const Notification&) { retranslate(); }, NotificationNames::languageChanged);
    // Run it twice only where the skin offers it; jump to table is not restricted here.
    runTwice_->setEnabled(Skin::current().runItTwiceEnabled);
}

void PreferencesGameSettingsController::retranslate()
{
    mute_->setText(String::muteSound());
    runTwice_->setText(String::runTwice());
    autoMuck_->setText(String::muckCard());
    jumpToTable_->setText(String::jumpToTable());
    showEmptySeats_->setText(String::showEmptySeat());
    warnWhenFolding_->setText(String::warnWhenFolding());
}

// Runs at construction and after a change from the settings tab; UserDefaults is the source, and
// the boxes hold no other state.
void PreferencesGameSettingsController::loadCheckboxStates()
{
    mute_->setChecked(UserDefaults::isMuted());
    runTwice_->setChecked(UserDefaults::R2T());
    autoMuck_->setChecked(UserDefaults::autoMuck());
    jumpToTable_->setChecked(UserDefaults::jumpToTableTurnedOn());
    showEmptySeats_->setChecked(UserDefaults::showEmptySeat());
    warnWhenFolding_->setChecked(UserDefaults::warnWhenFolding());
}

void PreferencesGameSettingsController::clicked(QCheckBox* box)
{
    // Qt has already flipped the box when clicked is emitted, so this is the new value.
    // SettingView::flip differs: there the switch is turned by hand.
    const bool on = box->isChecked();
    if (box == mute_) {
        UserDefaults::saveMuteSettingsTo(on);
    } else if (box == runTwice_) {
        Socket::shared()->setRunItTwice(on ? 1 : 0);
        UserDefaults::saveR2T(on);
    } else if (box == autoMuck_) {
        UserDefaults::setAutoMuck(on);
        Socket::shared()->setAutoMuck(on ? 1 : 0);
    } else if (box == jumpToTable_) {
        UserDefaults::setJumpToTableTo(on);
    } else if (box == showEmptySeats_) {
        UserDefaults::saveShowEmptySeatTo(on);
        // Posted after the save, so a listener that reads the option finds the new value.
        postNotification(NotificationNames::tableReloadRequested);
    } else if (box == warnWhenFolding_) {
        UserDefaults::saveWarnWhenFoldingTo(on);
    }
    // Shared by all six branches. The pane hears this post too, but updatedSettings drops it
    // because the value is not fromSettingsTab.
    postNotification(NotificationNames::gameSettingsChanged, SettingView::fromPreferencesWindow);
}

void PreferencesGameSettingsController::updatedSettings(const Notification& notification)
{
    // A notification that carries no int gives an empty optional, which never equals a filled one,
    // so it is ignored as well.
    if (notification.value<int>() == std::optional<int>(SettingView::fromSettingsTab))
        loadCheckboxStates();
}

PreferencesController::PreferencesController(QObject* parent) : BaseController(parent) {}

// Everything made here is a child of root and is deleted with it; toolBar_ and pane_ are plain
// pointers into that tree.
QWidget* PreferencesController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("preferences"));
    root->resize(contentSize);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new QToolBar(root);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* tab = toolBar_->addAction(QIcon::fromTheme(QStringLiteral("preferences-system")), String::gameSettings());
    tab->setCheckable(true);
    tab->setChecked(true);
    layout->addWidget(toolBar_);
    pane_ = new PreferencesGameSettingsController(root);
    // The stretch of 1 gives the pane the height that the toolbar leaves.
    layout->addWidget(pane_, 1);
    return root;
}

void PreferencesController::viewDidLoad()
{
    BaseController::viewDidLoad();
    localize();
}

void PreferencesController::localize()
{
    // The toolbar is null until loadView has run; the call from viewDidLoad supplies the texts
    // then.
    if (!toolBar_)
        return;
    if (!toolBar_->actions().isEmpty())
        toolBar_->actions().constFirst()->setText(String::gameSettings());
    // window() returns the widget itself while it sits in no other window. The title is therefore
    // set only once the view is inside a real window, and a call before that leaves it alone.
    if (QWidget* w = view()->window(); w && w != view())
        w->setWindowTitle(String::preferences());
}
