#pragma once
/* The proxy client library a tool loads to stay up to date: it starts its own RuxProxy and
   turns each call into one request to it. Texts are NUL-terminated UTF-8; every function but
   SetPrintDbgMsg returns 0 on success, -1 when the connection to the proxy failed, -2 for an
   empty or refused argument, -3 when the library is disabled, the proxy did not start or its
   reply was not the expected one. Call from one thread at a time. */
#ifdef __cplusplus
extern "C" {
#endif

#define RUX_CLIENT_EXPORT __attribute__((visibility("default")))

RUX_CLIENT_EXPORT int InitRUXClient(const char* toolName, const char* proxyPath);
RUX_CLIENT_EXPORT int GetLatestInstaller(char* buffer, int length);
RUX_CLIENT_EXPORT int DownloadFile(const char* installerName);
RUX_CLIENT_EXPORT int GetDownloadProgress(int* status, int* percent);
RUX_CLIENT_EXPORT int CancelDownload(void);
RUX_CLIENT_EXPORT int RunInstaller(const char* installDirectory);
RUX_CLIENT_EXPORT int UploadFile(const char* filePath, const char* destination);
RUX_CLIENT_EXPORT int GetUploadProgress(int* status, int* percent);
RUX_CLIENT_EXPORT int CancelUpload(void);
RUX_CLIENT_EXPORT int InstantLog(const char* message);
RUX_CLIENT_EXPORT int CloseServer(void);
RUX_CLIENT_EXPORT int SetPrintDbgMsg(int flag);

#ifdef __cplusplus
}
#endif
