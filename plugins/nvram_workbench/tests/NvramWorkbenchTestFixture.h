#pragma once
// What the NVRAM workbench window tests share: a connected phone with a small NVRAM database of
// its own (loaded as the host loads it), the window opened on it, and every box answered.
#include "View/NvramWorkbenchForm.h"
#include "testsupport/CConnectedTest.h"

#include <QList>
#include <QMessageBox>
#include <QStatusBar>
#include <QTreeWidget>

#include <memory>

class CNvramWorkbenchTest : public CConnectedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects the phone, loads its modem database and opens the window on it.
    void OpenForm(const std::string& faults = std::string());
    // The same without waiting until the window has opened the database.
    void StartForm(const std::string& faults = std::string());
    QTreeWidget* LidTree() const;
    QTreeWidget* RecTree() const;
    QTreeWidgetItem* LidRow(const QString& lid) const;
    QStringList VisibleLids() const;
    QString Status() const { return m_form->statusBar()->currentMessage(); }
    // Chooses the LID and, when recIndex >= 0, its record row (which queues the record's read),
    // and waits until the read queue has ended.
    void Choose(const QString& lid, int recIndex = -1);
    QTreeWidgetItem* FieldRow(int recIndex, const QString& name) const;
    // Edits the field's value in place, as a person types it.
    void Edit(QTreeWidgetItem* row, const QString& text);
    // Waits until the core's jobs have ended and their signals have been handled.
    bool Settle();
    template <typename T>
    T* Widget(const char* name) const
    {
        return m_form->findChild<T*>(QString::fromLatin1(name));
    }

    static const char kProfile[];
    std::unique_ptr<NvramWorkbenchForm> m_form;
    QList<SMessageBoxRecord> m_boxes;
    CMessageBoxMan::InteractionHook m_previousHook;
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;  // what every question box is answered
};
