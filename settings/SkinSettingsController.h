#pragma once

#include "app/BaseController.h"

// The table-look tab of the lobby root. Its view is a BaseView.
class SkinSettingsController : public BaseController {
    Q_OBJECT
public:
    explicit SkinSettingsController(QObject* parent = nullptr);

protected:
    QWidget* loadView() override;
};
