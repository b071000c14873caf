// The byte fields' reader, put by the build in place of the runtime's own in the generated
// binding (PatchBinding.cmake). The runtime's reader passes over characters outside the base64
// alphabet without a word; this one decodes the field straight from the runtime's input buffer
// in the one pass that reads the reply, passes over such characters the same way and tells the
// connection through g_fyxBadBase64Hook (the connection then fails the call). Text after the
// padding is checked and not decoded.
#include "fyx_online/FyxCheckedBase64.h"

#include "soapH.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned char kPad = 64;
constexpr unsigned char kBlank = 65;
constexpr unsigned char kInvalid = 255;

struct SBase64Table {
    unsigned char value[256];
    SBase64Table()
    {
        std::memset(value, kInvalid, sizeof value);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (unsigned char i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(alphabet[i])] = i;
        value[static_cast<unsigned char>('=')] = kPad;
        for (const unsigned char blank : {0x20, 0x09, 0x0d, 0x0a})
            value[blank] = kBlank;
    }
};

const SBase64Table g_table;

} // namespace

void (*g_fyxBadBase64Hook)(struct soap* context) = nullptr;

unsigned char* FyxCheckedBase64(struct soap* context, int* size)
{
    *size = 0;
    // The decoded bytes, written through a pointer; the vector grows by at least half its size,
    // so a field of many buffers is not copied once per buffer.
    std::vector<unsigned char> bytes;
    std::size_t length = 0;
    std::uint32_t quad = 0;
    int sextets = 0;
    bool padded = false;
    bool bad = false;
    // A character the parser looked ahead at is the field's first.
    if (context->ahead) {
        const soap_wchar c = soap_get(context);
        if (c < 0) {
            soap_unget(context, c);
            return static_cast<unsigned char*>(soap_malloc(context, 1));
        }
        const unsigned char v = c < 256 ? g_table.value[c] : kInvalid;
        if (v < 64) {
            quad = v;
            sextets = 1;
        } else {
            padded = v == kPad;
            bad = v == kInvalid;
        }
    }
    for (;;) {
        if (context->bufidx >= context->buflen && soap_recv(context))
            break; // the end of the input: the element's end is missing, the caller says so
        const char* buffer = context->buf;
        std::size_t at = context->bufidx;
        const std::size_t end = context->buflen;
        const std::size_t needed = length + (end - at) * 3 / 4 + 3;
        if (needed > bytes.size())
            bytes.resize(std::max(needed, bytes.size() + bytes.size() / 2));
        unsigned char* out = bytes.data() + length;
        bool markup = false;
        for (; at < end; ++at) {
            const unsigned char c = static_cast<unsigned char>(buffer[at]);
            const unsigned char v = g_table.value[c];
            if (v < 64) {
                if (padded)
                    continue;
                quad = (quad << 6) | v;
                if (++sextets == 4) {
                    out[0] = static_cast<unsigned char>(quad >> 16);
                    out[1] = static_cast<unsigned char>(quad >> 8);
                    out[2] = static_cast<unsigned char>(quad);
                    out += 3;
                    quad = 0;
                    sextets = 0;
                }
            } else if (v == kPad) {
                padded = true;
            } else if (c == '<') {
                markup = true;
                break;
            } else if (v != kBlank) {
                bad = true;
            }
        }
        length = static_cast<std::size_t>(out - bytes.data());
        context->bufidx = at;
        if (markup)
            break;
    }
    if (bad && g_fyxBadBase64Hook)
        g_fyxBadBase64Hook(context);
    // A last group of two or three characters carries one or two bytes.
    if (sextets >= 2 && bytes.size() < length + 2)
        bytes.resize(length + 2);
    if (sextets == 2) {
        bytes[length++] = static_cast<unsigned char>(quad >> 4);
    } else if (sextets == 3) {
        bytes[length++] = static_cast<unsigned char>(quad >> 10);
        bytes[length++] = static_cast<unsigned char>(quad >> 2);
    }
    if (length > static_cast<std::size_t>(INT_MAX)) {
        soap_set_receiver_error(context, "Invalid base64 content", "field too long", SOAP_TYPE);
        context->error = SOAP_TYPE;
        return nullptr;
    }
    auto* result = static_cast<unsigned char*>(soap_malloc(context, length == 0 ? 1 : length));
    if (!result)
        return nullptr;
    if (length > 0)
        std::memcpy(result, bytes.data(), length);
    *size = static_cast<int>(length);
    return result;
}
