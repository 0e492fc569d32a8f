#pragma once

#include "account/AvatarPreparation.h"
#include "widgets/SettingContainerView.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

#include <functional>

class AspectFillImage;
class PaddedButton;
class QFileDialog;

// The settings tab's avatar page: the player's picture, a button that opens a picture chooser on
// the page's window, and an upload button. A chosen picture is read, scaled and re-encoded on a
// worker thread (a picture of tens of megapixels takes a while, and the window must not stall),
// then shown as the preview and kept for the upload; a file that cannot be used says why and
// changes nothing. The upload hands the bytes to the host (onSubmit), which sends them; the room's
// answer (avatarUploadResponse) ends the upload and the page shows the player's picture again a
// second later. The page follows the player: a new picture of his shows when nothing chosen is
// waiting, and when his session ends the page forgets the chosen picture, the upload under way and
// the chooser, and shows the default picture until the next player's is known.
class UploadAvatarView : public SettingContainerView {
    Q_OBJECT
public:
    explicit UploadAvatarView(QWidget* parent = nullptr);

    // Called after a chosen picture has been prepared (the settings tab leaves it unset).
    std::function<void()> onItemSelected;
    // Receives the bytes to upload, once per upload.
    std::function<void(const QByteArray&)> onSubmit;

    PaddedButton* submitButton() const { return submitButton_; }
    PaddedButton* changePhotoButton() const { return changePhotoButton_; }
    AspectFillImage* profileImageView() const { return profileImageView_; }
    const QByteArray& dataToUpload() const { return dataToUpload_; }
    bool isUploading() const { return uploading_; }
    // A chosen picture is being prepared.
    bool isPreparing() const { return preparing_ > 0; }
    // The picture chooser while it is open.
    QFileDialog* fileDialog() const;

    void localize() override;
    // The chooser's answer: the file is prepared off the GUI thread.
    void photoChosen(const QString& path);
    // Forgets everything of the last player (the session ended).
    void startClean();
    // The picture types the chooser offers: every type the client can read.
    static QStringList pictureTypes();

signals:
    // A chosen picture's preparation ended, whether it gave bytes or was refused.
    void photoPrepared();

protected:
    void setupView() override;

private:
    void setupSubmitButton();
    void setupChangePhotoButton();
    void loadCurrentAvatar();
    void userChanged();
    void avatarResponse();
    void changePhoto();
    void submitTapped();
    void prepared(const avatarprep::Result& result, int generation);

    PaddedButton* submitButton_ = nullptr;
    AspectFillImage* profileImageView_ = nullptr;
    PaddedButton* changePhotoButton_ = nullptr;
    QByteArray dataToUpload_;
    bool uploading_ = false;
    int preparing_ = 0;
    int generation_ = 0; // the latest choice; an older one that ends later is dropped
    QPointer<QObject> dialog_;
};
