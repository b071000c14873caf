// The binding on the wire: what a request looks like, and how every kind of reply reads.
#include <vector>

#include "CKitRenewPeerTest.h"

#include "fyx_online/CFyxSettings.h"
#include "fyx_online/CKitRenewConnection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class WireTest : public CKitRenewPeerTest {};

TEST_F(WireTest, RequestsCarryTheBindingsHeaderLinesAndBodiesOnOneKeptConnection)
{
    StartPeer();
    ASSERT_TRUE(Connect());
    char list[64] = {};
    char* buffer = list;
    int size = sizeof list;
    ASSERT_EQ(GetVersionInfoList(&m_handle, &buffer, &size), 0);

    const QVector<QJsonObject> calls = Transactions();
    ASSERT_EQ(calls.size(), 3);
    const QString ns = "http://update.quil.invalid/KitRenewV1626/";
    const QStringList operations = {"InitConnection", "Authenticate", "GetVersionInfoList"};
    for (int i = 0; i < calls.size(); ++i) {
        const QJsonObject& call = calls[i];
        SCOPED_TRACE(operations[i].toStdString());
        EXPECT_EQ(call.value("op").toString(), operations[i]);
        EXPECT_EQ(call.value("conn").toInt(), 1) << "every call on the one kept connection";
        EXPECT_EQ(call.value("requestLine").toString(), "POST /KitRenewV1626.asmx HTTP/1.1");
        QStringList names;
        for (const QJsonValue& header : call.value("headers").toArray())
            names << header.toArray().at(0).toString();
        // No cookie line, though InitConnection's reply set one.
        EXPECT_EQ(names, QStringList({"Host", "User-Agent", "Content-Type", "Transfer-Encoding", "Connection",
                                      "SOAPAction"}));
        EXPECT_EQ(Header(call, "Host"), QString("127.0.0.1:%1").arg(m_port));
        EXPECT_EQ(Header(call, "User-Agent"), "gSOAP/2.8");
        EXPECT_EQ(Header(call, "Content-Type"),
                  QString("application/soap+xml; charset=utf-8; action=\"%1%2\"").arg(ns, operations[i]));
        EXPECT_EQ(Header(call, "Transfer-Encoding"), "chunked");
        EXPECT_EQ(Header(call, "Connection"), "keep-alive");
        EXPECT_EQ(Header(call, "SOAPAction"), QString("\"%1%2\"").arg(ns, operations[i]));
        EXPECT_TRUE(call.value("body").toString().startsWith(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" "
            "xmlns:SOAP-ENC=\"http://www.w3.org/2003/05/soap-encoding\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:ns1=\"" + ns + "\"><SOAP-ENV:Body>"));
        EXPECT_TRUE(call.value("body").toString().endsWith("</SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n"));
    }
    const auto body = [&](int i) {
        const QString text = calls[i].value("body").toString();
        const int start = text.indexOf("<SOAP-ENV:Body>") + 15;
        return text.mid(start, text.indexOf("</SOAP-ENV:Body>") - start);
    };
    EXPECT_EQ(body(0), "<ns1:InitConnection><ns1:initInfo>fyx-tests</ns1:initInfo></ns1:InitConnection>");
    EXPECT_EQ(body(1), "<ns1:Authenticate><ns1:authInfo>dGVzdGVy</ns1:authInfo><ns1:authInfoSize>6</ns1:authInfoSize>"
                       "</ns1:Authenticate>");
    EXPECT_TRUE(body(2) == "<ns1:GetVersionInfoList/>"
                || body(2) == "<ns1:GetVersionInfoList></ns1:GetVersionInfoList>") << body(2).toStdString();
}

TEST_F(WireTest, StartDownloadWritesPartThenTotalAndEscapesText)
{
    StartPeer();
    CKitRenewConnection connection(Endpoint("127.0.0.1"), "http://update.quil.invalid/KitRenewV1626/");
    _ns1__StartDownload part;
    part.part = 0;
    part.total = 100;
    _ns1__StartDownloadResponse partAnswer;
    connection.StartDownload(nullptr, connection.Action("StartDownload").c_str(), &part, partAnswer);
    std::string tool = "a<b&c";
    _ns1__InitConnection init;
    init.initInfo = &tool;
    _ns1__InitConnectionResponse initAnswer;
    ASSERT_EQ(connection.InitConnection(nullptr, connection.Action("InitConnection").c_str(), &init, initAnswer), 0);
    const QVector<QJsonObject> calls = Transactions();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls[0].value("body").toString().contains(
        "<ns1:StartDownload><ns1:part>0</ns1:part><ns1:total>100</ns1:total></ns1:StartDownload>"));
    EXPECT_TRUE(calls[1].value("body").toString().contains("<ns1:initInfo>a&lt;b&amp;c</ns1:initInfo>"));
    EXPECT_EQ(calls[1].value("fields").toObject().value("initInfo").toString(), "a<b&c");
}

TEST_F(WireTest, EndpointsNameThePortOnlyWhenItIsNotTheDefault)
{
    CFyxSettings settings;
    SFyxSite site{"update.example", "10.0.0.1", false};
    EXPECT_EQ(settings.Endpoint(site, site.host), "http://update.example/KitRenewV1626.asmx");
    settings.m_port = 8080;
    EXPECT_EQ(settings.Endpoint(site, site.address), "http://10.0.0.1:8080/KitRenewV1626.asmx");
    site.https = true;
    settings.m_port = 443;
    EXPECT_EQ(settings.Endpoint(site, site.host), "https://update.example/KitRenewV1626.asmx");
}

// One reply variant of InitConnection (connString "c") or StartDownload (chunk "hello").
struct SReplyCase {
    const char* name;
    const char* operation;
    const char* reply; // the scenario's override, JSON
    int status;
    bool hasResult;
    int returnCode;
    const char* text; // connString, or the chunk's bytes
    const char* fault; // fault string, or detail for an HTTP error
};

class ReplyVariantTest : public CKitRenewPeerTest, public ::testing::WithParamInterface<SReplyCase> {};

TEST_P(ReplyVariantTest, ReadsAsTheBindingSays)
{
    const SReplyCase& c = GetParam();
    QJsonObject reply = QJsonDocument::fromJson(c.reply).object();
    QJsonObject replies{{c.operation, QJsonObject{{"0", reply}}}};
    StartPeer(QJsonObject{{"connString", "c"}, {"replies", replies}});
    CKitRenewConnection connection(Endpoint("127.0.0.1"), "http://update.quil.invalid/KitRenewV1626/");
    int status = 0;
    if (std::string(c.operation) == "InitConnection") {
        std::string tool = "t";
        _ns1__InitConnection request;
        request.initInfo = &tool;
        _ns1__InitConnectionResponse answer;
        connection.BeginReply();
        status = connection.CheckedStatus(
            connection.InitConnection(nullptr, connection.Action("InitConnection").c_str(), &request, answer));
        ASSERT_EQ(status, c.status);
        if (c.status == 0) {
            ASSERT_EQ(answer.InitConnectionResult != nullptr, c.hasResult);
        }
        if (c.status == 0 && c.hasResult) {
            EXPECT_EQ(answer.InitConnectionResult->returnCode, c.returnCode);
            ASSERT_TRUE(answer.InitConnectionResult->connString);
            EXPECT_EQ(*answer.InitConnectionResult->connString, c.text);
        }
    } else {
        _ns1__StartDownload request;
        _ns1__StartDownloadResponse answer;
        connection.BeginReply();
        status = connection.CheckedStatus(
            connection.StartDownload(nullptr, connection.Action("StartDownload").c_str(), &request, answer));
        ASSERT_EQ(status, c.status);
        if (c.status == 0) {
            ASSERT_EQ(answer.StartDownloadResult != nullptr, c.hasResult);
        }
        if (c.status == 0 && c.hasResult) {
            EXPECT_EQ(answer.StartDownloadResult->returnCode, c.returnCode);
            ASSERT_TRUE(answer.StartDownloadResult->chunk);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(answer.StartDownloadResult->chunk->__ptr),
                                  answer.StartDownloadResult->chunk->__size),
                      c.text);
            EXPECT_EQ(answer.StartDownloadResult->chunkSize, 5);
        }
    }
    if (c.fault) {
        const char* text = status >= 100 ? connection.soap_fault_detail() : connection.soap_fault_string();
        ASSERT_TRUE(text);
        EXPECT_NE(std::string(text).find(c.fault), std::string::npos) << text;
    }
    // The next call of the connection is SOAP 1.2 again and is answered normally.
    _ns1__DownloadComplete request;
    _ns1__DownloadCompleteResponse answer;
    EXPECT_EQ(connection.DownloadComplete(nullptr, connection.Action("DownloadComplete").c_str(), &request, answer), 0);
    EXPECT_EQ(TransactionsOf("DownloadComplete").value(0).value("version").toInt(), 2);
}

const char* const kChunk = R"({"returnCode": 0, "setBase64": {"chunk": "hello"}, "set": {"chunkSize": 5}})";

std::vector<ReplyVariantTest::ParamType> RepliesOfReplyVariantTest()
{
    return {
        SReplyCase{"Plain", "InitConnection", "{}", 0, true, 0, "c", nullptr},
        SReplyCase{"Soap11Envelope", "InitConnection", R"({"soap11": true})", 0, true, 0, "c", nullptr},
        SReplyCase{"DefaultNamespace", "InitConnection", R"({"defaultNamespace": true, "returnCode": 7000})", 0,
                   true, 7000, "c", nullptr},
        SReplyCase{"ReorderedWithExtraField", "StartDownload",
                   R"({"returnCode": 0, "setBase64": {"chunk": "hello"}, "set": {"chunkSize": 5},
                       "order": ["chunkSize", "chunk", "returnCode"], "extra": true})",
                   0, true, 0, "hello", nullptr},
        SReplyCase{"MultiLineBase64", "StartDownload",
                   R"({"returnCode": 0, "setBase64": {"chunk": "hello"}, "set": {"chunkSize": 5}, "base64Lines": true})",
                   0, true, 0, "hello", nullptr},
        SReplyCase{"ChunkInOrder", "StartDownload", kChunk, 0, true, 0, "hello", nullptr},
        SReplyCase{"BlanksBetweenGroups", "StartDownload",
                   R"({"returnCode": 0, "set": {"chunk": " aGVs\r\n\tbG8= ", "chunkSize": 5}})", 0, true, 0, "hello",
                   nullptr},
        SReplyCase{"BadCharacterAtTheEnd", "StartDownload",
                   R"({"returnCode": 0, "set": {"chunk": "aGVsbG8=!"}})", 4, true, 0, "", "Invalid base64 content"},
        SReplyCase{"MissingResult", "InitConnection", R"({"omitResult": true})", 0, false, 0, "", nullptr},
        SReplyCase{"NilResult", "InitConnection", R"({"nilResult": true})", 0, false, 0, "", nullptr},
        SReplyCase{"LettersInReturnCode", "InitConnection", R"({"set": {"returnCode": "12ab"}})", 4, true, 0, "",
                   nullptr},
        SReplyCase{"BadBase64", "StartDownload", R"({"returnCode": 0, "set": {"chunk": "aGVs*bG8="}})", 4, true, 0,
                   "", "Invalid base64 content"},
        SReplyCase{"ReceiverFault", "InitConnection",
                   R"({"fault": {"code": "SOAP-ENV:Receiver", "reason": "disk full", "status": 500}})", 2, false, 0,
                   "", "disk full"},
        SReplyCase{"SenderFault", "InitConnection",
                   R"({"fault": {"code": "SOAP-ENV:Sender", "reason": "bad input", "status": 400}})", 1, false, 0, "",
                   "bad input"},
        SReplyCase{"Soap11ServerFault", "InitConnection",
                   R"({"soap11": true, "fault": {"code": "SOAP-ENV:Server", "reason": "down", "status": 500}})", 2,
                   false, 0, "", "down"},
        SReplyCase{"NamespaceFaultCode", "InitConnection",
                   R"({"fault": {"code": "ns1:Busy", "reason": "busy", "status": 500}})", 12, false, 0, "", nullptr},
        SReplyCase{"NotFoundPage", "InitConnection",
                   R"({"http": {"status": 404, "body": "<html><body>gone away</body></html>"}})", 404, false, 0, "",
                   "gone away"},
        // A length that is no size (negative, not a number, past what a reply may be) is a bad
        // reply, never a request for that much memory.
        SReplyCase{"NegativeLengthOnAnErrorPage", "InitConnection",
                   R"({"http": {"status": 300, "length": "-51", "body": "moved"}})", 45, false, 0, "", nullptr},
        SReplyCase{"NegativeLength", "InitConnection",
                   R"({"http": {"status": 200, "length": "-1", "body": "x"}})", 45, false, 0, "", nullptr},
        SReplyCase{"LettersInLength", "InitConnection",
                   R"({"http": {"status": 500, "length": "12ab", "body": "x"}})", 45, false, 0, "", nullptr},
        SReplyCase{"LengthPastTheLargestNumber", "InitConnection",
                   R"({"http": {"status": 500, "length": "99999999999999999999999", "body": "x"}})", 45, false, 0, "",
                   nullptr},
        SReplyCase{"MustUnderstandHeader", "InitConnection", R"({"mustUnderstand": true})", 8, false, 0, "",
                   nullptr}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyVariantTest,
    ::testing::ValuesIn(RepliesOfReplyVariantTest()),
    [](const ::testing::TestParamInfo<SReplyCase>& info) { return std::string(info.param.name); });

} // namespace
