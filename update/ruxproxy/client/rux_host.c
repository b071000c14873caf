/* rux-host: a small tool that loads the proxy client library as any tool would, runs the calls
   its steps name and prints each call's result.

   rux-host LIBRARY PROXY TOOL [STEP...]
   STEP: latest | download=NAME | wait-download | install=DIR | upload=FILE[,DEST] |
         wait-upload | log=TEXT | close | debug */
#include <dlfcn.h>
#include <getopt.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

typedef int (*InitFn)(const char*, const char*);
typedef int (*TextFn)(const char*);
typedef int (*BufferFn)(char*, int);
typedef int (*ProgressFn)(int*, int*);
typedef int (*UploadFn)(const char*, const char*);
typedef int (*VoidFn)(void);
typedef int (*FlagFn)(int);

static void* Symbol(void* library, const char* name)
{
    void* symbol = dlsym(library, name);
    if (!symbol)
        fprintf(stderr, "rux-host: %s is missing\n", name);
    return symbol;
}

/* Polls a progress function until its transfer has ended (status not 0, or 100 percent), at most
   about a minute; prints every change. */
static int WaitProgress(ProgressFn progress, const char* name)
{
    int last_status = -2, last_percent = -2, result = 0;
    for (int i = 0; i < 6000; ++i) {
        int status = 0, percent = 0;
        result = progress(&status, &percent);
        if (result != 0 || status != last_status || percent != last_percent)
            printf("%s %d %d,%d\n", name, result, status, percent);
        last_status = status;
        last_percent = percent;
        if (result != 0 || status != 0 || percent >= 100)
            return result;
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    return result;
}

int main(int argc, char** argv)
{
    static const char usage[] = "usage: rux-host LIBRARY PROXY TOOL [STEP...]\n";
    /* The C library's parser: "+" stops at the first word that is not an option, so the steps
       are never read as options, and it tells an unknown option itself. */
    static const struct option options[] = {{"help", no_argument, NULL, 'h'}, {NULL, 0, NULL, 0}};
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, "+h", options, NULL)) != -1;) {
        if (c == 'h') {
            fputs(usage, stdout);
            return 0;
        }
        /* Told in the words every program of the suite uses: the option without its dashes. */
        if (optopt != 0) {
            fprintf(stderr, "rux-host: Unknown option '%c'.\n", optopt);
        } else {
            const char* name = argv[optind - 1];
            while (*name == '-')
                ++name;
            fprintf(stderr, "rux-host: Unknown option '%s'.\n", name);
        }
        return 2;
    }
    argc -= optind - 1;
    argv += optind - 1;
    if (argc < 4) {
        fputs(usage, stderr);
        return 2;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "rux-host: %s\n", dlerror());
        return 2;
    }
    InitFn init = (InitFn)Symbol(library, "InitRUXClient");
    BufferFn latest = (BufferFn)Symbol(library, "GetLatestInstaller");
    TextFn download = (TextFn)Symbol(library, "DownloadFile");
    ProgressFn download_progress = (ProgressFn)Symbol(library, "GetDownloadProgress");
    TextFn install = (TextFn)Symbol(library, "RunInstaller");
    UploadFn upload = (UploadFn)Symbol(library, "UploadFile");
    ProgressFn upload_progress = (ProgressFn)Symbol(library, "GetUploadProgress");
    TextFn log = (TextFn)Symbol(library, "InstantLog");
    VoidFn close_server = (VoidFn)Symbol(library, "CloseServer");
    FlagFn debug = (FlagFn)Symbol(library, "SetPrintDbgMsg");
    if (!init || !latest || !download || !download_progress || !install || !upload || !upload_progress || !log
        || !close_server || !debug)
        return 2;

    int failed = 0;
    int result = init(argv[3], argv[2]);
    printf("InitRUXClient %d\n", result);
    failed |= result != 0;
    for (int i = 4; i < argc; ++i) {
        const char* step = argv[i];
        const char* value = strchr(step, '=') ? strchr(step, '=') + 1 : "";
        if (strcmp(step, "latest") == 0) {
            char text[260] = "";
            result = latest(text, (int)sizeof text);
            printf("GetLatestInstaller %d \"%s\"\n", result, text);
        } else if (strncmp(step, "download=", 9) == 0) {
            result = download(value);
            printf("DownloadFile %d\n", result);
        } else if (strcmp(step, "wait-download") == 0) {
            result = WaitProgress(download_progress, "GetDownloadProgress");
        } else if (strncmp(step, "install=", 8) == 0) {
            result = install(value);
            printf("RunInstaller %d\n", result);
        } else if (strncmp(step, "upload=", 7) == 0) {
            char file[520];
            snprintf(file, sizeof file, "%s", value);
            char* comma = strchr(file, ',');
            if (comma)
                *comma = '\0';
            result = upload(file, comma ? comma + 1 : NULL);
            printf("UploadFile %d\n", result);
        } else if (strcmp(step, "wait-upload") == 0) {
            result = WaitProgress(upload_progress, "GetUploadProgress");
        } else if (strncmp(step, "log=", 4) == 0) {
            result = log(value);
            printf("InstantLog %d\n", result);
        } else if (strcmp(step, "close") == 0) {
            result = close_server();
            printf("CloseServer %d\n", result);
        } else if (strcmp(step, "debug") == 0) {
            result = debug(1) == 1 ? 0 : 1;
        } else {
            fprintf(stderr, "rux-host: unknown step %s\n", step);
            return 2;
        }
        failed |= result != 0;
    }
    dlclose(library);
    return failed ? 1 : 0;
}
