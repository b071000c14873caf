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
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
#define FYX_SIXTEEN_AT_ONCE 1
#endif

namespace {

constexpr unsigned char kPad = 64;
constexpr unsigned char kBlank = 65;
constexpr unsigned char kInvalid = 255;
constexpr std::uint32_t kQuadStop = 1u << 24;

struct SBase64Table {
    unsigned char value[256];
    // A quad's four characters at once: each character's sextet already in its place of the
    // quad's 24 bits, and kQuadStop set for anything that is not a sextet, so that one OR of
    // four look-ups tells a plain quad (the run of the text) from one the careful path reads.
    std::uint32_t shifted[4][256];
    SBase64Table()
    {
        std::memset(value, kInvalid, sizeof value);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (unsigned char i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(alphabet[i])] = i;
        value[static_cast<unsigned char>('=')] = kPad;
        for (const unsigned char blank : {0x20, 0x09, 0x0d, 0x0a})
            value[blank] = kBlank;
        for (int place = 0; place < 4; ++place) {
            for (int c = 0; c < 256; ++c)
                shifted[place][c] = value[c] < 64 ? std::uint32_t(value[c]) << (18 - 6 * place) : kQuadStop;
        }
    }
};

const SBase64Table g_table;

#ifdef FYX_SIXTEEN_AT_ONCE
// Whether each of the characters is a sextet, and what each adds to become its sextet, from the
// two halves of its byte: `lowClass[low] & highClass[high]` is 0 for "A"-"Z", "a"-"z", "0"-"9",
// "+" and "/" only (bytes from 0x80 up are no sextet for any low half); the high half, or 1 more
// for "/", picks the amount to add.
alignas(32) constexpr signed char kLowClass[32] = {
    0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1a, 0x1b, 0x1b, 0x1b, 0x1a,
    0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1a, 0x1b, 0x1b, 0x1b, 0x1a};
alignas(32) constexpr signed char kHighClass[32] = {
    0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,
    0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};
alignas(32) constexpr signed char kShift[32] = {
    0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0};
// Each quad's three bytes, most significant first, one quad after the other (per 16 bytes).
alignas(32) constexpr signed char kPack[32] = {
    2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,
    2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1};

// Sixteen characters of plain text (four whole quads) to their twelve bytes at `out`; false,
// with nothing written, when one of them is not a sextet (a blank, "=", markup, anything
// foreign): the quad-by-quad path then reads them.
__attribute__((target("ssse3"))) bool DecodeSixteen(const unsigned char* in, unsigned char* out)
{
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i high = _mm_and_si128(_mm_srli_epi32(c, 4), _mm_set1_epi8(0x0f));
    const __m128i low = _mm_and_si128(c, _mm_set1_epi8(0x0f));
    const __m128i lowClass = _mm_shuffle_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(kLowClass)), low);
    const __m128i highClass = _mm_shuffle_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(kHighClass)), high);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(lowClass, highClass), _mm_setzero_si128())) != 0xffff)
        return false;
    const __m128i slash = _mm_cmpeq_epi8(c, _mm_set1_epi8('/'));
    const __m128i shift = _mm_shuffle_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(kShift)),
                                           _mm_add_epi8(slash, high));
    const __m128i v = _mm_add_epi8(c, shift);
    // a b c d -> (a << 6 | b), (c << 6 | d) -> a << 18 | b << 12 | c << 6 | d in each 32 bits.
    const __m128i pairs = _mm_maddubs_epi16(v, _mm_set1_epi32(0x01400140));
    const __m128i quads = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
    const __m128i bytes = _mm_shuffle_epi8(quads, _mm_load_si128(reinterpret_cast<const __m128i*>(kPack)));
    unsigned char block[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(block), bytes);
    std::memcpy(out, block, 12);
    return true;
}

// The same for 32 characters (eight quads) to 24 bytes.
__attribute__((target("avx2"))) bool DecodeThirtyTwo(const unsigned char* in, unsigned char* out)
{
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i high = _mm256_and_si256(_mm256_srli_epi32(c, 4), _mm256_set1_epi8(0x0f));
    const __m256i low = _mm256_and_si256(c, _mm256_set1_epi8(0x0f));
    const __m256i lowClass = _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(kLowClass)), low);
    const __m256i highClass =
        _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(kHighClass)), high);
    if (!_mm256_testz_si256(lowClass, highClass))
        return false;
    const __m256i slash = _mm256_cmpeq_epi8(c, _mm256_set1_epi8('/'));
    const __m256i shift = _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(kShift)),
                                              _mm256_add_epi8(slash, high));
    const __m256i v = _mm256_add_epi8(c, shift);
    const __m256i pairs = _mm256_maddubs_epi16(v, _mm256_set1_epi32(0x01400140));
    const __m256i quads = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i lanes = _mm256_shuffle_epi8(quads, _mm256_load_si256(reinterpret_cast<const __m256i*>(kPack)));
    // The two lanes' twelve bytes side by side.
    const __m256i bytes = _mm256_permutevar8x32_epi32(lanes, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    unsigned char block[32];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(block), bytes);
    std::memcpy(out, block, 24);
    return true;
}
#endif

bool ProcessorHas(EFyxBase64Path path)
{
#ifdef FYX_SIXTEEN_AT_ONCE
    __builtin_cpu_init();
    if (path == EFyxBase64Path::Sixteen)
        return __builtin_cpu_supports("ssse3") != 0;
    if (path == EFyxBase64Path::ThirtyTwo)
        return __builtin_cpu_supports("avx2") != 0;
#endif
    return path == EFyxBase64Path::Quads;
}

// The widest way this processor has, chosen while globals are set up.
EFyxBase64Path g_path = [] {
    for (const EFyxBase64Path path : {EFyxBase64Path::ThirtyTwo, EFyxBase64Path::Sixteen})
        if (ProcessorHas(path))
            return path;
    return EFyxBase64Path::Quads;
}();

} // namespace

void (*g_fyxBadBase64Hook)(struct soap* context) = nullptr;

std::vector<EFyxBase64Path> FyxBase64PathsOfThisProcessor()
{
    std::vector<EFyxBase64Path> paths;
    for (const EFyxBase64Path path : {EFyxBase64Path::Quads, EFyxBase64Path::Sixteen, EFyxBase64Path::ThirtyTwo})
        if (ProcessorHas(path))
            paths.push_back(path);
    return paths;
}

EFyxBase64Path FyxBase64Path()
{
    return g_path;
}

bool FyxUseBase64Path(EFyxBase64Path path)
{
    if (!ProcessorHas(path))
        return false;
    g_path = path;
    return true;
}

namespace {

// Where the decoded bytes go: runtime memory, the field's final place. Sized once from what is
// left of the message when its length is known (a field's text is at most that long, its bytes
// three quarters of that), so nothing is zero-filled, grown or copied again; only a message of
// unknown length (chunked) or a field that outgrows its estimate moves to a larger block.
class CDecodeBuffer {
public:
    explicit CDecodeBuffer(struct soap* context) : m_context(context) {}
    // Room for `needed` bytes in all; false when the runtime has no memory left.
    bool Reserve(std::size_t needed)
    {
        if (needed <= m_capacity)
            return true;
        const std::size_t capacity = std::max(needed, m_capacity + m_capacity / 2);
        auto* bytes = static_cast<unsigned char*>(soap_malloc(m_context, capacity));
        if (!bytes)
            return false;
        if (m_length > 0)
            std::memcpy(bytes, m_bytes, m_length);
        if (m_bytes)
            soap_dealloc(m_context, m_bytes);
        m_bytes = bytes;
        m_capacity = capacity;
        return true;
    }
    unsigned char* Data() const { return m_bytes; }
    std::size_t m_length = 0;

private:
    struct soap* m_context;
    unsigned char* m_bytes = nullptr;
    std::size_t m_capacity = 0;
};

// The bytes a field starting at the runtime's current place can decode to, when the message's
// length is known: what is left of the message, buffered or still to come, three quarters of it
// (with room for a header the runtime may have counted in). A length beyond what any part holds
// is not taken on trust: past kMaxFirstBlock the buffer grows as the bytes come.
constexpr std::size_t kMaxFirstBlock = 64u << 20;

std::size_t DecodedBound(const struct soap* context)
{
    const std::size_t buffered = context->buflen - context->bufidx;
    std::size_t bound = buffered * 3 / 4 + 3;
    if (context->length > 0 && context->count <= context->length) {
        const ULONG64 toCome = context->length - context->count;
        if (toCome < kMaxFirstBlock)
            bound = (buffered + static_cast<std::size_t>(toCome) + 4096) * 3 / 4 + 3;
    }
    return std::min(bound, kMaxFirstBlock);
}

} // namespace

unsigned char* FyxCheckedBase64(struct soap* context, int* size)
{
    *size = 0;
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
    CDecodeBuffer bytes(context);
    if (!bytes.Reserve(DecodedBound(context)))
        return nullptr;
    std::size_t& length = bytes.m_length;
    for (;;) {
        if (context->bufidx >= context->buflen && soap_recv(context))
            break; // the end of the input: the element's end is missing, the caller says so
        const char* buffer = context->buf;
        std::size_t at = context->bufidx;
        const std::size_t end = context->buflen;
        if (!bytes.Reserve(length + (end - at) * 3 / 4 + 3))
            return nullptr;
        unsigned char* out = bytes.Data() + length;
        bool markup = false;
        for (; at < end; ++at) {
            // Whole quads of alphabet characters, four at a time, as long as they come.
            if (sextets == 0 && !padded) {
                const unsigned char* in = reinterpret_cast<const unsigned char*>(buffer);
#ifdef FYX_SIXTEEN_AT_ONCE
                if (g_path == EFyxBase64Path::ThirtyTwo) {
                    while (end - at >= 32 && DecodeThirtyTwo(in + at, out)) {
                        out += 24;
                        at += 32;
                    }
                }
                if (g_path != EFyxBase64Path::Quads) {
                    while (end - at >= 16 && DecodeSixteen(in + at, out)) {
                        out += 12;
                        at += 16;
                    }
                }
#endif
                while (end - at >= 4) {
                    const std::uint32_t quad4 = g_table.shifted[0][in[at]] | g_table.shifted[1][in[at + 1]] |
                        g_table.shifted[2][in[at + 2]] | g_table.shifted[3][in[at + 3]];
                    if (quad4 & kQuadStop)
                        break;
                    out[0] = static_cast<unsigned char>(quad4 >> 16);
                    out[1] = static_cast<unsigned char>(quad4 >> 8);
                    out[2] = static_cast<unsigned char>(quad4);
                    out += 3;
                    at += 4;
                }
                if (at == end)
                    break;
            }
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
        length = static_cast<std::size_t>(out - bytes.Data());
        context->bufidx = at;
        if (markup)
            break;
    }
    if (bad && g_fyxBadBase64Hook)
        g_fyxBadBase64Hook(context);
    // A last group of two or three characters carries one or two bytes.
    if (sextets >= 2 && !bytes.Reserve(length + 2))
        return nullptr;
    if (sextets == 2) {
        bytes.Data()[length++] = static_cast<unsigned char>(quad >> 4);
    } else if (sextets == 3) {
        bytes.Data()[length++] = static_cast<unsigned char>(quad >> 10);
        bytes.Data()[length++] = static_cast<unsigned char>(quad >> 2);
    }
    if (length > static_cast<std::size_t>(INT_MAX)) {
        soap_set_receiver_error(context, "Invalid base64 content", "field too long", SOAP_TYPE);
        context->error = SOAP_TYPE;
        return nullptr;
    }
    *size = static_cast<int>(length);
    return bytes.Data();
}
