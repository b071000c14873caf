#pragma once
// A connected simulated target with a given IMEI record count and an IMEI writer window shown on
// it, with its files and the person's answers (file dialogs, the check-digit question) scripted.
#include "View/CImeiForm.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/CConnectedTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

class CImeiFormTest : public CConnectedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects a target with `sims` IMEI records (and the extra profile text), then shows a new
    // window on it.
    void ShowOn(int sims, const std::string& extraProfile = std::string());

    QTableWidget* Table() const;
    QToolButton* Button(const char* name) const;
    QString Status() const;
    QColor Foreground(int row, int column) const;
    // The next file dialog answers path ("" = cancelled).
    void AnswerFileDialog(const QString& path);
    // The next modal message box is answered by clicking its button with that text; the text
    // of the box is kept in m_boxText.
    void AnswerNextBox(const QString& buttonText);
    // Clicks a button and waits until the window's read or write has ended.
    bool ClickAndWait(const char* button);
    // Types into the IMEI cell of row through its editor, key by key, and commits with Enter.
    void TypeIntoImeiCell(int row, const QString& keys);
    // The editor of the cell being edited.
    QLineEdit* OpenEditor() const;
    // Enter in an open editor, and the commit it starts.
    static void CommitEditor(QWidget* editor);
    QString UserSetting(const char* key) const;
    // Whether the user settings file holds the window's section.
    bool HasImeiSettings() const;

    std::unique_ptr<CImeiForm> m_form;
    QString m_boxText;
    CFileDialogMan::DialogHook m_previousHook;
};
