#pragma once

#include "engine/core/ObservableClass.h"
#include "widgets/controllers/BaseController.h"

#include <QWidget>

class QCheckBox;
class QToolBar;

// The game-settings pane of the preferences window: six checkboxes for the options the
// settings tab also shows. A click keeps the option and sends what the room applies, then
// posts gameSettingsChanged with 2; a change from the settings tab (1) re-reads the boxes.
class PreferencesGameSettingsController : public QWidget, public ObservableClass {
    Q_OBJECT
public:
    explicit PreferencesGameSettingsController(QWidget* parent = nullptr);

    void loadCheckboxStates();

    QCheckBox* muteButton() const { return mute_; }
    QCheckBox* runTwiceBtn() const { return runTwice_; }
    QCheckBox* autoMuckBtn() const { return autoMuck_; }
    QCheckBox* jumpToTableBtn() const { return jumpToTable_; }
    QCheckBox* showEmptySeatsBtn() const { return showEmptySeats_; }
    QCheckBox* warnWhenFoldingBtn() const { return warnWhenFolding_; }

private:
    void retranslate();
    void clicked(QCheckBox* box);
    void updatedSettings(const Notification& notification);

    QCheckBox* mute_;
    QCheckBox* runTwice_;
    QCheckBox* autoMuck_;
    QCheckBox* jumpToTable_;
    QCheckBox* showEmptySeats_;
    QCheckBox* warnWhenFolding_;
};

// The content of the preferences window, titled "Preferences": a toolbar with its one tab,
// game settings, over that tab's pane.
class PreferencesController : public BaseController {
    Q_OBJECT
public:
    static constexpr QSize contentSize{270, 340};
    explicit PreferencesController(QObject* parent = nullptr);

    PreferencesGameSettingsController* gameSettings() const { return pane_; }
    void localize() override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    QToolBar* toolBar_ = nullptr;
    PreferencesGameSettingsController* pane_ = nullptr;
};
