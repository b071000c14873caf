// Interface of the tool-update web service for soapcpp2: document/literal, SOAP 1.2, one
// action per operation. Fields that may be absent are pointers; on input every field is
// optional (the runtime is not in strict mode). The namespace URI below is only the built-in
// default: the client installs the one its settings name (fyx_online.ini, key Namespace).

//gsoap ns1 service name: KitRenewV1626Soap
//gsoap ns1 service type: KitRenewV1626Soap
//gsoap ns1 service port: http://localhost/KitRenewV1626.asmx
//gsoap ns1 service namespace: http://update.quil.invalid/KitRenewV1626/
//gsoap ns1 service transport: http://schemas.xmlsoap.org/soap/http
//gsoap ns1 schema namespace: http://update.quil.invalid/KitRenewV1626/
//gsoap ns1 schema form: qualified
//gsoap ns1 schema elementForm: qualified

#include <string>

// Bytes travel inline as base64; the three attachment descriptors stay empty.
class xsd__base64Binary
{
public:
    unsigned char *__ptr;
    int __size;
    char *id;
    char *type;
    char *options;
    struct soap *soap;
};

// A SOAP-encoded array of strings, each item written as "String"; no message carries it.
class StringArray
{
public:
    std::string *__ptrString;
    int __size;
    struct soap *soap;
};

// Result records.
class ns1__TInitConnection { public: int returnCode 1; std::string *connString 0; struct soap *soap; };
class ns1__TAuthenticate { public: int returnCode 1; xsd__base64Binary *exchangeInfo 0; int exchangeInfoSize 1; struct soap *soap; };
class ns1__TGetVersionInfoList { public: int returnCode 1; xsd__base64Binary *clientVersionInfoList 0; struct soap *soap; };
class ns1__TDownloadRequest { public: int returnCode 1; struct soap *soap; };
class ns1__TStartDownload { public: int returnCode 1; xsd__base64Binary *chunk 0; int chunkSize 1; struct soap *soap; };
class ns1__TDownloadComplete { public: int returnCode 1; struct soap *soap; };
class ns1__TUploadRequest { public: int returnCode 1; unsigned int fID 1; struct soap *soap; };
class ns1__TSendBuffer { public: int returnCode 1; unsigned char checkSum 1; struct soap *soap; };
class ns1__TUploadComplete { public: int returnCode 1; struct soap *soap; };
class ns1__TInstantLog { public: int returnCode 1; struct soap *soap; };

// Requests.
class _ns1__GetSessionID { public: struct soap *soap; };
class _ns1__GetLastError { public: struct soap *soap; };
class _ns1__InitConnection { public: std::string *initInfo 0; struct soap *soap; };
class _ns1__Authenticate { public: xsd__base64Binary *authInfo 0; int authInfoSize 1; struct soap *soap; };
class _ns1__GetVersionInfoList { public: struct soap *soap; };
class _ns1__DownloadRequest { public: xsd__base64Binary *clientDownloadInfo 0; int clientDownloadInfoSize 1; xsd__base64Binary *hashInfo 0; int hashInfoSize 1; struct soap *soap; };
class _ns1__StartDownload { public: int part 1; int total 1; struct soap *soap; };
class _ns1__DownloadComplete { public: xsd__base64Binary *clientDownloadInfo 0; int clientDownloadInfoSize 1; struct soap *soap; };
class _ns1__UploadRequest { public: xsd__base64Binary *clientUploadInfo 0; int clientUploadInfoSize 1; struct soap *soap; };
class _ns1__SendBuffer { public: unsigned int fID 1; xsd__base64Binary *chunk 0; struct soap *soap; };
class _ns1__UploadComplete { public: unsigned int fID 1; xsd__base64Binary *hashInfo 0; int hashInfoSize 1; xsd__base64Binary *clientUploadInfo 0; int clientUploadInfoSize 1; struct soap *soap; };
class _ns1__InstantLog { public: xsd__base64Binary *clientLogInfo 0; int clientLogInfoSize 1; struct soap *soap; };
class _ns1__JustTest2 { public: struct soap *soap; };

// Responses.
class _ns1__GetSessionIDResponse { public: std::string *GetSessionIDResult 0; struct soap *soap; };
class _ns1__GetLastErrorResponse { public: int GetLastErrorResult 1; struct soap *soap; };
class _ns1__InitConnectionResponse { public: ns1__TInitConnection *InitConnectionResult 0; struct soap *soap; };
class _ns1__AuthenticateResponse { public: ns1__TAuthenticate *AuthenticateResult 0; struct soap *soap; };
class _ns1__GetVersionInfoListResponse { public: ns1__TGetVersionInfoList *GetVersionInfoListResult 0; struct soap *soap; };
class _ns1__DownloadRequestResponse { public: ns1__TDownloadRequest *DownloadRequestResult 0; struct soap *soap; };
class _ns1__StartDownloadResponse { public: ns1__TStartDownload *StartDownloadResult 0; struct soap *soap; };
class _ns1__DownloadCompleteResponse { public: ns1__TDownloadComplete *DownloadCompleteResult 0; struct soap *soap; };
class _ns1__UploadRequestResponse { public: ns1__TUploadRequest *UploadRequestResult 0; struct soap *soap; };
class _ns1__SendBufferResponse { public: ns1__TSendBuffer *SendBufferResult 0; struct soap *soap; };
class _ns1__UploadCompleteResponse { public: ns1__TUploadComplete *UploadCompleteResult 0; struct soap *soap; };
class _ns1__InstantLogResponse { public: ns1__TInstantLog *InstantLogResult 0; struct soap *soap; };
class _ns1__JustTest2Response { public: int JustTest2Result 1; struct soap *soap; };

// Operations, in the order of the binding's operation table.
//gsoap ns1 service method-protocol: GetSessionID SOAP
//gsoap ns1 service method-style: GetSessionID document
//gsoap ns1 service method-encoding: GetSessionID literal
//gsoap ns1 service method-action: GetSessionID http://update.quil.invalid/KitRenewV1626/GetSessionID
int __ns1__GetSessionID(_ns1__GetSessionID *ns1__GetSessionID, _ns1__GetSessionIDResponse &ns1__GetSessionIDResponse);

//gsoap ns1 service method-protocol: GetLastError SOAP
//gsoap ns1 service method-style: GetLastError document
//gsoap ns1 service method-encoding: GetLastError literal
//gsoap ns1 service method-action: GetLastError http://update.quil.invalid/KitRenewV1626/GetLastError
int __ns1__GetLastError(_ns1__GetLastError *ns1__GetLastError, _ns1__GetLastErrorResponse &ns1__GetLastErrorResponse);

//gsoap ns1 service method-protocol: InitConnection SOAP
//gsoap ns1 service method-style: InitConnection document
//gsoap ns1 service method-encoding: InitConnection literal
//gsoap ns1 service method-action: InitConnection http://update.quil.invalid/KitRenewV1626/InitConnection
int __ns1__InitConnection(_ns1__InitConnection *ns1__InitConnection, _ns1__InitConnectionResponse &ns1__InitConnectionResponse);

//gsoap ns1 service method-protocol: Authenticate SOAP
//gsoap ns1 service method-style: Authenticate document
//gsoap ns1 service method-encoding: Authenticate literal
//gsoap ns1 service method-action: Authenticate http://update.quil.invalid/KitRenewV1626/Authenticate
int __ns1__Authenticate(_ns1__Authenticate *ns1__Authenticate, _ns1__AuthenticateResponse &ns1__AuthenticateResponse);

//gsoap ns1 service method-protocol: GetVersionInfoList SOAP
//gsoap ns1 service method-style: GetVersionInfoList document
//gsoap ns1 service method-encoding: GetVersionInfoList literal
//gsoap ns1 service method-action: GetVersionInfoList http://update.quil.invalid/KitRenewV1626/GetVersionInfoList
int __ns1__GetVersionInfoList(_ns1__GetVersionInfoList *ns1__GetVersionInfoList, _ns1__GetVersionInfoListResponse &ns1__GetVersionInfoListResponse);

//gsoap ns1 service method-protocol: DownloadRequest SOAP
//gsoap ns1 service method-style: DownloadRequest document
//gsoap ns1 service method-encoding: DownloadRequest literal
//gsoap ns1 service method-action: DownloadRequest http://update.quil.invalid/KitRenewV1626/DownloadRequest
int __ns1__DownloadRequest(_ns1__DownloadRequest *ns1__DownloadRequest, _ns1__DownloadRequestResponse &ns1__DownloadRequestResponse);

//gsoap ns1 service method-protocol: StartDownload SOAP
//gsoap ns1 service method-style: StartDownload document
//gsoap ns1 service method-encoding: StartDownload literal
//gsoap ns1 service method-action: StartDownload http://update.quil.invalid/KitRenewV1626/StartDownload
int __ns1__StartDownload(_ns1__StartDownload *ns1__StartDownload, _ns1__StartDownloadResponse &ns1__StartDownloadResponse);

//gsoap ns1 service method-protocol: DownloadComplete SOAP
//gsoap ns1 service method-style: DownloadComplete document
//gsoap ns1 service method-encoding: DownloadComplete literal
//gsoap ns1 service method-action: DownloadComplete http://update.quil.invalid/KitRenewV1626/DownloadComplete
int __ns1__DownloadComplete(_ns1__DownloadComplete *ns1__DownloadComplete, _ns1__DownloadCompleteResponse &ns1__DownloadCompleteResponse);

//gsoap ns1 service method-protocol: UploadRequest SOAP
//gsoap ns1 service method-style: UploadRequest document
//gsoap ns1 service method-encoding: UploadRequest literal
//gsoap ns1 service method-action: UploadRequest http://update.quil.invalid/KitRenewV1626/UploadRequest
int __ns1__UploadRequest(_ns1__UploadRequest *ns1__UploadRequest, _ns1__UploadRequestResponse &ns1__UploadRequestResponse);

//gsoap ns1 service method-protocol: SendBuffer SOAP
//gsoap ns1 service method-style: SendBuffer document
//gsoap ns1 service method-encoding: SendBuffer literal
//gsoap ns1 service method-action: SendBuffer http://update.quil.invalid/KitRenewV1626/SendBuffer
int __ns1__SendBuffer(_ns1__SendBuffer *ns1__SendBuffer, _ns1__SendBufferResponse &ns1__SendBufferResponse);

//gsoap ns1 service method-protocol: UploadComplete SOAP
//gsoap ns1 service method-style: UploadComplete document
//gsoap ns1 service method-encoding: UploadComplete literal
//gsoap ns1 service method-action: UploadComplete http://update.quil.invalid/KitRenewV1626/UploadComplete
int __ns1__UploadComplete(_ns1__UploadComplete *ns1__UploadComplete, _ns1__UploadCompleteResponse &ns1__UploadCompleteResponse);

//gsoap ns1 service method-protocol: InstantLog SOAP
//gsoap ns1 service method-style: InstantLog document
//gsoap ns1 service method-encoding: InstantLog literal
//gsoap ns1 service method-action: InstantLog http://update.quil.invalid/KitRenewV1626/InstantLog
int __ns1__InstantLog(_ns1__InstantLog *ns1__InstantLog, _ns1__InstantLogResponse &ns1__InstantLogResponse);

//gsoap ns1 service method-protocol: JustTest2 SOAP
//gsoap ns1 service method-style: JustTest2 document
//gsoap ns1 service method-encoding: JustTest2 literal
//gsoap ns1 service method-action: JustTest2 http://update.quil.invalid/KitRenewV1626/JustTest2
int __ns1__JustTest2(_ns1__JustTest2 *ns1__JustTest2, _ns1__JustTest2Response &ns1__JustTest2Response);
