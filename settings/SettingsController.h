#pragma once

#include "widgets/controllers/BaseController.h"

// The settings tab of the lobby root. Its view is a BaseView.
class SettingsController : public BaseController {
    Q_OBJECT
public:
    explicit SettingsController(QObject* parent = nullptr);

protected:
    QWidget* loadView() override;
};
