#pragma once

#include "widgets/controllers/BaseController.h"

class SettingView;

// The settings tab of the lobby root: its view is the settings page, whose switches are read
// again each time the tab is shown.
class SettingsController : public BaseController {
    Q_OBJECT
public:
    explicit SettingsController(QObject* parent = nullptr);

    SettingView* setting();

signals:
    // The page's preferences button was clicked.
    void preferencesRequested();

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
