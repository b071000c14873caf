// The byte fields' reader, put by the build in place of the runtime's own in the generated
// binding (PatchBinding.cmake). The runtime's reader passes over characters outside the base64
// alphabet without a word; this one decodes the field straight from the runtime's input buffer
// in the one pass that reads the reply, passes over such characters the same way and notes them
// in the reply check the connection hands over as the context's user data (the connection then
// fails the call). Text after the padding is checked and not decoded.
#include "fyx_online/FyxCheckedBase64.h"

#include "soapH.h"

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

unsigned char* FyxCheckedBase64(struct soap* context, int* size)
{
    *size = 0;
    std::vector<unsigned char> bytes;
    std::uint32_t quad = 0;
    int sextets = 0;
    bool padded = false;
    bool bad = false;
    auto* check = static_cast<SFyxReplyCheck*>(context->user);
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
        bytes.reserve(bytes.size() + (end - at) * 3 / 4 + 3);
        bool markup = false;
        for (; at < end; ++at) {
            const unsigned char c = static_cast<unsigned char>(buffer[at]);
            const unsigned char v = g_table.value[c];
            if (v < 64) {
                if (padded)
                    continue;
                quad = (quad << 6) | v;
                if (++sextets == 4) {
                    bytes.push_back(static_cast<unsigned char>(quad >> 16));
                    bytes.push_back(static_cast<unsigned char>(quad >> 8));
                    bytes.push_back(static_cast<unsigned char>(quad));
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
        context->bufidx = at;
        if (markup)
            break;
    }
    if (bad && check)
        check->badBytes = true;
    // A last group of two or three characters carries one or two bytes.
    if (sextets == 2) {
        bytes.push_back(static_cast<unsigned char>(quad >> 4));
    } else if (sextets == 3) {
        bytes.push_back(static_cast<unsigned char>(quad >> 10));
        bytes.push_back(static_cast<unsigned char>(quad >> 2));
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        soap_set_receiver_error(context, "Invalid base64 content", "field too long", SOAP_TYPE);
        context->error = SOAP_TYPE;
        return nullptr;
    }
    auto* result = static_cast<unsigned char*>(soap_malloc(context, bytes.empty() ? 1 : bytes.size()));
    if (!result)
        return nullptr;
    if (!bytes.empty())
        std::memcpy(result, bytes.data(), bytes.size());
    *size = static_cast<int>(bytes.size());
    return result;
}
