#pragma once
// The modem message database of the simulated handset: the enumerations (the message IDs of
// "FT_MESSAGE_ID", the command types of each request) and the message structures a tool sends
// general-purpose RF requests with. Built from the built-in example, extended or replaced by the
// profile's [MessageDatabase] and [MessageStruct <name>] sections (format in the README).
//
// A structure is described like an NVRAM LID of one record, so an opened database is a node
// snapshot (CSimNvramNodes) whose LIDs are the structures, plus the enumerations.
//
// Locking: every member needs CSimTarget::Lock() held.
#include <cstdint>
#include <map>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QVector>

#include "sim/nvram/CSimNvramDatabase.h"
#include "sim/nvram/CSimNvramNodes.h"

class CSimProfile;

class CSimMessageDatabase {
public:
    static constexpr const char* kDatabaseSection = "messagedatabase";
    static constexpr const char* kStructSectionPrefix = "messagestruct ";
    static constexpr const char* kMessageIdEnum = "FT_MESSAGE_ID";

    static CSimMessageDatabase& Instance();

    // The database of the profile as a fresh snapshot (rebuilt when the profile changes; problems
    // are reported once per change on stderr).
    std::shared_ptr<SSimNvSnapshot> Snapshot(const CSimProfile& profile);

    // The structures and enumerations of the profile's database.
    const CSimNvramDatabase& Structures(const CSimProfile& profile);
    const SSimMessageEnum* FindEnum(const CSimProfile& profile, const QByteArray& name);

    // "NAME: ITEM=value | ITEM=value ..."; false with *error when it cannot be read.
    static bool ParseEnum(const QString& text, QByteArray* name, SSimMessageEnum* items, QString* error);
    static QByteArray BuiltInText();

private:
    CSimMessageDatabase() = default;
    void Build(const CSimProfile& profile);

    std::uint64_t m_generation = 0;
    bool m_built = false;
    CSimNvramDatabase m_structures;
    std::map<QByteArray, SSimMessageEnum> m_enums;
};
