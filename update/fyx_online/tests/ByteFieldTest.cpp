// A part's bytes as the byte-field reader decodes them from a reply, whatever the reply's framing:
// a Content-Length the decode buffer is sized from, a chunked reply of unknown length that grows
// it buffer by buffer, a length that counts far more than the field, line breaks in the text. The
// replies come from memory through the connection's reply transport, in small reads, so a field
// spans many of the runtime's buffers.
#include "fyx_online/CKitRenewConnection.h"
#include "fyx_online/FyxCheckedBase64.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// The byte fields' reader the build puts into the generated binding.
unsigned char* FyxCheckedBase64(struct soap* context, int* size);

namespace {

// Each way of the reader this processor has, one after the other; the widest again at the end.
class CEachPath {
public:
    ~CEachPath() { FyxUseBase64Path(FyxBase64PathsOfThisProcessor().back()); }
    const std::vector<EFyxBase64Path> paths = FyxBase64PathsOfThisProcessor();
};

const char* PathName(EFyxBase64Path path)
{
    return path == EFyxBase64Path::Quads ? "quads" : path == EFyxBase64Path::Sixteen ? "16 at once" : "32 at once";
}

struct SInput {
    QByteArray data;
    int position = 0;
    int readSize = 0;
};

std::size_t ReceiveFromMemory(soap* context, char* buffer, std::size_t length)
{
    auto* input = static_cast<SInput*>(context->user);
    const std::size_t left = static_cast<std::size_t>(input->data.size() - input->position);
    const std::size_t count = std::min({length, left, static_cast<std::size_t>(input->readSize)});
    std::memcpy(buffer, input->data.constData() + input->position, count);
    input->position += static_cast<int>(count);
    return count;
}

QByteArray Part(int size)
{
    QByteArray bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

QByteArray Envelope(const QByteArray& part, const QByteArray& text)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:ns1=\"http://update.quil.invalid/KitRenewV1626/\"><SOAP-ENV:Body><ns1:StartDownloadResponse>"
           "<ns1:StartDownloadResult><ns1:chunkSize>" +
           QByteArray::number(part.size()) + "</ns1:chunkSize><ns1:chunk>" + text +
           "</ns1:chunk><ns1:returnCode>0</ns1:returnCode></ns1:StartDownloadResult></ns1:StartDownloadResponse>"
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray Chunked(const QByteArray& body, int chunk)
{
    QByteArray framed;
    for (int at = 0; at < body.size(); at += chunk) {
        const QByteArray piece = body.mid(at, chunk);
        framed += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return framed + "0\r\n\r\n";
}

const char kHead[] = "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; charset=utf-8\r\n";

struct SFraming {
    const char* what;
    int partSize;
    QByteArray (*reply)(const QByteArray& body);
    bool lineBreaks;  // the base64 text broken into lines of 76
};

const SFraming kFramings[] = {
    {"content length", 200000,
     [](const QByteArray& body) { return kHead + ("Content-Length: " + QByteArray::number(body.size())) + "\r\n\r\n" + body; },
     false},
    {"content length, text in lines", 150000,
     [](const QByteArray& body) { return kHead + ("Content-Length: " + QByteArray::number(body.size())) + "\r\n\r\n" + body; },
     true},
    {"chunked, no length", 300000,
     [](const QByteArray& body) { return kHead + QByteArray("Transfer-Encoding: chunked\r\n\r\n") + Chunked(body, 7000); },
     false},
    {"content length far over the field, filled with blanks", 1000,
     [](const QByteArray& body) {
         const QByteArray padded = body + QByteArray(500000, ' ');
         return kHead + ("Content-Length: " + QByteArray::number(padded.size())) + "\r\n\r\n" + padded;
     },
     false},
    {"an empty field", 0,
     [](const QByteArray& body) { return kHead + ("Content-Length: " + QByteArray::number(body.size())) + "\r\n\r\n" + body; },
     false},
};

void PrintTo(const SFraming& f, std::ostream* os)
{
    *os << f.what;
}

class ByteFieldTest : public ::testing::TestWithParam<SFraming> {};

TEST_P(ByteFieldTest, ThePartDecodesWhole)
{
    const SFraming& f = GetParam();
    const QByteArray part = Part(f.partSize);
    QByteArray text = part.toBase64();
    if (f.lineBreaks) {
        QByteArray lines;
        for (int at = 0; at < text.size(); at += 76)
            lines += text.mid(at, 76) + "\r\n";
        text = lines;
    }
    CEachPath each;
    for (const EFyxBase64Path path : each.paths)
    for (const int readSize : {1500, 65536}) {
        ASSERT_TRUE(FyxUseBase64Path(path));
        SCOPED_TRACE(PathName(path));
        SInput input{f.reply(Envelope(part, text)), 0, readSize};
        CKitRenewConnection connection("http://127.0.0.1:9/KitRenewV1626.asmx",
                                       "http://update.quil.invalid/KitRenewV1626/");
        connection.user = &input;
        connection.SetReplyTransport(ReceiveFromMemory);
        connection.recv_maxlength = 1u << 24;
        _ns1__StartDownloadResponse response;
        connection.BeginReply();
        ASSERT_EQ(connection.CheckedStatus(connection.recv_StartDownload(response)), SOAP_OK)
            << f.what << " " << readSize << ": " << connection.FaultText();
        ASSERT_NE(response.StartDownloadResult, nullptr);
        const xsd__base64Binary* chunk = response.StartDownloadResult->chunk;
        ASSERT_NE(chunk, nullptr);
        ASSERT_EQ(chunk->__size, part.size()) << f.what << " " << readSize;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(chunk->__ptr), chunk->__size), part)
            << f.what << " " << readSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Framings, ByteFieldTest, ::testing::ValuesIn(kFramings));

// What the reader makes of a field's text: blanks anywhere are passed over, decoding stops at the
// first "=", and whatever follows it is checked, not decoded; a character outside the alphabet
// fails the call.
QByteArray Decoded(const QByteArray& text)
{
    static const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray bytes;
    unsigned quad = 0;
    int sextets = 0;
    for (const char c : text) {
        if (c == '=')
            break;
        const int v = alphabet.indexOf(c);
        if (v < 0)
            continue;
        quad = quad << 6 | unsigned(v);
        if (++sextets == 4) {
            bytes += char(quad >> 16);
            bytes += char(quad >> 8);
            bytes += char(quad);
            quad = 0;
            sextets = 0;
        }
    }
    if (sextets == 2)
        bytes += char(quad >> 4);
    if (sextets == 3) {
        bytes += char(quad >> 10);
        bytes += char(quad >> 2);
    }
    return bytes;
}

struct SText {
    const char* what;
    QByteArray (*text)(const QByteArray& base64);
    bool bad;  // the call fails: a character outside the alphabet
};

const SText kTexts[] = {
    {"a blank inside every ninth quad",
     [](const QByteArray& b) {
         QByteArray t;
         for (int at = 0; at < b.size(); at += 4)
             t += b.mid(at, 4) + (at % 36 == 2 * 4 ? " " : "");
         return t;
     },
     false},
    {"blanks that split quads", [](const QByteArray& b) { return b.left(5) + " \t" + b.mid(5, 6) + "\r\n" + b.mid(11); },
     false},
    {"a blank before the last two characters", [](const QByteArray& b) { return b.left(b.size() - 2) + " " + b.right(2); },
     false},
    {"padding in the middle, text after it", [](const QByteArray& b) { return b.left(4001) + "==" + b.mid(4003); },
     false},
    {"a character outside the alphabet in the middle",
     [](const QByteArray& b) { return b.left(6000) + "$" + b.mid(6000); }, true},
    {"a character outside the alphabet after the padding",
     [](const QByteArray& b) { return b.left(400) + "=AB*CD" + b.mid(406); }, true},
    {"a byte above 127 inside a quad", [](const QByteArray& b) { return b.left(8002) + "\xc3\xa9" + b.mid(8002); },
     true},
    // The characters either side of each of the alphabet's ranges, each in a run of plain text.
    {"\"@\" after plain text", [](const QByteArray& b) { return b.left(3200) + "@" + b.mid(3201); }, true},
    {"\"[\" after plain text", [](const QByteArray& b) { return b.left(3204) + "[" + b.mid(3205); }, true},
    {"\"`\" after plain text", [](const QByteArray& b) { return b.left(3211) + "`" + b.mid(3212); }, true},
    {"\"{\" after plain text", [](const QByteArray& b) { return b.left(3215) + "{" + b.mid(3216); }, true},
    {"\":\" after plain text", [](const QByteArray& b) { return b.left(3233) + ":" + b.mid(3234); }, true},
    {"\".\" after plain text", [](const QByteArray& b) { return b.left(3247) + "." + b.mid(3248); }, true},
    {"\",\" after plain text", [](const QByteArray& b) { return b.left(3250) + "," + b.mid(3251); }, true},
    {"\"*\" after plain text", [](const QByteArray& b) { return b.left(3262) + "*" + b.mid(3263); }, true},
    {"DEL after plain text", [](const QByteArray& b) { return b.left(3270) + "\x7f" + b.mid(3271); }, true},
};

void PrintTo(const SText& t, std::ostream* os)
{
    *os << t.what;
}

class ByteFieldTextTest : public ::testing::TestWithParam<SText> {};

// The bytes of a text in every shape the reader takes it: the fast run over whole quads and the
// careful reading of anything else end up with the same bytes wherever one meets the other.
TEST_P(ByteFieldTextTest, TheTextDecodesAsItReads)
{
    const SText& t = GetParam();
    // 10,000 bytes, whose text ends on "==" (a last group of one byte).
    const QByteArray text = t.text(Part(10000).toBase64());
    const QByteArray expected = Decoded(text);
    CEachPath each;
    for (const EFyxBase64Path path : each.paths)
    for (const int readSize : {1, 7, 65536}) {
        ASSERT_TRUE(FyxUseBase64Path(path));
        SCOPED_TRACE(PathName(path));
        const QByteArray body = Envelope(expected, text);
        SInput input{kHead + ("Content-Length: " + QByteArray::number(body.size())) + "\r\n\r\n" + body, 0, readSize};
        CKitRenewConnection connection("http://127.0.0.1:9/KitRenewV1626.asmx",
                                       "http://update.quil.invalid/KitRenewV1626/");
        connection.user = &input;
        connection.SetReplyTransport(ReceiveFromMemory);
        connection.recv_maxlength = 1u << 24;
        _ns1__StartDownloadResponse response;
        connection.BeginReply();
        const int status = connection.CheckedStatus(connection.recv_StartDownload(response));
        if (t.bad) {
            EXPECT_EQ(status, SOAP_TYPE) << t.what << " " << readSize;
            EXPECT_NE(connection.FaultText().find("Invalid base64 content"), std::string::npos) << connection.FaultText();
            continue;
        }
        ASSERT_EQ(status, SOAP_OK) << t.what << " " << readSize << ": " << connection.FaultText();
        ASSERT_NE(response.StartDownloadResult, nullptr);
        const xsd__base64Binary* chunk = response.StartDownloadResult->chunk;
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(chunk->__ptr), chunk->__size), expected)
            << t.what << " " << readSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ByteFieldTextTest, ::testing::ValuesIn(kTexts));

// A character the runtime has looked ahead at when the reader takes over is the field's first,
// read as every other: decoded with the rest, passed over as a blank, or refused.
TEST(ByteFieldLookAheadTest, ACharacterTheParserLookedAheadAtIsTheFieldsFirst)
{
    const QByteArray text = QByteArray("field bytes 0123456789").toBase64();
    const struct {
        char ahead;
        QByteArray rest;
        QByteArray bytes;
        bool bad;
    } cases[] = {
        {text.at(0), text.mid(1), "field bytes 0123456789", false},
        {' ', text, "field bytes 0123456789", false},
        {'$', text, "field bytes 0123456789", true},
        {'*', text.mid(1), QByteArray(), true},
    };
    for (const auto& c : cases) {
        for (const int readSize : {1, 4096}) {
            SCOPED_TRACE(std::string(1, c.ahead) + " " + std::to_string(readSize));
            CKitRenewConnection connection("http://127.0.0.1:9/KitRenewV1626.asmx",
                                           "http://update.quil.invalid/KitRenewV1626/");
            SInput input{c.rest + "</ns1:chunk>", 0, readSize};
            connection.user = &input;
            connection.SetReplyTransport(ReceiveFromMemory);
            connection.BeginReply();
            soap_begin(&connection);
            connection.ahead = c.ahead;
            int size = 0;
            const unsigned char* bytes = FyxCheckedBase64(&connection, &size);
            ASSERT_NE(bytes, nullptr);
            EXPECT_EQ(connection.CheckedStatus(SOAP_OK), c.bad ? SOAP_TYPE : SOAP_OK);
            if (!c.bad)
                EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), size), c.bytes);
        }
    }
}

// Every byte that is neither of the alphabet, a blank, "=" nor the "<" of markup is refused in
// the middle of a run of plain text, wherever it falls in a run the vector ways read at once; a
// byte of the alphabet there decodes as the text reads.
TEST(ByteFieldLookAheadTest, EveryByteOutsideTheAlphabetIsRefusedOnEveryWay)
{
    static const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const QByteArray plain = Part(96).toBase64();  // 128 characters, no padding
    CEachPath each;
    for (const EFyxBase64Path path : each.paths) {
        ASSERT_TRUE(FyxUseBase64Path(path));
        SCOPED_TRACE(PathName(path));
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            if (c == '=' || c == '<' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            const int at = 40 + b % 41;
            const QByteArray text = plain.left(at) + c + plain.mid(at);
            CKitRenewConnection connection("http://127.0.0.1:9/KitRenewV1626.asmx",
                                           "http://update.quil.invalid/KitRenewV1626/");
            SInput input{text + "</ns1:chunk>", 0, 4096};
            connection.user = &input;
            connection.SetReplyTransport(ReceiveFromMemory);
            connection.BeginReply();
            soap_begin(&connection);
            int size = 0;
            const unsigned char* bytes = FyxCheckedBase64(&connection, &size);
            ASSERT_NE(bytes, nullptr);
            const bool ofTheAlphabet = alphabet.contains(c);
            EXPECT_EQ(connection.CheckedStatus(SOAP_OK), ofTheAlphabet ? SOAP_OK : SOAP_TYPE) << "byte " << b;
            if (ofTheAlphabet)
                EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), size), Decoded(text)) << "byte " << b;
        }
    }
}

}  // namespace
