#pragma once
// Device command library: how a front end shows and edits the nodes of the NVRAM database
// (QuilCoreNvram.h): where a node lies in its record, and its value in a display format of the
// front end's choice. The canonical value texts of QuilCore_NvDb_GetValueText stay as they are
// whatever format is shown, so files written from them read back the same.
//
// Display formats: 'D' decimal, 'H' hexadecimal, 'C' characters. A leaf starts in its own:
// numbers and enumerations 'D', strings and characters 'C', byte blocks 'H'. Integers show
// 'H' as "0x" and the digits of their width and 'C' as their bytes in characters; strings and
// byte blocks show 'D' and 'H' as their bytes in decimal or hexadecimal, separated by blanks
// (setting needs every byte); reals and enumeration names keep their texts in every format.
#include <cstdint>

#include "QuilCoreNvram.h"
#include "QuilPlatformExport.h"

extern "C" {

// Byte offset of the node in its record; -1 for a null node.
QUIL_API_EXPORT int QuilCore_NvDb_GetNodeOffset(QUIL_NVNODE node);
// The node's display format; 0 for a structure, array or union (their fields have their own).
QUIL_API_EXPORT char QuilCore_NvDb_GetDisplayFormat(QUIL_NVNODE node);
// Non-zero when the leaf took the format ('D', 'H' or 'C'); structures refuse it.
QUIL_API_EXPORT int QuilCore_NvDb_SetDisplayFormat(QUIL_NVNODE node, char format);
// The node's value text in its display format (valid until the next text call with db).
QUIL_API_EXPORT const char* QuilCore_NvDb_GetDisplayText(QUIL_NVDB db, QUIL_NVNODE node, const std::uint8_t* buffer);
// Sets the node from a text in its display format, as QuilCore_NvDb_SetValue does with
// canonical texts (a union takes an alternative's name in any format).
QUIL_API_EXPORT int QuilCore_NvDb_SetDisplayText(std::uint8_t* buffer, std::uint8_t* structureChanged, QUIL_NVDB db,
                                                 QUIL_NVNODE node, const char* text);

}  // extern "C"
