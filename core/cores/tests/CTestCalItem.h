#pragma once
// A calibration-data item for the cores' tests, plugged into a core's slot under the slot's
// class name. It returns the code it is told, leaves its message, finds its data in a file
// when the file has a section named after the slot, and writes every call into one journal
// shared by all test items ("CGsmPathLossV5 upload"), so a test sees which object ran.
#include <functional>
#include <map>
#include <memory>

#include <QString>
#include <QStringList>

#include "items/common/ICalItemByL1Operation.h"

class TIniFile;

class CTestCalItem : public ICalItemByL1Operation {
public:
    explicit CTestCalItem(QString slotName);

    int UploadFromFlash() override { return Run(QString::fromUtf8("upload")); }
    int DownloadToFlash() override { return Run(QString::fromUtf8("download")); }
    int ReadFromFile(TIniFile*) override { return Run(QString::fromUtf8("load")); }
    int WriteToFile(TIniFile*) override { return Run(QString::fromUtf8("save")); }

    // The section probe the core calls: the file holds a section named after the slot.
    bool HasSlotSection(TIniFile* file);
    void ResetData();
    void SetCapabilityVersion(int version);
    void SelectPath(int path);

    // What every operation returns and leaves; action runs first (it may throw).
    int m_code = 0;
    QString m_resultMessage;
    std::function<void()> m_action;

    static QStringList Journal();
    static void ClearJournal();

    // Plugs a fresh test item into every slot of core; returns them by slot name.
    template <typename TCore>
    static std::map<QString, CTestCalItem*> PlugInto(TCore* core)
    {
        std::map<QString, CTestCalItem*> items;
        for (const QString& name : core->GetItemSlotNames())
            items[name] = PlugInto(core, name);
        return items;
    }
    template <typename TCore>
    static CTestCalItem* PlugInto(TCore* core, const QString& slotName)
    {
        auto item = std::make_unique<CTestCalItem>(slotName);
        CTestCalItem* raw = item.get();
        core->GetItemSlot(slotName)->Plug(std::move(item), &CTestCalItem::HasSlotSection, &CTestCalItem::ResetData,
                                          &CTestCalItem::SetCapabilityVersion, &CTestCalItem::SelectPath);
        return raw;
    }

private:
    int Run(const QString& operation);
    void Record(const QString& entry);

    QString m_slotName;
};
