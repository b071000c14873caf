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
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include <QString>

#include "items/common/IGeneralOperation.h"

class TIniFile;

class CCoreItemSlot {
public:
    explicit CCoreItemSlot(QString className = QString());
    ~CCoreItemSlot();
    CCoreItemSlot(CCoreItemSlot&&) noexcept;
    CCoreItemSlot& operator=(CCoreItemSlot&&) noexcept;
    CCoreItemSlot(const CCoreItemSlot&) = delete;
    CCoreItemSlot& operator=(const CCoreItemSlot&) = delete;

    const QString& GetClassName() const { return m_className; }
    bool IsEmpty() const { return !m_object; }
    IGeneralOperation* GetObject() const { return m_object.get(); }

    // Replaces (and deletes) the object held before. Each hook is a member function of the item
    // class or of a base class, a callable taking the item first, or nullptr (no hook). The item's
    // type is known here only: the four operations are kept as plain functions made for it, so a
    // core that plugs some thirty item classes does not compile a type-erased wrapper per
    // operation and class.
    template <typename TItem, typename TProbe = std::nullptr_t, typename TReset = std::nullptr_t,
              typename TVersion = std::nullptr_t, typename TPath = std::nullptr_t>
    void Plug(std::unique_ptr<TItem> item, TProbe sectionProbe = nullptr, TReset resetData = nullptr,
              TVersion setCapabilityVersion = nullptr, TPath selectPath = nullptr)
    {
        static_assert(std::is_base_of<IGeneralOperation, TItem>::value, "an item derives from the item frame");
        static_assert(std::is_null_pointer_v<TProbe> || std::is_invocable_r_v<bool, TProbe&, TItem&, TIniFile*>,
                      "a section probe takes the item and the file");
        static_assert(std::is_null_pointer_v<TReset> || std::is_invocable_v<TReset&, TItem&>,
                      "a data reset takes the item");
        static_assert(std::is_null_pointer_v<TVersion> || std::is_invocable_v<TVersion&, TItem&, int>,
                      "a capability version hook takes the item and the version");
        static_assert(std::is_null_pointer_v<TPath> || std::is_invocable_v<TPath&, TItem&, int>,
                      "a path hook takes the item and the path");
        Clear();
        if (!item)
            return;
        TItem* raw = item.get();
        SOperations operations;
        operations.item = raw;
        operations.upload = [](void* target) { return static_cast<TItem*>(target)->UploadFromFlash(); };
        operations.download = [](void* target) { return static_cast<TItem*>(target)->DownloadToFlash(); };
        operations.writeToFile = [](void* target, TIniFile* file) {
            return static_cast<TItem*>(target)->WriteToFile(file);
        };
        operations.readFromFile = [](void* target, TIniFile* file) {
            return static_cast<TItem*>(target)->ReadFromFile(file);
        };
        if constexpr (!std::is_null_pointer_v<TProbe>) {
            if (IsHookGiven(sectionProbe))
                operations.sectionProbe = [raw, sectionProbe](TIniFile* file) -> bool {
                    return std::invoke(sectionProbe, *raw, file);
                };
        }
        if constexpr (!std::is_null_pointer_v<TReset>) {
            if (IsHookGiven(resetData))
                operations.resetData = [raw, resetData] { std::invoke(resetData, *raw); };
        }
        if constexpr (!std::is_null_pointer_v<TVersion>) {
            if (IsHookGiven(setCapabilityVersion))
                operations.setCapabilityVersion = [raw, setCapabilityVersion](int version) {
                    std::invoke(setCapabilityVersion, *raw, version);
                };
        }
        if constexpr (!std::is_null_pointer_v<TPath>) {
            if (IsHookGiven(selectPath))
                operations.selectPath = [raw, selectPath](int path) { std::invoke(selectPath, *raw, path); };
        }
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
        // The object as its own class, which the four functions take.
        void* item = nullptr;
        int (*upload)(void* item) = nullptr;
        int (*download)(void* item) = nullptr;
        int (*writeToFile)(void* item, TIniFile* file) = nullptr;
        int (*readFromFile)(void* item, TIniFile* file) = nullptr;
        std::function<bool(TIniFile*)> sectionProbe;
        std::function<void()> resetData;
        std::function<void(int)> setCapabilityVersion;
        std::function<void(int)> selectPath;
    };

    // A null member or function pointer (or an empty function object) is no hook, as an empty
    // std::function was.
    template <typename THook>
    static bool IsHookGiven(const THook& hook)
    {
        if constexpr (std::is_member_pointer_v<THook> || std::is_pointer_v<THook>)
            return hook != nullptr;
        else if constexpr (std::is_constructible_v<bool, const THook&>)
            return static_cast<bool>(hook);
        else
            return true;
    }

    QString m_className;
    SOperations m_operations;
    std::unique_ptr<IGeneralOperation> m_object;
};
