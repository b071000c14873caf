#pragma once
// The message box every plug-in shows its messages with. Boxes are modal; a process-wide
// interaction hook lets tests (and scripted runs) take the box's content instead of waiting
// for a person to close it.
#include "connection/EMessageBoxType.h"

#include <QMessageBox>
#include <QString>

#include <functional>

// What a box would have shown, as the hook receives it.
struct SMessageBoxRecord {
    EMessageBoxType m_type = EMessageBoxType_Info;
    QString m_title;
    QString m_mainMsg;          // as the caller gave it
    QString m_shownText;        // the main text as the box shows it (wrapped unless type 3)
    QString m_informativeText;  // the sub text
    QString m_detailedText;
    QMessageBox::Icon m_icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons m_buttons = QMessageBox::NoButton;
};

class CMessageBoxMan : public QMessageBox {
    Q_OBJECT
public:
    // Answers in place of the person: returns the button result the box would have returned.
    using InteractionHook = std::function<int(const SMessageBoxRecord&)>;

    explicit CMessageBoxMan(QWidget* parent = nullptr);
    ~CMessageBoxMan() override;

    // Shows the box modally and returns once it is closed (or the hook has answered).
    void ShowMsgBox(EMessageBoxType type, QString title, QString mainMsg, QString subMsg, QString detailMsg,
                    int width = -1);

    // Shows the box with the caller's buttons; returns the clicked button and emits it as
    // Signal_InteractionResult.
    QMessageBox::StandardButton ShowInteractiveMsgBox(EMessageBoxType type, QString title, QString mainMsg,
                                                      QString subMsg, QString detailMsg,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton, int width = -1);

    // Installs `hook` for every box of the process (GUI thread); returns the previous one.
    // An empty hook restores the modal behaviour.
    static InteractionHook SetInteractionHook(InteractionHook hook);

signals:
    void Signal_InteractionResult(int result);

private:
    void SetTexts(const QString& title, const QString& shownText, const QString& subMsg, const QString& detailMsg);
    void HoldWidth(int width);
    // A box taller than the screen (a long list of failures) shows its sub text in a scroll
    // area that keeps the box on the screen; ReleaseScrolledText undoes that before the box is
    // reused.
    void BoundToScreen();
    void ReleaseScrolledText();
    int Run(EMessageBoxType type, const QString& mainMsg);
};
