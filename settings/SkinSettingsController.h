#pragma once

#include "widgets/controllers/BaseController.h"

// The table-look tab of the lobby root. Its view is a BaseView.
class SkinSettingsController : public BaseController {
    Q_OBJECT
public:
    explicit SkinSettingsController(QObject* parent = nullptr);

protected:
    QWidget* loadView() override;
};
