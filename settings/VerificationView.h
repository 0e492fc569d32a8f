#pragma once

#include "widgets/SettingContainerView.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

class Button;
class CoolEditableTextField;
class LabelText;
class QFileDialog;

// The settings tab's document page: the player chooses a photo of his identity document (its
// file name shows in the first field) and uploads it; the second row sends a promo code. While
// the document is anything but "none sent", a veil with the status covers the document's row
// and the document's buttons are disabled; the promo code stays open to the player. When his
// session ends the page forgets the chosen file, the typed code and the chooser.
class VerificationView : public SettingContainerView {
    Q_OBJECT
public:
    explicit VerificationView(QWidget* parent = nullptr);

    CoolEditableTextField* govermendIDLbl() const { return govermendIDLbl_; }
    CoolEditableTextField* promoCodeLbl() const { return promoCodeLbl_; }
    LabelText* explanationLbl() const { return explanationLbl_; }
    Button* govermendIDBtn() const { return govermendIDBtn_; }
    Button* promoBtn() const { return promoBtn_; }
    Button* uploadBtn() const { return uploadBtn_; }
    LabelText* overlayLbl() const { return overlayLbl_; }
    const QByteArray& imageData() const { return imageData_; }
    // The file chooser while it is open.
    QFileDialog* fileDialog() const;

    void localize() override;
    // The chosen file: read whole; its name shows in the document field. A file that cannot be
    // read leaves the name and the bytes as they were and says so.
    void fileChosen(const QString& path);
    // Forgets everything of the last player (the session ended).
    void startClean();
    // The picture types the room takes for a document.
    static QStringList documentTypes();

protected:
    void setupView() override;

private:
    void setupViews();
    void setupConstraints();
    void updateGovernmentStatus();
    void chooseTapped();
    void promoTapped();
    void uploadTapped();

    CoolEditableTextField* govermendIDLbl_;
    CoolEditableTextField* promoCodeLbl_;
    LabelText* explanationLbl_;
    Button* govermendIDBtn_;
    Button* promoBtn_;
    Button* uploadBtn_;
    LabelText* overlayLbl_;
    QByteArray imageData_;
    QString imageName_;
    QPointer<QObject> dialog_;
};
