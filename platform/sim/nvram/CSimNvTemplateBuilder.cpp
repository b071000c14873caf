#include "sim/nvram/CSimNvTemplateBuilder.h"

#include <algorithm>
#include <memory>

#include "sim/nvram/CSimNvramDatabase.h"

namespace {

QByteArray LeafTypeText(const SSimNvramField& field, bool isArrayOfChars)
{
    if (!field.enumerators.isEmpty())
        return "enum " + CSimNvramDatabase::TypeName(field.type).toLatin1();
    if (field.type == ESimNvramType::Char)
        return isArrayOfChars ? QByteArray("string") : QByteArray("char");
    return CSimNvramDatabase::TypeName(field.type).toLatin1();
}

SSimNvNodeDef::EFormat LeafFormat(const SSimNvramField& field, bool whole)
{
    if (!field.enumerators.isEmpty())
        return SSimNvNodeDef::Enum;
    switch (field.type) {
    case ESimNvramType::Float:
    case ESimNvramType::Double:
        return SSimNvNodeDef::Real;
    case ESimNvramType::Char:
        return whole ? SSimNvNodeDef::String : SSimNvNodeDef::Char;
    case ESimNvramType::Bytes:
        return SSimNvNodeDef::Bytes;
    default:
        return SSimNvNodeDef::Integer;
    }
}

}  // namespace

void CSimNvTemplateBuilder::Build(const QByteArray& name, const QVector<SSimNvramField>& members, int rootOffset,
                                  int size)
{
    SSimNvNodeDef root;
    root.kind = SSimNvNodeDef::Struct;
    root.name = name;
    root.typeText = "struct";
    root.fixedText = "struct";
    root.offset = rootOffset;
    root.size = size;
    m_tmpl->defs.push_back(root);
    SPending first;
    first.def = 0;
    first.members = &members;
    first.base = rootOffset;
    m_queue.push_back(first);
    while (!m_queue.empty()) {
        const SPending pending = m_queue.front();
        m_queue.pop_front();
        Expand(pending);
    }
    // Only now do the containers stay where they are.
    for (SSimNvNodeDef& def : m_tmpl->defs) {
        if (def.alternativeSet >= 0)
            def.alternatives = &m_tmpl->alternatives[static_cast<std::size_t>(def.alternativeSet)];
    }
}

void CSimNvTemplateBuilder::Expand(const SPending& pending)
{
    const int first = static_cast<int>(m_tmpl->defs.size());
    if (pending.members) {
        // The record's order: by offset (the description may declare members in any order).
        std::vector<const SSimNvramField*> members;
        for (const SSimNvramField& field : *pending.members)
            members.push_back(&field);
        std::stable_sort(members.begin(), members.end(),
                         [](const SSimNvramField* a, const SSimNvramField* b) { return a->offset < b->offset; });
        for (const SSimNvramField* field : members)
            AddField(*field, field->name.toLatin1(), pending.base + field->offset, true);
    } else {
        const SSimNvramField& field = *pending.array;
        for (int i = 0; i < field.count; ++i) {
            const QByteArray name = field.name.toLatin1() + '[' + QByteArray::number(i) + ']';
            AddField(field, name, pending.base + i * field.elementSize, false);
        }
    }
    SSimNvNodeDef& parent = m_tmpl->defs[static_cast<std::size_t>(pending.def)];
    parent.firstChild = first;
    parent.childCount = static_cast<int>(m_tmpl->defs.size()) - first;
}

void CSimNvTemplateBuilder::AddField(const SSimNvramField& field, const QByteArray& name, int offset, bool whole)
{
    SSimNvNodeDef def;
    def.name = name;
    def.offset = offset;
    def.type = field.type;
    const bool isArray = whole && field.count > 0;
    const int index = static_cast<int>(m_tmpl->defs.size());
    SPending pending;
    pending.def = index;
    pending.base = offset;
    if (isArray && (field.type == ESimNvramType::Char || field.type == ESimNvramType::Bytes)) {
        def.kind = SSimNvNodeDef::Leaf;
        def.format = LeafFormat(field, true);
        def.typeText = LeafTypeText(field, true);
        def.size = field.TotalSize();
    } else if (isArray) {
        def.kind = SSimNvNodeDef::Array;
        def.typeText = "array";
        def.fixedText = "array [" + QByteArray::number(field.count) + ']';
        def.size = field.TotalSize();
        pending.array = &field;
        m_queue.push_back(pending);
    } else if (field.type == ESimNvramType::Struct) {
        def.kind = SSimNvNodeDef::Struct;
        def.typeText = "struct";
        def.fixedText = "struct";
        def.size = field.elementSize;
        pending.members = &field.children;
        m_queue.push_back(pending);
    } else if (field.type == ESimNvramType::Union) {
        def.kind = SSimNvNodeDef::Union;
        def.typeText = "union";
        def.size = field.elementSize;
        def.alternativeSet = static_cast<int>(m_tmpl->alternatives.size());
        std::vector<std::unique_ptr<SSimNvTemplate>> set;
        for (const SSimNvramField& alternative : field.children) {
            def.alternativeNames << alternative.name.toLatin1();
            auto tmpl = std::make_unique<SSimNvTemplate>();
            // Alternative templates count offsets from the union's start.
            CSimNvTemplateBuilder(tmpl.get())
                .Build(alternative.name.toLatin1(), alternative.children, alternative.offset, alternative.elementSize);
            set.push_back(std::move(tmpl));
        }
        m_tmpl->alternatives.push_back(std::move(set));
    } else {
        def.kind = SSimNvNodeDef::Leaf;
        def.format = LeafFormat(field, false);
        def.typeText = LeafTypeText(field, false);
        def.size = field.elementSize;
        for (const SSimNvramEnumerator& enumerator : field.enumerators) {
            def.alternativeNames << enumerator.name.toLatin1();
            def.enumValues << enumerator.value;
        }
    }
    m_tmpl->defs.push_back(def);
}
