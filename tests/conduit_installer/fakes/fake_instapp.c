/* A fake Palm install tool: writes what it was started with into "instapp.log" in its working
 * folder. On Windows that is the raw command line, elsewhere one argument a line. */
#include <stdio.h>

#if defined(_WIN32)
#include <windows.h>
#endif

int main(int argc, char** argv)
{
    FILE* log = fopen("instapp.log", "wb");
    if (!log)
        return 1;
#if defined(_WIN32)
    (void)argc;
    (void)argv;
    fprintf(log, "%s\n", GetCommandLineA());
#else
    for (int i = 1; i < argc; ++i)
        fprintf(log, "%s\n", argv[i]);
#endif
    fclose(log);
    return 0;
}
