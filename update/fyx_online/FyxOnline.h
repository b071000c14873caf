#pragma once
// The exported interface of libfyx_online: connection instances to the tool-update web
// service, single calls, downloads and uploads. Every export returns a result code of
// FyxResultCodes.h (CreateConnectionInstance a handle or NULL) and never lets an exception out.
#include <wchar.h>

#define FYX_EXPORT __attribute__((visibility("default")))

struct RUXINSTANCE;

extern "C" {

// status 0 while a transfer runs, its final result code at the end; percent as the transfer
// gives it. The return value is not used.
typedef int (*FyxProgressCallback)(int status, int percent);
// One debug line, NUL-terminated, at most 1023 characters; bufferSize is always 1024.
typedef void (*FyxDebugPrintCallback)(const char* text, int bufferSize);

FYX_EXPORT RUXINSTANCE* CreateConnectionInstance(const char* toolName);
FYX_EXPORT int DestroyConnectionInstance(RUXINSTANCE** handle);
FYX_EXPORT int Authentication(RUXINSTANCE** handle, const char* data, int length, char** buffer, int* size);
FYX_EXPORT int GetVersionInfoList(RUXINSTANCE** handle, char** buffer, int* size);
FYX_EXPORT int InstantLog(RUXINSTANCE** handle, const char* text, int length);
FYX_EXPORT int DownloadFile(RUXINSTANCE** handle, const void* info, unsigned int infoSize, const char* localPath,
                            FyxProgressCallback progress, bool background);
FYX_EXPORT int CancelDownload(RUXINSTANCE** handle);
FYX_EXPORT int UploadFile(RUXINSTANCE** handle, const char* info, int infoSize, const char* localPath,
                          FyxProgressCallback progress, bool background);
FYX_EXPORT int CancelUploadFile(RUXINSTANCE** handle);
FYX_EXPORT int f_setDebugPrint(FyxDebugPrintCallback callback);
FYX_EXPORT int f_startupA(const char* path);
FYX_EXPORT int f_startup(const wchar_t* path);

}
