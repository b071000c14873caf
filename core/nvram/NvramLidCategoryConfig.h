#pragma once
// The rules that sort a target's LIDs into the categories of the NVRAM tree: the user's own
// LID lists and customer fragments from "configs/User_Latest_Settings.txt", the fixed internal
// fragments, and further internal fragments from "configs/KX_setup.txt". A fragment f takes
// every LID whose name contains "NVRAM_EF_" followed by f.
//
// Created for one tree build; reads both files when created. Files that are missing or
// unreadable contribute nothing.
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

class TIniFile;

class NvramLidCategoryConfig {
public:
    enum EKind { KindNone = 0, KindCustomList = 1, KindInternal = 2, KindMoreInternal = 3, KindCustomer = 4 };

    static constexpr const char* kCustomListSection = "NVRAMWORKBENCH LID Customize List Category ";
    static constexpr const char* kCustomListNameKey = "Category Name";
    static constexpr const char* kCustomListLidKey = "LID";
    static constexpr const char* kCustomerSection = "Customer NVRAMWORKBENCH LID Category";
    static constexpr const char* kCustomerKey = "Customer defined LID category";
    static constexpr const char* kMoreInternalSection = "QZV Internal NVRAMWORKBENCH LID Category";
    static constexpr const char* kMoreInternalKey = "QZV User defined LID category";

    NvramLidCategoryConfig();
    ~NvramLidCategoryConfig();
    NvramLidCategoryConfig(const NvramLidCategoryConfig&) = delete;
    NvramLidCategoryConfig& operator=(const NvramLidCategoryConfig&) = delete;

    // Reads both files again.
    void Reload();
    // The category's index within its kind; *kind (may be null) = EKind. -1 with KindNone when
    // no rule takes the LID. First match wins: custom lists, internal, further internal,
    // customer fragments.
    int Classify(const char* lidName, int* kind) const;

    const QList<QStringList>& CustomLidLists() const { return m_customLidLists; }
    const QStringList& CustomListNames() const { return m_customListNames; }
    const QStringList& InternalCategories() const { return m_internalCategories; }
    const QStringList& MoreInternalCategories() const { return m_moreInternalCategories; }
    const QStringList& CustomerCategories() const { return m_customerCategories; }

    // Writers for the window that edits the categories. Each saves its file atomically and
    // reloads. A fragment series ends with an empty key, so fragments beyond the new list that
    // an older file held are no longer read.
    bool SaveCustomerCategories(const QStringList& fragments);
    bool SaveMoreInternalCategories(const QStringList& fragments);
    // Adds a customized list as the next numbered section.
    bool AppendCustomLidList(const QString& name, const QStringList& lids);

private:
    void Load();
    static QStringList ReadSeries(TIniFile& file, const QString& section, const QString& keyPrefix);
    static bool WriteSeries(TIniFile& file, const QString& section, const QString& keyPrefix,
                            const QStringList& values);

    std::unique_ptr<TIniFile> m_kxSetupFile;
    std::unique_ptr<TIniFile> m_userSettingsFile;
    QList<QStringList> m_customLidLists;
    QStringList m_customListNames;
    QStringList m_internalCategories;
    QStringList m_moreInternalCategories;
    QStringList m_customerCategories;
};
