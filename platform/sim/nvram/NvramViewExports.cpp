// The NVRAM database nodes as a front end shows and edits them: offsets and display formats
// (QuilCoreNvramView.h). Look-ups inside the library, like the other node calls: not recorded.
#include <cstring>
#include <vector>

#include "sim/base/CSimCommands.h"
#include "sim/nvram/CSimNvDisplayText.h"
#include "sim/nvram/CSimNvramNodes.h"
#include "QuilCoreNvramView.h"

namespace {

char FormatOf(const QuilNvNodeObject* node)
{
    return node->displayFormat ? node->displayFormat : CSimNvDisplayText::DefaultFormat(*node->def);
}

}  // namespace

QUILSIM_LOOKUP(int, QuilCore_NvDb_GetNodeOffset, (QUIL_NVNODE node))
{
    return CSimNvramNodes::IsNode(node) ? node->offset : -1;
}

QUILSIM_LOOKUP(char, QuilCore_NvDb_GetDisplayFormat, (QUIL_NVNODE node))
{
    return CSimNvramNodes::IsNode(node) ? FormatOf(node) : 0;
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_SetDisplayFormat, (QUIL_NVNODE node, char format))
{
    if (!CSimNvramNodes::IsNode(node) || node->def->kind != SSimNvNodeDef::Leaf ||
        (format != 'D' && format != 'H' && format != 'C'))
        return 0;
    node->displayFormat = format;
    return 1;
}

QUILSIM_LOOKUP(const char*, QuilCore_NvDb_GetDisplayText, (QUIL_NVDB db, QUIL_NVNODE node, const std::uint8_t* buffer))
{
    if (!CSimNvramNodes::IsNode(node) || node->def->kind != SSimNvNodeDef::Leaf || !CSimNvramNodes::IsDb(db) ||
        node->lid->dbSerial != db->serial)
        return CSimNvramNodes::ValueText(db, node, buffer);
    const std::uint8_t* record =
        buffer ? buffer : reinterpret_cast<const std::uint8_t*>(node->lid->lid->defaultRecord.constData());
    const auto format = FormatOf(node);
    db->text = CSimNvDisplayText::Format(*node->def, format, record + node->offset);
    return db->text.c_str();
}

QUILSIM_LOOKUP(int, QuilCore_NvDb_SetDisplayText,
               (std::uint8_t* buffer, std::uint8_t* structureChanged, QUIL_NVDB db, QUIL_NVNODE node, const char* text))
{
    if (!CSimNvramNodes::IsNode(node) || node->def->kind != SSimNvNodeDef::Leaf)
        return CSimNvramNodes::SetValue(buffer, structureChanged, db, node, text) ? 1 : 0;
    if (structureChanged)
        *structureChanged = 0;
    if (!CSimNvramNodes::IsDb(db) || text == nullptr || node->lid->dbSerial != db->serial)
        return 0;
    // Parsed apart first: a refused text leaves the buffer as it was.
    std::vector<std::uint8_t> parsed(static_cast<std::size_t>(node->def->size));
    const auto format = FormatOf(node);
    if (!CSimNvDisplayText::Parse(*node->def, format, text, parsed.data()))
        return 0;
    if (buffer)
        std::memcpy(buffer + node->offset, parsed.data(), parsed.size());
    return 1;
}
