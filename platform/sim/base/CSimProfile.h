#pragma once
// The description of the simulated handset: what it answers, what it supports, how it
// connects. Read from an INI file (format in the README); the built-in default is a smart
// phone with one LTE-capable modem.
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// The service type of a C2K modem; every other kind is a 3GPP modem.
constexpr int kC2kServiceType = 3;

struct SSimModem {
    int serviceType = 1;  // 3 = C2K
    int channelIndex = 0;
    QStringList rats;
    QStringList softwareVersions;  // one per image
    QStringList databaseVersions;  // one per image
};

struct SSimStage {
    int number = 0;  // 0..31, the bit of the stage mask
    QString name;
};

class CSimProfile {
public:
    enum class EKind { SmartPhone, FeaturePhone, ModemOnly };

    static constexpr int kMaxModems = 10;
    static constexpr int kMaxImages = 10;
    static constexpr int kMaxStages = 32;
    // The connect modules' names as the connection manager takes them.
    static constexpr char kSpModule[] = "SP Connection Module";
    static constexpr char kFpModule[] = "FP Connection Module";

    CSimProfile();  // the built-in default profile
    // A profile without any settings, only to parse a text into: Parse sets every setting, so
    // a program whose profile replaces the built-in one need not parse the built-in text.
    enum class EBlank { Blank };
    explicit CSimProfile(EBlank);

    static QByteArray DefaultText();
    // Whether this process has parsed the built-in text yet (it does so once at most).
    static bool BuiltInParsed();

    // Parses a profile. On failure the object is unchanged and error names the place: a value it
    // cannot read, or a [Capability.<RAT>] section or key outside the capability readers' key
    // table. Warnings (unknown keys of its other known sections, surplus modem sections) do not
    // fail the load.
    bool Parse(const QByteArray& text, const QString& origin, QString* error, QStringList* warnings);
    bool LoadFile(const QString& path, QString* error, QStringList* warnings);

    QString Name() const { return m_name; }
    EKind Kind() const { return m_kind; }
    bool AcceptsConnectModule(const QString& moduleName) const;
    const QVector<SSimStage>& Stages() const { return m_stages; }
    std::uint32_t TargetMainVersion() const { return m_targetVersion[0]; }
    std::uint32_t TargetMinorVersion() const { return m_targetVersion[1]; }
    std::uint32_t TargetBuildNumber() const { return m_targetVersion[2]; }
    int RequiredToolVersion() const { return m_requiredToolVersion; }

    int ModemCount() const { return m_modems.size(); }
    const SSimModem& Modem(int index) const { return m_modems.at(index); }
    int ImageCount(int modem) const { return m_modems.at(modem).softwareVersions.size(); }
    bool MultiModem() const { return m_multiModem; }
    bool MultiImage() const { return m_multiImage; }

    bool DatabaseHandOver() const { return m_databaseHandOver; }
    // The target takes the hand-over folder's name as text: "link/.." is the link's own folder.
    bool DatabaseFolderByName() const { return m_databaseFolderByName; }
    bool BackupSupported() const { return m_backup; }
    // A fresh target's calibration records hold values out of the pages' limits ([Target]
    // OutOfRangeSeeds), so a check can see a page keep or refuse them.
    bool OutOfRangeSeeds() const { return m_outOfRangeSeeds; }
    bool LinkAuthRequired() const { return m_linkAuthRequired; }
    QByteArray LinkAuthKey() const { return m_linkAuthKey; }  // empty = none configured

    bool MdLoggerControllable() const { return m_mdLoggerControllable; }
    bool ApLoggerControllable() const { return m_apLoggerControllable; }
    int InitialMdLoggingMode() const { return m_mdLoggingMode; }
    int InitialApLoggingMode() const { return m_apLoggingMode; }
    std::uint32_t MemoryDumpSize() const { return m_memoryDumpSize; }
    int MemoryDumpPolls() const { return m_memoryDumpPolls; }  // 0 = the dump never finishes

    bool IsFunctionSupported(const QString& functionName) const;

    // Raw access for sections this class does not interpret (yet): the last value of the
    // key, or def. Names are case-insensitive.
    QString Value(const QString& section, const QString& key, const QString& def = QString()) const;
    QStringList Values(const QString& section, const QString& key) const;
    QStringList Sections() const;

    // Every interpreted setting as text, one per line; equal profiles give equal texts.
    QString Canonical() const;
    // Changes with every text the profile is parsed from; copies keep it. What is derived from
    // a profile is derived again only when this changes.
    std::uint64_t Generation() const { return m_generation; }

    // Parses a link key setting: plain text is taken as its UTF-8 bytes, "hex:" + digits as
    // bytes. False for malformed hex.
    static bool ParseLinkKey(const QString& text, QByteArray* key);
    // Parses an on/off setting, in any case: "true", "yes", "on", "1" or "false", "no", "off",
    // "0". False for any other text.
    static bool ParseSwitch(const QString& text, bool* value);

    // A check of the values an area reads from a parsed profile: false, with the problem named
    // "[<section>] <key> ...", refuses the profile. Areas register theirs once, at start-up.
    using LoadCheck = bool (*)(const CSimProfile& profile, QString* problem);
    static bool AddLoadCheck(LoadCheck check);

private:
    // The readers of the sections and keys Parse takes (CSimProfile.cpp).
    friend struct SSimProfileReaders;
    static std::vector<LoadCheck>& LoadChecks();
    using RawSection = QMap<QString, QStringList>;
    enum class EBuiltIn {};
    explicit CSimProfile(EBuiltIn);  // parses the built-in text

    QMap<QString, RawSection> m_raw;  // lower-case section -> lower-case key -> values
    std::uint64_t m_generation = 0;
    QString m_name;
    EKind m_kind = EKind::SmartPhone;
    QStringList m_connectModules;
    QVector<SSimStage> m_stages;
    std::uint32_t m_targetVersion[3] = {0, 0, 0};
    int m_requiredToolVersion = 0;
    QVector<SSimModem> m_modems;
    bool m_multiModem = false;
    bool m_multiImage = false;
    bool m_databaseHandOver = true;
    bool m_databaseFolderByName = false;
    bool m_backup = true;
    bool m_outOfRangeSeeds = false;
    bool m_linkAuthRequired = false;
    QByteArray m_linkAuthKey;
    bool m_mdLoggerControllable = true;
    bool m_apLoggerControllable = true;
    int m_mdLoggingMode = 0;
    int m_apLoggingMode = 0;
    std::uint32_t m_memoryDumpSize = 0;
    int m_memoryDumpPolls = 0;
    bool m_allFunctions = false;
    QStringList m_supportedFunctions;
    QStringList m_unsupportedFunctions;

};
