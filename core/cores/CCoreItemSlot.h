#pragma once
// One item object of a core, held by the name of its class (and constructor argument where a
// core keeps two objects of one class, as "CWcdmaPathLossV1(2)"). The core owns the object.
//
// Items of both families (L1 and NVRAM) offer the four operations under the same names but in
// different places, so the slot remembers how to call them for the concrete class it was given.
// What a core calls beyond the four operations (the item's section probe, its data reset, a
// capability version it must be told, the path one object serving two paths is set to) is
// handed to Plug with the item:
//   slot->Plug(std::make_unique<CGsmAfc>(), &CGsmAfc::IsAnyAfcSectionExist);
//
// A slot whose class this tool does not carry yet stays empty: the core does not offer the
// item, finds nothing for it in files, and reports that nothing was done when asked to run it.
#include <functional>
#include <memory>
#include <type_traits>

#include <QString>

#include "items/common/IGeneralOperation.h"

class TIniFile;

class CCoreItemSlot {
public:
    // Keeps the concrete type of a Plug argument from taking part in the deduction, so member
    // pointers of the item class (or of a base class) can be passed as they are.
    template <typename T>
    using NoDeduce = typename std::common_type<T>::type;

    explicit CCoreItemSlot(QString className = QString());
    ~CCoreItemSlot();
    CCoreItemSlot(CCoreItemSlot&&) noexcept;
    CCoreItemSlot& operator=(CCoreItemSlot&&) noexcept;
    CCoreItemSlot(const CCoreItemSlot&) = delete;
    CCoreItemSlot& operator=(const CCoreItemSlot&) = delete;

    const QString& GetClassName() const { return m_className; }
    bool IsEmpty() const { return !m_object; }
    IGeneralOperation* GetObject() const { return m_object.get(); }

    // Replaces (and deletes) the object held before.
    template <typename TItem>
    void Plug(std::unique_ptr<TItem> item,
              NoDeduce<std::function<bool(TItem&, TIniFile*)>> sectionProbe = nullptr,
              NoDeduce<std::function<void(TItem&)>> resetData = nullptr,
              NoDeduce<std::function<void(TItem&, int)>> setCapabilityVersion = nullptr,
              NoDeduce<std::function<void(TItem&, int)>> selectPath = nullptr)
    {
        static_assert(std::is_base_of<IGeneralOperation, TItem>::value, "an item derives from the item frame");
        Clear();
        if (!item)
            return;
        TItem* raw = item.get();
        SOperations operations;
        operations.upload = [raw] { return raw->UploadFromFlash(); };
        operations.download = [raw] { return raw->DownloadToFlash(); };
        operations.writeToFile = [raw](TIniFile* file) { return raw->WriteToFile(file); };
        operations.readFromFile = [raw](TIniFile* file) { return raw->ReadFromFile(file); };
        if (sectionProbe)
            operations.sectionProbe = [raw, sectionProbe](TIniFile* file) { return sectionProbe(*raw, file); };
        if (resetData)
            operations.resetData = [raw, resetData] { resetData(*raw); };
        if (setCapabilityVersion)
            operations.setCapabilityVersion = [raw, setCapabilityVersion](int version) { setCapabilityVersion(*raw, version); };
        if (selectPath)
            operations.selectPath = [raw, selectPath](int path) { selectPath(*raw, path); };
        m_operations = std::move(operations);
        m_object = std::move(item);
    }
    // Deletes the object; the slot is empty afterwards.
    void Clear();

    // The four operations; an empty slot answers EQuilAppStatusCode_General_NotExecuted.
    int UploadFromFlash();
    int DownloadToFlash();
    int WriteToFile(TIniFile* file);
    int ReadFromFile(TIniFile* file);
    // The object's message after its last operation; empty for an empty slot.
    QString GetMessage() const;

    // The object's own section probe; false for an empty slot or an object without one.
    bool HasSection(TIniFile* file) const;
    // Nothing for an empty slot or an object without the hook.
    void ResetData();
    void SetCapabilityVersion(int version);
    void SelectPath(int path);

private:
    struct SOperations {
        std::function<int()> upload;
        std::function<int()> download;
        std::function<int(TIniFile*)> writeToFile;
        std::function<int(TIniFile*)> readFromFile;
        std::function<bool(TIniFile*)> sectionProbe;
        std::function<void()> resetData;
        std::function<void(int)> setCapabilityVersion;
        std::function<void(int)> selectPath;
    };

    QString m_className;
    SOperations m_operations;
    std::unique_ptr<IGeneralOperation> m_object;
};
