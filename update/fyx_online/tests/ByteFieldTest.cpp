// A part's bytes as the byte-field reader decodes them from a reply, whatever the reply's framing:
// a Content-Length the decode buffer is sized from, a chunked reply of unknown length that grows
// it buffer by buffer, a length that counts far more than the field, line breaks in the text. The
// replies come from memory through the connection's reply transport, in small reads, so a field
// spans many of the runtime's buffers.
#include "fyx_online/CKitRenewConnection.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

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
    for (const int readSize : {1500, 65536}) {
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

}  // namespace
