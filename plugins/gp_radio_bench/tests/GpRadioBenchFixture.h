#pragma once
// A connected simulated target whose modem database is loaded, and a GP Radio Bench window
// handed its token and shown on it, with the person's answers (boxes, file dialogs) scripted.
#include "View/CGpRadioBenchForm.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"

#include <QByteArray>
#include <QStringList>
#include <QTreeWidget>

#include <memory>
#include <string>

class CGpRadioBenchTest : public CConnectedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects a target with the profile (empty: the built-in example database), loads its modem
    // database and returns the token the host hands over.
    int ConnectAndLoad(const std::string& profile = std::string());
    // ConnectAndLoad, then a new window handed the token and shown.
    void ShowOn(const std::string& profile = std::string());

    QTreeWidget* Tree(const char* name) const;
    // The item reached by column-0 texts from the top-level item down ("a/b/c"); null if none.
    static QTreeWidgetItem* Item(QTreeWidget* tree, const QString& path);
    QByteArray Bytes(unsigned char kind) const;
    void ChooseType(const QString& type);
    // Runs the host's scripted steps (CHostUserSteps) in the window; fails the test when one fails.
    bool RunSteps(const QStringList& steps);
    // What a person does on a value cell: click it, type the text into the line editor, Enter.
    void TypeIntoValue(QTreeWidget* tree, const QString& path, const QString& text);
    // Clicks the value cell; returns the editor that opened (null: none).
    QWidget* ClickValue(QTreeWidget* tree, const QString& path);
    // Opens the tree's context menu as a right click does and clicks the action with the text;
    // false when the menu or the action did not show.
    bool MenuAction(QTreeWidget* tree, const QString& action);
    // Lets the queued work of the window run (editors taken out of their cells).
    static void Settle();
    void AnswerFileDialog(const QString& path);

    std::unique_ptr<CGpRadioBenchForm> m_form;
    std::unique_ptr<CMessageBoxRecorder> m_boxes;
    CFileDialogMan::DialogHook m_previousHook;
};
