#include "nvram/NvramLidCategoryConfig.h"

#include <string>

#include "connection/QuilPaths.h"
#include "common/TIniFile.h"

namespace {

std::unique_ptr<TIniFile> OpenIni(const QString& path)
{
    return std::make_unique<TIniFile>(path.toStdWString().c_str());
}

std::string Narrow(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString Wide(const std::string& text)
{
    return QString::fromUtf8(text.c_str());
}

}  // namespace

NvramLidCategoryConfig::NvramLidCategoryConfig()
    : m_internalCategories({QStringLiteral("SYS"), QStringLiteral("L1"), QStringLiteral("UL1"), QStringLiteral("JQD"),
                            QStringLiteral("EL1"), QStringLiteral("CL1"), QStringLiteral("NL1"),
                            QStringLiteral("MML1")})
{
    Reload();
}

NvramLidCategoryConfig::~NvramLidCategoryConfig() = default;

void NvramLidCategoryConfig::Reload()
{
    // Fresh file objects: a document read once is kept, and the files may have changed since.
    m_kxSetupFile = OpenIni(QuilConnectionSettingsFile());
    m_userSettingsFile = OpenIni(QuilUserLatestSettingsFile());
    Load();
}

QStringList NvramLidCategoryConfig::ReadSeries(TIniFile& file, const QString& section, const QString& keyPrefix)
{
    QStringList values;
    const std::string sectionName = Narrow(section);
    for (int n = 1;; ++n) {
        const std::string value =
            file.ReadString(sectionName.c_str(), Narrow(keyPrefix + QString::number(n)).c_str(), "");
        if (value.empty())
            break;
        values << Wide(value);
    }
    return values;
}

void NvramLidCategoryConfig::Load()
{
    m_customLidLists.clear();
    m_customListNames.clear();
    m_moreInternalCategories.clear();
    m_customerCategories.clear();

    const bool userLoaded = m_userSettingsFile->LoadFile();
    if (userLoaded) {
        for (int n = 1;; ++n) {
            const QString section = QLatin1String(kCustomListSection) + QString::number(n);
            if (!m_userSettingsFile->SectionExists(Narrow(section).c_str()))
                break;
            const QString name =
                Wide(m_userSettingsFile->ReadString(Narrow(section).c_str(), kCustomListNameKey, ""));
            m_customListNames << (name.isEmpty() ? section : name);
            m_customLidLists << ReadSeries(*m_userSettingsFile, section, QLatin1String(kCustomListLidKey));
        }
    }
    if (m_kxSetupFile->LoadFile())
        m_moreInternalCategories =
            ReadSeries(*m_kxSetupFile, QLatin1String(kMoreInternalSection), QLatin1String(kMoreInternalKey));
    if (userLoaded)
        m_customerCategories =
            ReadSeries(*m_userSettingsFile, QLatin1String(kCustomerSection), QLatin1String(kCustomerKey));
}

int NvramLidCategoryConfig::Classify(const char* lidName, int* kind) const
{
    auto answer = [kind](int k, int index) {
        if (kind)
            *kind = k;
        return index;
    };
    if (lidName == nullptr)
        return answer(KindNone, -1);
    const QString name = QString::fromUtf8(lidName);
    for (int i = 0; i < m_customLidLists.size(); ++i) {
        if (m_customLidLists.at(i).contains(name))
            return answer(KindCustomList, i);
    }
    const QString marker = QStringLiteral("NVRAM_EF_");
    const QList<QPair<int, const QStringList*>> fragmentKinds = {{KindInternal, &m_internalCategories},
                                                                 {KindMoreInternal, &m_moreInternalCategories},
                                                                 {KindCustomer, &m_customerCategories}};
    for (const auto& fragments : fragmentKinds) {
        for (int i = 0; i < fragments.second->size(); ++i) {
            if (name.contains(marker + fragments.second->at(i)))
                return answer(fragments.first, i);
        }
    }
    return answer(KindNone, -1);
}

bool NvramLidCategoryConfig::WriteSeries(TIniFile& file, const QString& section, const QString& keyPrefix,
                                         const QStringList& values)
{
    const std::string sectionName = Narrow(section);
    bool ok = true;
    for (int n = 1; n <= values.size(); ++n)
        ok = file.WriteString(sectionName.c_str(), Narrow(keyPrefix + QString::number(n)).c_str(),
                              Narrow(values.at(n - 1)).c_str()) && ok;
    // The reader stops at the first empty key: this one hides what an older, longer list left.
    const std::string next = Narrow(keyPrefix + QString::number(values.size() + 1));
    if (file.KeyExists(sectionName.c_str(), next.c_str()))
        ok = file.WriteString(sectionName.c_str(), next.c_str(), "") && ok;
    return ok && file.SaveFile();
}

bool NvramLidCategoryConfig::SaveCustomerCategories(const QStringList& fragments)
{
    auto file = OpenIni(QuilUserLatestSettingsFile());
    const bool ok = WriteSeries(*file, QLatin1String(kCustomerSection), QLatin1String(kCustomerKey), fragments);
    Reload();
    return ok;
}

bool NvramLidCategoryConfig::SaveMoreInternalCategories(const QStringList& fragments)
{
    auto file = OpenIni(QuilConnectionSettingsFile());
    const bool ok =
        WriteSeries(*file, QLatin1String(kMoreInternalSection), QLatin1String(kMoreInternalKey), fragments);
    Reload();
    return ok;
}

bool NvramLidCategoryConfig::AppendCustomLidList(const QString& name, const QStringList& lids)
{
    auto file = OpenIni(QuilUserLatestSettingsFile());
    int n = 1;
    while (file->SectionExists(Narrow(QLatin1String(kCustomListSection) + QString::number(n)).c_str()))
        ++n;
    const QString section = QLatin1String(kCustomListSection) + QString::number(n);
    bool ok = file->WriteString(Narrow(section).c_str(), kCustomListNameKey, Narrow(name).c_str());
    ok = WriteSeries(*file, section, QLatin1String(kCustomListLidKey), lids) && ok;
    Reload();
    return ok;
}
