#pragma once
// What the ParamUpdater window tests share: calibration-data cores whose items only answer the
// code a test gave them, a gate that holds a worker inside one item, and the window over seven of
// those cores on a connected simulated target (the clear-flag and back-up steps reach it).
#include "View/CParamUpdaterForm.h"
#include "testsupport/MessageBoxRecorder.h"
#include "common/TIniFile.h"
#include "cores/IRfCoreCalDataOperation.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilWaitFor.h"

#include <QMap>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class CPuGate {
public:
    void Arrive()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_arrived = true;
        m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
    }
    bool Arrived()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrived;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_arrived = false;
    bool m_released = false;
};

class CPuFakeCore : public IRfCoreCalDataOperation {
public:
    explicit CPuFakeCore(const QString& section) : m_section(section.toStdString()) {}
    ~CPuFakeCore() override { WaitForWorker(); }

    QStringList items;                 // what the target offers
    QMap<QString, int> codes;          // item results; 0 for items not named
    QMap<QString, QString> messages;   // item messages
    SRatSupportStatus status;
    QString gateItem;
    CPuGate* gate = nullptr;
    QStringList ran;                   // "<operation>:<item>", in order

    QStringList GetAllSupportItem() override { return items; }
    // The file offers the items that have a key in this core's section.
    QStringList GetSupportItemFromFile(TIniFile* file) override
    {
        QStringList found;
        for (const QString& name : items) {
            if (file->KeyExists(m_section.c_str(), name.toUtf8().constData()))
                found << name;
        }
        return found;
    }
    void TriggerResetAction() override { SetStop(false); }
    SRatSupportStatus GetRatSupportStatus() override { return status; }
    void InitAllItems() override {}

protected:
    int RunItem(EOperation operation, const QString& name) override
    {
        static const char* const kWords[] = {"upload", "download", "save", "load"};
        {
            std::lock_guard<std::mutex> lock(m_ranMutex);
            ran << QString::fromLatin1(kWords[static_cast<int>(operation)]) + ":" + name;
        }
        if (gate && name == gateItem)
            gate->Arrive();
        if (operation == EOperation::Save)
            m_file->WriteString(m_section.c_str(), name.toUtf8().constData(), "saved");
        m_lastMessage = messages.value(name);
        return codes.value(name, 0);
    }

private:
    std::string m_section;
    std::mutex m_ranMutex;
};

class CParamUpdaterFormTestBase : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        Connect();
        static const char* const kSections[] = {"General", "GSM", "TDSCDMA", "WCDMA", "LTE", "C2K", "NR"};
        CParamUpdaterCore::SCoreSet set;
        for (int i = 0; i < kCalItemCategoryCount; ++i) {
            m_cores.emplace_back(std::make_unique<CPuFakeCore>(kSections[i]));
            set.cores[i] = m_cores.back().get();
        }
        Core(ECalItemCategory_General).items = QStringList{"IMEI", "Barcode"};
        Core(ECalItemCategory_Lte).items = QStringList{"AFC", "TPC", "RX Path Loss"};
        m_updater = new CParamUpdaterCore(set);
    }
    void TearDown() override
    {
        m_form.reset();
        m_cores.clear();
        CConnectedTest::TearDown();
    }

    CPuFakeCore& Core(int category) { return *m_cores[static_cast<std::size_t>(category)]; }

    // Builds and shows the window; true once its tree is filled.
    bool ShowForm()
    {
        m_form = std::make_unique<CParamUpdaterForm>(m_updater);
        m_form->show();
        return QuilWaitFor([this] { return Status() == "Finish initializing UI display."; });
    }
    QString Status() const { return m_form->statusBar()->currentMessage(); }
    QToolButton* Button(const char* name) const { return m_form->findChild<QToolButton*>(name); }
    QTreeWidget* Tree() const { return m_form->findChild<QTreeWidget*>("m_twCalDataItem"); }
    QTreeWidgetItem* Row(const QString& category, const QString& item = QString()) const
    {
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = Tree()->topLevelItem(i);
            if (root->text(0) != category)
                continue;
            if (item.isEmpty())
                return root;
            for (int j = 0; j < root->childCount(); ++j) {
                if (root->child(j)->text(0) == item)
                    return root->child(j);
            }
        }
        return nullptr;
    }
    // Clicks an operation button and waits until the window is idle again.
    bool Run(const char* button)
    {
        Button(button)->click();
        return QuilWaitFor([this] { return Button("m_btnUploadFromFlash")->isEnabled(); });
    }

    CMessageBoxRecorder m_boxes;
    std::vector<std::unique_ptr<CPuFakeCore>> m_cores;
    CParamUpdaterCore* m_updater = nullptr;  // owned by the window
    std::unique_ptr<CParamUpdaterForm> m_form;
};
